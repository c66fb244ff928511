// The real message box and file dialog, answered the way a user answers them.
#include <functional>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ScratchFolder.h"
#include "UiTestSupport.h"
#include "platform/PathText.h"
#include "ui/OpenDialog.h"
#include "ui/QtDialogs.h"

namespace stm::testing {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::Owner;

// Runs `answer` on the modal window that the next call opens.
template <typename Dialog>
void whenShown(std::function<void(Dialog*)> answer) {
    // A zero-delay timer runs the lambda only once the event loop turns again, which happens
    // inside the modal loop of the dialog that the next call opens; that call blocks until the
    // dialog closes, so the answer has to come from within that loop.
    QTimer::singleShot(0, [answer] {
        Dialog* dialog = nullptr;
        // qWaitFor keeps processing events until the active modal widget is of the wanted type; if
        // none appears before its timeout, the assertion fails and `answer` is not run.
        const bool shown = QTest::qWaitFor([&dialog] {
            return (dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) != nullptr;
        });
        ASSERT_TRUE(shown);
        answer(dialog);
    });
}

// The box's settings are copied while it is open, because the box is gone once showMessage
// returns. waitCursor starts true, so the later check for false passes only if a value was
// actually recorded.
struct BoxSeen {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* owner = nullptr;
    Qt::TextFormat format = Qt::AutoText;
    bool waitCursor = true;
};

TEST(QtDialogsTest, ShowsEachMessageOwnedByItsWindowWithItsIconAndButtons) {
    QWidget manager;
    QWidget editor;
    int refreshed = 0;
    // The first callback picks the parent for an owner: Editor gives `editor`, anything else gives
    // `manager`. The second is counted, and the test expects one call for each message shown.
    ui::QtDialogs dialogs([&](Owner owner) { return owner == Owner::Editor ? &editor : &manager; },
                          [&] { ++refreshed; });
    struct Case {
        platform::Message message;
        QMessageBox::StandardButton press;
        Answer expected;
        QString shownText;
        QMessageBox::Icon icon;
        QWidget* owner;
    };
    // Line breaks are normalised: "backup.\r\nContinue" and "folder.\n\rIt" each come out with a
    // single "\n". The markup case is expected back with its tags intact.
    const Case cases[] = {
        {{Owner::Editor, "Couldn't find a clean resources.assets.resS file for backup.\r\nContinue anyway?",
          "Error", Icon::Error, Buttons::YesNo},
         QMessageBox::No,
         Answer::No,
         "Couldn't find a clean resources.assets.resS file for backup.\nContinue anyway?",
         QMessageBox::Critical,
         &editor},
        {{Owner::Editor, "Go on?", "Error", Icon::Error, Buttons::YesNo},
         QMessageBox::Yes,
         Answer::Yes,
         "Go on?",
         QMessageBox::Critical,
         &editor},
        {{Owner::Editor, "Saved inside CustomSoundtracks\\ folder.\n\rIt should be available.",
          "Soundtrack Saved", Icon::Information, Buttons::Ok},
         QMessageBox::Ok,
         Answer::Ok,
         "Saved inside CustomSoundtracks\\ folder.\nIt should be available.",
         QMessageBox::Information,
         &editor},
        {{Owner::Manager, "<b>Not</b> markup", "Replace Track", Icon::Warning, Buttons::Ok},
         QMessageBox::Ok,
         Answer::Ok,
         "<b>Not</b> markup",
         QMessageBox::Warning,
         &manager},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.text);
        BoxSeen seen;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            // These values are read while the box is still open and the test's wait cursor is
            // still pushed, so `waitCursor` shows what the user saw over the box.
            seen = {box->windowTitle(),
                    box->text(),
                    box->icon(),
                    box->standardButtons(),
                    box->parentWidget(),
                    box->textFormat(),
                    QApplication::overrideCursor() != nullptr &&
                        QApplication::overrideCursor()->shape() == Qt::WaitCursor};
            // Clicking the standard button ends the box's loop, and showMessage then returns the
            // mapped answer.
            box->button(c.press)->click();
        });
        // Shown while an operation holds the wait cursor: the box itself gets the arrow.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const Answer answer = dialogs.showMessage(c.message);
        QApplication::restoreOverrideCursor();

        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(seen.caption, QString::fromStdString(c.message.caption));
        EXPECT_EQ(seen.text, c.shownText);
        EXPECT_EQ(seen.icon, c.icon);
        // YesNo must give exactly the Yes and No buttons, and Ok must give only Ok.
        EXPECT_EQ(seen.buttons, c.message.buttons == Buttons::YesNo
                                    ? QMessageBox::Yes | QMessageBox::No
                                    : QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_EQ(seen.owner, c.owner);
        // Plain text is the reason "<b>Not</b> markup" appears literally rather than as bold.
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_FALSE(seen.waitCursor);
    }
    EXPECT_EQ(refreshed, static_cast<int>(std::size(cases)));
    // The override-cursor stack is empty again, so showMessage gave back the wait cursor it had
    // set aside for the box.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtDialogsTest, EscapeOnTheQuestionAnswersNo) {
    QWidget editor;
    // Only the owner callback is passed here, so the refresh callback must have a default.
    ui::QtDialogs dialogs([&](Owner) { return &editor; });
    // Escape is the only input the box receives, and it must be mapped to No.
    whenShown<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(dialogs.showMessage({Owner::Editor, "Go on?", "Error", Icon::Error, Buttons::YesNo}),
              Answer::No);
}

// The browse dialog: its title, every file listed, the last confirmed file offered again, and
// Cancel keeping what was chosen before.
TEST(QtOpenDialogTest, RemembersTheLastChosenFileAndCancelChangesNothing) {
    // The text file is there to show that the dialog lists every file rather than only .ogg files.
    ScratchFolder scratch;
    const auto first = scratch / "first.ogg";
    writeFileBytes(first, "OggS");
    writeFileBytes(scratch / "notes.txt", "x");
    QWidget owner;
    ui::QtOpenDialog dialog;
    dialog.setTitle("Select OGG file (128kbps)");

    QString title;
    QStringList filters;
    QWidget* parent = nullptr;
    // The first run selects the Ogg file and accepts it.
    whenShown<QFileDialog>([&](QFileDialog* shown) {
        title = shown->windowTitle();
        filters = shown->nameFilters();
        parent = shown->parentWidget();
        shown->selectFile(QString::fromStdString(platform::pathToUtf8(first)));
        static_cast<QDialog*>(shown)->accept();
    });
    ASSERT_TRUE(dialog.execute(&owner));
    EXPECT_EQ(dialog.fileName(), platform::pathToUtf8(first));
    EXPECT_EQ(title, "Select OGG file (128kbps)");
    // An empty filter list or a single "All Files (*)" filter both list every file.
    EXPECT_TRUE(filters.isEmpty() || filters == QStringList{"All Files (*)"})
        << filters.join(';').toStdString();
    EXPECT_EQ(parent, &owner);

    QStringList offered;
    // The second run records which file is preselected, then cancels.
    whenShown<QFileDialog>([&](QFileDialog* shown) {
        offered = shown->selectedFiles();
        shown->reject();
    });
    // Cancel returns false and leaves fileName() at the file chosen on the first run.
    EXPECT_FALSE(dialog.execute(&owner));
    EXPECT_EQ(offered, QStringList{QString::fromStdString(platform::pathToUtf8(first))});
    EXPECT_EQ(dialog.fileName(), platform::pathToUtf8(first));
}

}  // namespace
}  // namespace stm::testing

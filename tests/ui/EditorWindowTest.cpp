// The editor window driven as the user drives it: new soundtrack, selecting tracks, browsing,
// replacing, saving, the keyboard.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "UiTestSupport.h"
#include "gamedata/GameFiles.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"

namespace stm::testing {
namespace {

using platform::Icon;
using platform::Owner;

class EditorWindowTest : public WindowsTest {
  protected:
    void SetUp() override {
        start();
        showManager();
    }

    // "New Soundtrack ..." until the editor is shown, ready for input.
    void openEditor() {
        chooseMenu(manager().NewSoundtrack1);
        ASSERT_TRUE(editor().isVisible());
        editor().activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &editor(); }));
    }

    std::string audioFile(const std::string& name, std::size_t length = 3000) {
        const auto path = scratch / "music" / name;
        std::filesystem::create_directories(path.parent_path());
        writeFileBytes(path, sampleAudio(name, length));
        return platform::pathToUtf8(path);
    }

    // Select the track, browse for the file, replace: the working order of the editor.
    void assign(int track, const std::string& file) {
        clickLine(editor().ListBox1, track);
        openDialog.chooseNext(file);
        click(editor().SpeedButton5);
        click(editor().SpeedButton6);
    }

    std::string shown(const QLineEdit* edit) const { return edit->text().toStdString(); }
    std::string assignment(int track) const { return editor().ListBox2->item(track)->text().toStdString(); }
    ui::TForm1& editor() const { return *app->editor(); }
};

// "New Soundtrack ..." twice hides the editor; a third time shows it with a fresh list, every
// track unassigned, "none" in the file box and an empty name box.
TEST_F(EditorWindowTest, NewSoundtrackTogglesTheEditorAndStartsAfresh) {
    openEditor();
    ASSERT_EQ(editor().ListBox1->count(), game::ClipCount);
    EXPECT_EQ(editor().ListBox1->item(0)->text(), "MainTitle");
    EXPECT_EQ(editor().ListBox1->item(12)->text(), QString::fromUtf8("Caf\u00E9_Nights"));
    EXPECT_EQ(shown(editor().Edit2), "none");
    EXPECT_TRUE(editor().Edit3->text().isEmpty());
    EXPECT_EQ(editor().ListBox3->count(), game::ClipCount);

    assign(0, audioFile("a.ogg"));
    QTest::keyClicks(editor().Edit3, "Mix");
    ASSERT_EQ(editor().Model.Edit3, "Mix");

    chooseMenu(manager().NewSoundtrack1);
    EXPECT_FALSE(editor().isVisible());
    EXPECT_TRUE(editor().Edit3->text().isEmpty());
    EXPECT_EQ(shown(editor().Edit2), "none");
    EXPECT_EQ(assignment(0), "none") << "the list was read again while hiding";

    openEditor();
    EXPECT_EQ(editor().ListBox1->count(), game::ClipCount);
    EXPECT_EQ(editor().ListBox1->selectedItems().size(), 0);
    for (int track = 0; track < game::ClipCount; ++track) {
        EXPECT_EQ(assignment(track), "none") << track;
    }
    EXPECT_EQ(editor().ListBox3->count(), 3 * game::ClipCount) << "the copy of the names only grows";
}

// Selecting a track with the mouse or the keys shows its assignment; the program's own filling
// of the list selects nothing and shows nothing.
TEST_F(EditorWindowTest, SelectingATrackShowsItsAssignment) {
    openEditor();
    const std::string file = audioFile("title.ogg");
    assign(2, file);
    ASSERT_EQ(assignment(2), file);

    clickLine(editor().ListBox1, 5);
    EXPECT_EQ(shown(editor().Edit2), "none");
    EXPECT_EQ(shown(editor().Edit1), editor().ListBox1->item(5)->text().toStdString());

    QTest::keyClick(editor().ListBox1, Qt::Key_Up);
    QTest::keyClick(editor().ListBox1, Qt::Key_Up);
    EXPECT_EQ(editor().ListBox1->currentRow(), 3);
    QTest::keyClick(editor().ListBox1, Qt::Key_Up);
    EXPECT_EQ(shown(editor().Edit2), file);
    EXPECT_EQ(shown(editor().Edit1), editor().ListBox1->item(2)->text().toStdString());

    QTest::keyClick(editor().ListBox1, Qt::Key_Home);
    EXPECT_EQ(shown(editor().Edit2), "none");
    QTest::keyClick(editor().ListBox1, Qt::Key_End);
    EXPECT_EQ(shown(editor().Edit1), "Credits");

    // A browsed path gives way to the selected track's assignment as soon as another track is
    // selected; typing a character that moves nothing shows the selected track's assignment.
    clickLine(editor().ListBox1, 2);
    openDialog.chooseNext(audioFile("other.ogg"));
    click(editor().SpeedButton5);
    ASSERT_NE(shown(editor().Edit2), file);
    QTest::keyClick(editor().ListBox1, Qt::Key_Exclam);
    EXPECT_EQ(editor().ListBox1->currentRow(), 2);
    EXPECT_EQ(shown(editor().Edit2), file);

    // Typing a first letter moves to the next line that begins with it (once the list has
    // forgotten the characters typed before).
    QTest::qWait(QApplication::keyboardInputInterval() + 100);
    QTest::keyClick(editor().ListBox1, Qt::Key_C);
    EXPECT_TRUE(editor().ListBox1->currentItem()->text().startsWith('C'));
    EXPECT_EQ(shown(editor().Edit2), "none");
    EXPECT_TRUE(dialogs.shown().size() == 1) << "only the replace message";
}

TEST_F(EditorWindowTest, BrowseAndReplaceAssignTheFileToTheSelectedTrack) {
    openEditor();
    const std::string file = audioFile("harbor.ogg");
    clickLine(editor().ListBox1, 4);
    openDialog.chooseNext(file);
    click(editor().SpeedButton5);
    EXPECT_EQ(shown(editor().Edit2), file);
    ASSERT_EQ(openDialog.titlesShown(), std::vector<std::string>{"Select OGG file (128kbps)"});
    EXPECT_EQ(openDialog.owners().front(), &editor());

    // Cancelling the dialog changes nothing.
    openDialog.chooseNext(std::nullopt);
    click(editor().SpeedButton5);
    EXPECT_EQ(shown(editor().Edit2), file);

    click(editor().SpeedButton6);
    ASSERT_EQ(texts(), std::vector<std::string>{"Selected Track has been replaced."});
    EXPECT_EQ(dialogs.shown().back().owner, Owner::Editor);
    EXPECT_EQ(assignment(4), file);

    // The file box cannot be typed into, and "none" is refused with a warning.
    QTest::keyClicks(editor().Edit2, "x");
    EXPECT_EQ(shown(editor().Edit2), file);
    chooseMenu(manager().NewSoundtrack1);
    openEditor();
    clickLine(editor().ListBox1, 4);
    click(editor().SpeedButton6);
    EXPECT_EQ(dialogs.shown().back().text, "Please load a valid ogg file and select a track to replace.");
    EXPECT_EQ(dialogs.shown().back().icon, Icon::Warning);
    EXPECT_EQ(assignment(4), "none");
}

// Saving writes the soundtrack and refreshes the manager's list, which drops its selection.
TEST_F(EditorWindowTest, SaveRefreshesTheManagerListAndDropsItsSelection) {
    selectSoundtrack("Quiet Forest");
    openEditor();
    assign(0, audioFile("intro.ogg", 5000));
    QTest::keyClicks(editor().Edit3, "Storm Mix");
    dialogs.forget();

    click(editor().SpeedButton8);

    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().front().caption, "Soundtrack Saved");
    EXPECT_TRUE(dialogs.waitCursorAtMessage().front());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(platform::isRegularFile(gamePath("CustomSoundtracks/Storm Mix.tracks")));
    EXPECT_TRUE(platform::isRegularFile(gamePath("CustomSoundtracks/Storm Mix/intro.ogg")));
    EXPECT_TRUE(lines(manager().ListBox1).contains("Storm Mix"));
    EXPECT_EQ(manager().ListBox1->count(), 3);
    EXPECT_EQ(manager().ListBox1->selectedItems().size(), 0);
    EXPECT_FALSE(manager().ListBox1Items.hasSelection());
    // The editor keeps its work, so it can be saved again under another name.
    EXPECT_EQ(assignment(0), platform::pathToUtf8(scratch / "music" / "intro.ogg"));

    // The saved soundtrack installs from the refreshed list.
    dialogs.forget();
    selectSoundtrack("Storm Mix");
    click(manager().SpeedButton1);
    EXPECT_EQ(texts(), std::vector<std::string>{"Custom Soundtrack has been installed."});
    EXPECT_EQ(readWord(gamePath("resources.assets"), game->clips()[0].sizeFieldPos), 5000u);
}

TEST_F(EditorWindowTest, TabMovesFromTheListToTheFileBoxToTheNameBoxAndBack) {
    openEditor();
    EXPECT_EQ(QApplication::focusWidget(), editor().ListBox1)
        << "the list takes the focus first, not " << QApplication::focusWidget()->objectName().toStdString()
        << " of " << QApplication::focusWidget()->window()->objectName().toStdString();
    const QWidget* expected[] = {editor().Edit2, editor().Edit3, editor().ListBox1, editor().Edit2};
    for (const QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(EditorWindowTest, CtrlQInTheEditorEndsTheProgram) {
    openEditor();
    QTest::keyClick(editor().ListBox1, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(app->terminated());
    EXPECT_TRUE(dialogs.shown().empty());
}

// A handler that fails half way is reported once, and the windows still show what it did before
// the error: here the boxes reset and the editor hidden, with the list emptied by the failed scan.
TEST_F(EditorWindowTest, AFailedNewSoundtrackIsReportedAndTheWindowShowsWhatWasDone) {
    openEditor();
    QTest::keyClicks(editor().Edit3, "Half");
    ASSERT_TRUE(platform::removeFile(gamePath("resources.assets")));

    chooseMenu(manager().NewSoundtrack1);

    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().front().icon, Icon::Error);
    EXPECT_EQ(dialogs.shown().front().owner, Owner::Manager);
    EXPECT_FALSE(editor().isVisible());
    EXPECT_TRUE(editor().Edit3->text().isEmpty());
    EXPECT_EQ(shown(editor().Edit2), "none");
    EXPECT_EQ(editor().ListBox1->count(), 0);
    EXPECT_EQ(editor().ListBox2->count(), 0);
    EXPECT_EQ(editor().ListBox3->count(), game::ClipCount);
    EXPECT_FALSE(app->terminated());
}

// The editor's Exit hides it and keeps its work.
TEST_F(EditorWindowTest, ExitHidesTheEditorAndKeepsItsContent) {
    openEditor();
    const std::string file = audioFile("keep.ogg");
    assign(6, file);
    QTest::keyClicks(editor().Edit3, "Kept");
    click(editor().SpeedButton9);
    EXPECT_FALSE(editor().isVisible());
    EXPECT_FALSE(app->terminated());
    EXPECT_EQ(assignment(6), file);
    EXPECT_EQ(editor().Edit3->text(), "Kept");
}

}  // namespace
}  // namespace stm::testing

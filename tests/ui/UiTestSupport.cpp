/*
 * Implements the shared fixture and its test doubles for the window tests. A global gtest
 * environment creates one offscreen QApplication for the whole run. The scripted dialogs hand out
 * queued answers and record what was asked. WindowsTest builds a game folder holding two sample
 * soundtracks, wires the doubles into UiServices, creates the Application and its forms, and
 * drives them with QTest mouse clicks. start or startWindows must run before manager() or editor()
 * is used, showManager before clicks that need an exposed window, and TearDown destroys the
 * Application before flushing deferred deletes.
 */
#include "UiTestSupport.h"

#include <stdexcept>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "platform/FileSystem.h"
#include "shell/ErrorReport.h"

namespace stm::testing {

namespace {

// One QApplication for the whole test program, made before the first test and gone after the
// last, so no window or setting of one test outlives it.
class QtEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // The offscreen platform is used only when QT_QPA_PLATFORM is unset, so a run can still
        // choose a real display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        // argc_ and argv_ are members because QApplication requires both to stay valid for as long
        // as it exists.
        application_ = std::make_unique<QApplication>(argc_, argv_);
        // Without this, closing the manager in one test would quit the application for all the
        // later tests.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override { application_.reset(); }

  private:
    int argc_ = 1;
    char name_[16] = "stm_ui_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

// Registering the environment at static initialisation hands it to gtest, which owns it from then
// on.
[[maybe_unused]] ::testing::Environment* const qtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

platform::Answer CursorRecordingDialogs::showMessage(const platform::Message& message) {
    const QCursor* cursor = QApplication::overrideCursor();
    // The cursor is recorded before delegating, so entry i of waitCursor_ belongs to the i-th
    // message.
    waitCursor_.push_back(cursor != nullptr && cursor->shape() == Qt::WaitCursor);
    return ScriptedDialogs::showMessage(message);
}

bool ScriptedOpenDialog::execute(QWidget* owner) {
    // The title and owner are recorded even when no answer is left, before the throw.
    titles_.push_back(title_);
    owners_.push_back(owner);
    if (answers_.empty()) {
        throw std::logic_error("the browse dialog was opened but the test gave it no answer");
    }
    const auto answer = answers_.front();
    answers_.pop_front();
    // An empty answer means Cancel: it returns false and keeps the earlier fileName_.
    if (!answer) {
        return false;
    }
    fileName_ = *answer;
    return true;
}

std::string sampleAudio(const std::string& label, std::size_t length) {
    std::string bytes = "OggS" + label;
    while (bytes.size() < length) {
        // The filler is deterministic: "OggS"+"title" is 9 bytes, so the next byte is 9*31%251 =
        // 28. A label longer than `length` is returned untruncated.
        bytes.push_back(static_cast<char>(bytes.size() * 31 % 251));
    }
    return bytes;
}

GameFolderOptions WindowsTest::readyFolder() {
    GameFolderOptions options;
    options.resourceFileBackup = true;
    return options;
}

void WindowsTest::start(const GameFolderOptions& options) {
    game = GameFolderBuilder::build(scratch / "game", options);
    if (options.customSoundtracks) {
        // Night Drive places clips 0 and 3 at 6000 and 9000 bytes, and Quiet Forest places clip 1
        // at 4000 bytes.
        nightDrive = {{0, "title.ogg", sampleAudio("title", 6000)},
                      {3, "harbor.ogg", sampleAudio("harbor", 9000)}};
        game->writeSoundtrack("Night Drive", nightDrive);
        game->writeSoundtrack("Quiet Forest", {{1, "forest.ogg", sampleAudio("forest", 4000)}});
    }
    startWindows();
}

void WindowsTest::startWindows() {
    // The services are built first because the Application is constructed from them, and `dialogs`
    // answers any box shown at start-up.
    services = std::make_unique<ui::UiServices>(
        ui::UiServices{ProgramFolder(game->folder()), dialogs, openDialog, documents, "Stm_ui_tests", {}});
    app = std::make_unique<ui::Application>(*services);
    app->createForms();
}

void WindowsTest::showManager() {
    manager().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&manager()));
}

void WindowsTest::TearDown() {
    app.reset();
    // Delete what a closed window left for later deletion before the next test starts.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WindowsTest::click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

void WindowsTest::clickLine(QListWidget* list, int row) {
    // The click lands at the centre of the row's rectangle in the viewport, which must contain
    // that row.
    const QRect line = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
}

void WindowsTest::chooseMenu(QAction* item) {
    // Opens the item's menu from the menu bar and clicks the item, as the user does.
    auto* menu = qobject_cast<QMenu*>(item->parent());
    ASSERT_NE(menu, nullptr);
    QMenuBar* bar = manager().MainMenu1;
    // This opens the menu by clicking its title in the manager's menu bar.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    if (menu->isVisible()) {
        menu->close();  // a disabled item leaves its menu open
    }
    // The closed menu hands the activation back to the manager window.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    // Processing events lets the chosen item's handler and its follow-up events finish before the
    // test checks anything.
    QApplication::processEvents();
}

void WindowsTest::selectSoundtrack(const std::string& name) {
    // The name must match exactly one line, otherwise the assertion stops the test.
    const auto found = manager().ListBox1->findItems(QString::fromStdString(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    clickLine(manager().ListBox1, manager().ListBox1->row(found.front()));
}

QStringList WindowsTest::lines(const QListWidget* list) {
    QStringList result;
    for (int row = 0; row < list->count(); ++row) {
        result.push_back(list->item(row)->text());
    }
    return result;
}

std::vector<std::string> WindowsTest::texts() const {
    std::vector<std::string> result;
    for (const auto& message : dialogs.shown()) {
        result.push_back(message.text);
    }
    return result;
}

}  // namespace stm::testing

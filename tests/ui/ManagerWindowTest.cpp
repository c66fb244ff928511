// The manager window driven as the user drives it: install, restore, the menu, read-me, exit.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include "UiTestSupport.h"
#include "gamedata/GameFiles.h"
#include "platform/FileSystem.h"
#include "shell/ErrorReport.h"

namespace stm::testing {
namespace {

using platform::Icon;
using platform::Owner;

constexpr const char* kInstalled = "Custom Soundtrack has been installed.";
constexpr const char* kRestored = "Original Velmorian Soundtrack has been restored.";

class ManagerWindowTest : public WindowsTest {
  protected:
    void SetUp() override {
        start();
        showManager();
    }

    std::uint64_t resourceFileSize() const { return *platform::fileSize(gamePath("resources.assets.resS")); }

    // The game's files hold Night Drive: its audio after the clean resource file, its clips
    // pointing at it.
    void expectNightDriveInstalled() const {
        std::uint64_t offset = game::CleanResFileSize;
        for (const auto& track : nightDrive) {
            const auto& clip = game->clips()[static_cast<std::size_t>(track.trackIndex)];
            EXPECT_EQ(readWord(gamePath("resources.assets"), clip.sizeFieldPos), track.audioBytes.size());
            EXPECT_EQ(readWord(gamePath("resources.assets"), clip.offsetFieldPos), offset);
            EXPECT_EQ(readFileRange(gamePath("resources.assets.resS"), offset, track.audioBytes.size()),
                      track.audioBytes);
            offset += track.audioBytes.size();
        }
        EXPECT_EQ(resourceFileSize(), offset);
    }

    void expectCleanGame() const {
        EXPECT_TRUE(filesEqual(gamePath("resources.assets.resS"),
                               gamePath("CustomSoundtracks/backup/clean_res_file.backup")));
        EXPECT_EQ(readFileRange(gamePath("resources.assets"), game::TrackListOffset, game::TrackListLength),
                  game->trackListRegion());
    }
};

// The button and the menu item run the same install; the wait cursor is up while it runs and
// down again after it.
TEST_F(ManagerWindowTest, InstallsTheSelectedSoundtrackFromTheButtonAndTheMenu) {
    for (const bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "menu" : "button");
        dialogs.forget();
        selectSoundtrack("Night Drive");
        if (fromMenu) {
            chooseMenu(manager().InstallSoundtrack1);
        } else {
            click(manager().SpeedButton1);
        }

        ASSERT_EQ(texts(), std::vector<std::string>{kInstalled});
        const auto& message = dialogs.shown().front();
        EXPECT_EQ(message.caption, "Soundtrack Installed");
        EXPECT_EQ(message.icon, Icon::Information);
        EXPECT_EQ(message.owner, Owner::Manager);
        EXPECT_TRUE(dialogs.waitCursorAtMessage().back());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Installing twice gives what installing once gives: it starts from the clean state.
        expectNightDriveInstalled();
        // The restore inside the install rebuilt the editor's track list.
        EXPECT_EQ(editor().ListBox1->count(), game::ClipCount);
    }
}

TEST_F(ManagerWindowTest, InstallWithNothingSelectedDoesNothing) {
    for (const bool fromMenu : {false, true}) {
        if (fromMenu) {
            chooseMenu(manager().InstallSoundtrack1);
        } else {
            click(manager().SpeedButton1);
        }
    }
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(resourceFileSize(), game::CleanResFileSize);
    EXPECT_EQ(editor().ListBox1->count(), 0);
}

TEST_F(ManagerWindowTest, RestoreOriginalPutsTheCleanGameBackFromTheButtonAndTheMenu) {
    for (const bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "menu" : "button");
        selectSoundtrack("Night Drive");
        click(manager().SpeedButton1);
        dialogs.forget();

        if (fromMenu) {
            chooseMenu(manager().RestoreOriginal1);
        } else {
            click(manager().SpeedButton2);
        }

        ASSERT_EQ(texts(), std::vector<std::string>{kRestored});
        EXPECT_EQ(dialogs.shown().front().caption, "Soundtrack Restored");
        EXPECT_EQ(dialogs.shown().front().icon, Icon::Information);
        EXPECT_EQ(dialogs.shown().front().owner, Owner::Manager);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        expectCleanGame();
    }
}

// The restore runs inside the pressed "Restore Tracks" button of the editor: its error stops the
// manager's handler too, so the user sees the error once and no success message.
TEST_F(ManagerWindowTest, AnErrorInsideAPressedHandlerIsReportedOnceWithoutSuccess) {
    ASSERT_TRUE(platform::removeFile(gamePath("resources.assets")));
    for (const bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "menu" : "button");
        dialogs.forget();
        if (fromMenu) {
            chooseMenu(manager().RestoreOriginal1);
        } else {
            click(manager().SpeedButton2);
        }

        ASSERT_EQ(dialogs.shown().size(), 1);
        const auto& report = dialogs.shown().front();
        EXPECT_EQ(report.icon, Icon::Error);
        EXPECT_EQ(report.buttons, platform::Buttons::Ok);
        EXPECT_EQ(report.caption, "Stm_ui_tests");
        EXPECT_EQ(report.text.rfind("Cannot open file \"", 0), 0u) << report.text;
        EXPECT_NE(report.text.find("resources.assets\""), std::string::npos) << report.text;
        EXPECT_EQ(report.text.back(), '.');
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // The same error stops an install before its script runs.
    dialogs.forget();
    selectSoundtrack("Night Drive");
    click(manager().SpeedButton1);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().front().icon, Icon::Error);
    EXPECT_EQ(resourceFileSize(), game::CleanResFileSize);
}

TEST_F(ManagerWindowTest, TheMenuHoldsItsItemsInOrderWithTheTwoDisabledLines) {
    struct Item {
        QAction* action;
        const char* caption;
        bool enabled;
    };
    const Item general[] = {
        {manager().NewSoundtrack1, "New Soundtrack ...", true},
        {manager().InstallSoundtrack1, "Install Selected ...", true},
        {manager().N2, "------------", false},
        {manager().RestoreOriginal1, "Restore Original ...", true},
        {manager().N1, "------------", false},
        {manager().Exit1, "Exit", true},
    };
    const auto actions = manager().General1->actions();
    ASSERT_EQ(actions.size(), std::size(general));
    for (std::size_t i = 0; i < std::size(general); ++i) {
        SCOPED_TRACE(general[i].caption);
        EXPECT_EQ(actions[static_cast<int>(i)], general[i].action);
        EXPECT_EQ(QString(general[i].action->text()).remove('&'), general[i].caption);
        EXPECT_EQ(general[i].action->isEnabled(), general[i].enabled);
        EXPECT_FALSE(general[i].action->isSeparator());
    }
    EXPECT_EQ(manager().Exit1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(QString(manager().General1->title()).remove('&'), "Menu");
    EXPECT_EQ(QString(manager().Help1->title()).remove('&'), "Help");
    ASSERT_EQ(manager().Help1->actions().size(), 1);
    EXPECT_EQ(QString(manager().ReadMe1->text()).remove('&'), "ReadMe");

    // The disabled lines can be seen but not chosen.
    for (QAction* line : {manager().N1, manager().N2}) {
        chooseMenu(line);
    }
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(app->terminated());
    EXPECT_FALSE(editor().isVisible());
}

TEST_F(ManagerWindowTest, ReadMeOpensTheReadMeBesideTheProgram) {
    chooseMenu(manager().ReadMe1);
    ASSERT_EQ(documents.opened.size(), 1);
    EXPECT_EQ(documents.opened.front(), gamePath("Tolvik_ReadMe.txt"));
    EXPECT_TRUE(dialogs.shown().empty()) << "a missing read-me shows nothing";
}

// Every way of closing the manager ends the program without a question.
TEST_F(ManagerWindowTest, ExitEndsTheProgram) {
    click(manager().SpeedButton3);
    EXPECT_TRUE(app->terminated());
    EXPECT_FALSE(manager().isVisible());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ManagerWindowTest, CtrlQEndsTheProgram) {
    manager().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&manager()));
    QTest::keyClick(manager().ListBox1, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(app->terminated());
}

// The menu's Exit and the speed buttons are not reached by the keyboard: only the list takes
// the focus, and a click below the last line keeps the selection.
TEST_F(ManagerWindowTest, OnlyTheListTakesTheFocusAndKeepsItsSelection) {
    for (QWidget* button :
         {static_cast<QWidget*>(manager().SpeedButton1), static_cast<QWidget*>(manager().SpeedButton2),
          static_cast<QWidget*>(manager().SpeedButton3)}) {
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    }
    selectSoundtrack("Quiet Forest");
    QTest::mouseClick(manager().ListBox1->viewport(), Qt::LeftButton, {},
                      QPoint(20, manager().ListBox1->viewport()->height() - 5));
    ASSERT_EQ(manager().ListBox1->selectedItems().size(), 1);
    EXPECT_EQ(manager().ListBox1->selectedItems().front()->text(), "Quiet Forest");
    EXPECT_EQ(manager().ListBox1Items.at(static_cast<std::size_t>(manager().ListBox1Items.selectedIndex())),
              "Quiet Forest");
}

}  // namespace
}  // namespace stm::testing

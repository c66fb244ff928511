// The start-up order: the manager window filled first, then the editor window with the start-up
// backup and its question, and how the program ends.
#include <QTest>

#include "UiTestSupport.h"
#include "platform/FileSystem.h"
#include "shell/ErrorReport.h"

namespace stm::testing {
namespace {

using platform::Answer;
using platform::Icon;
using platform::Owner;

constexpr const char* kNotCleanQuestion =
    "Couldn't find a clean resources.assets.resS file for backup.\r\nContinue anyway?";

class StartupTest : public WindowsTest {};

TEST_F(StartupTest, FillsTheManagerListAndTakesTheBackupWithTheEditorHidden) {
    GameFolderOptions options;  // a clean game, its resource file not yet backed up
    start(options);

    EXPECT_EQ(lines(manager().ListBox1).size(), 2);
    EXPECT_TRUE(lines(manager().ListBox1).contains("Night Drive"));
    EXPECT_TRUE(lines(manager().ListBox1).contains("Quiet Forest"));
    EXPECT_EQ(manager().ListBox1->selectedItems().size(), 0);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(editor().Model.TrackCount, 0);
    EXPECT_EQ(editor().ListBox1->count(), 0);
    EXPECT_TRUE(platform::fileExists(gamePath("CustomSoundtracks/backup/clean_res_file.backup")));
    EXPECT_FALSE(app->terminated());
    // Each window reaches the other through its single instance.
    EXPECT_EQ(ui::Form2, &manager());
    EXPECT_EQ(ui::Form1, &editor());
    EXPECT_EQ(editor().parentWidget(), &manager());
    EXPECT_TRUE(editor().isWindow());
}

// The resource file is not clean: the question comes from the editor with the error icon; No
// ends the program before the manager shows, Yes goes on without a backup.
TEST_F(StartupTest, TheQuestionOfANotCleanResourceFile) {
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::No ? "No" : "Yes");
        app.reset();
        dialogs.forget();
        GameFolderOptions options;
        options.resourceFileSizeDelta = 1;
        dialogs.answerNext(answer);
        game = GameFolderBuilder::build(scratch / (answer == Answer::No ? "no" : "yes"), options);
        startWindows();

        ASSERT_EQ(dialogs.shown().size(), 1);
        const auto& question = dialogs.shown().front();
        EXPECT_EQ(question.text, kNotCleanQuestion);
        EXPECT_EQ(question.caption, "Error");
        EXPECT_EQ(question.icon, Icon::Error);
        EXPECT_EQ(question.buttons, platform::Buttons::YesNo);
        EXPECT_EQ(question.owner, Owner::Editor);
        EXPECT_FALSE(platform::fileExists(gamePath("CustomSoundtracks/backup/clean_res_file.backup")));

        EXPECT_EQ(app->terminated(), answer == Answer::No);
        if (answer == Answer::No) {
            // The program ends without further interaction: the loop does not start, the
            // manager never shows.
            EXPECT_EQ(app->run(), 0);
            EXPECT_FALSE(manager().isVisible());
            EXPECT_EQ(dialogs.shown().size(), 1);
        }
    }
}

// An error inside a creation handler is reported, and start-up goes on with the next step.
TEST_F(StartupTest, AMissingResourceFileIsReportedAndStartUpGoesOn) {
    GameFolderOptions options;
    options.resourceFile = false;
    start(options);

    ASSERT_EQ(dialogs.shown().size(), 1);
    const auto& report = dialogs.shown().front();
    EXPECT_EQ(report.icon, Icon::Error);
    EXPECT_EQ(report.caption, "Stm_ui_tests");
    EXPECT_EQ(report.buttons, platform::Buttons::Ok);
    EXPECT_NE(report.text.find("resources.assets.resS"), std::string::npos) << report.text;
    EXPECT_EQ(report.text, errorReportText(report.text)) << "the report ends the message by the \".\" rule";
    EXPECT_FALSE(app->terminated());
    EXPECT_EQ(lines(manager().ListBox1).size(), 2);
    EXPECT_NE(app->editor(), nullptr);
}

TEST_F(StartupTest, WithoutACustomSoundtracksFolderTheListIsEmpty) {
    GameFolderOptions options = readyFolder();
    options.customSoundtracks = false;
    options.backupFolder = false;
    start(options);

    EXPECT_EQ(manager().ListBox1->count(), 0);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(app->terminated());
}

// Closing the editor only hides it; closing the manager ends the program without a question,
// also while the editor is shown.
TEST_F(StartupTest, ClosingTheEditorHidesItClosingTheManagerEnds) {
    start();
    showManager();
    chooseMenu(manager().NewSoundtrack1);
    ASSERT_TRUE(editor().isVisible());

    ASSERT_TRUE(editor().close());
    EXPECT_FALSE(editor().isVisible());
    EXPECT_FALSE(app->terminated());

    chooseMenu(manager().NewSoundtrack1);
    ASSERT_TRUE(editor().isVisible());
    ASSERT_TRUE(manager().close());
    EXPECT_TRUE(app->terminated());
    EXPECT_TRUE(dialogs.shown().empty());
}

}  // namespace
}  // namespace stm::testing

// Showing a track's assignment and "Replace Selected Track".
#include "ComposerFixture.h"

namespace stm::testing {
namespace {

using platform::Icon;
using platform::Owner;

// Checks there is exactly one dialog and each of its fields, including an OK button and the editor
// as owner. Because the ASSERT sits in a void helper, a wrong count returns from this helper only,
// and the calling test goes on.
void expectOneMessage(const ScriptedDialogs& dialogs, const std::string& text, const std::string& caption,
                      Icon icon) {
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const auto& message = dialogs.shown()[0];
    EXPECT_EQ(message.text, text);
    EXPECT_EQ(message.caption, caption);
    EXPECT_EQ(message.icon, icon);
    EXPECT_EQ(message.buttons, platform::Buttons::Ok);
    EXPECT_EQ(message.owner, Owner::Editor);
}

using TrackAssignment = ComposerTest;

// ShowSelectedTrack fills both boxes from the selected row: Edit1 with track 12's name and Edit2
// with its assigned path. ShowSelectedTrackFile, used for a key press, updates only Edit2. So
// after selecting 13, Edit1 still holds track 12's name while Edit2 shows "none".
TEST_F(TrackAssignment, ClickShowsNameAndFileAndKeyPressShowsTheFileOnly) {
    const auto file = audioFile("a.ogg", "A");
    assign(12, file);

    model_.ListBox1.select(12);
    ShowSelectedTrack(model_);
    EXPECT_EQ(model_.Edit1, "Caf\u00E9_Nights");
    EXPECT_EQ(model_.Edit2, platform::pathToUtf8(file));

    model_.ListBox1.select(13);
    ShowSelectedTrackFile(model_);
    EXPECT_EQ(model_.Edit1, "Caf\u00E9_Nights");  // a key press leaves the name box alone
    EXPECT_EQ(model_.Edit2, "none");
}

// A selection of -1 means no track is selected; both functions must leave the boxes as they were.
TEST_F(TrackAssignment, WithoutASelectionNeitherChangesAnything) {
    model_.ListBox1.select(-1);
    model_.Edit1 = "name";
    model_.Edit2 = "/some/file.ogg";
    ShowSelectedTrack(model_);
    ShowSelectedTrackFile(model_);
    EXPECT_EQ(model_.Edit1, "name");
    EXPECT_EQ(model_.Edit2, "/some/file.ogg");
}

// The second replace uses a text file, showing that only existence is checked. Counting 60 rows
// still at "none" shows that no row besides 5 was touched.
TEST_F(TrackAssignment, ReplaceAssignsAnExistingFileToTheSelectedTrackAndCanReplaceItAgain) {
    const auto first = platform::pathToUtf8(audioFile("first.ogg", "1"));
    const auto second = platform::pathToUtf8(audioFile("second.txt", "not audio at all"));
    model_.ListBox1.select(5);
    model_.Edit2 = first;
    ReplaceSelectedTrack(model_, dialogs_);
    expectOneMessage(dialogs_, "Selected Track has been replaced.", "Track Replaced", Icon::Information);
    EXPECT_EQ(model_.ListBox2.at(5), first);

    dialogs_.forget();
    model_.Edit2 = second;  // only existence is checked, not the kind of file
    ReplaceSelectedTrack(model_, dialogs_);
    expectOneMessage(dialogs_, "Selected Track has been replaced.", "Track Replaced", Icon::Information);
    EXPECT_EQ(model_.ListBox2.at(5), second);
    EXPECT_EQ(std::count(model_.ListBox2.items().begin(), model_.ListBox2.items().end(), "none"), 60);
}

// Each case misses one of two conditions: an existing file in Edit2, or a selected track. "none"
// and an empty box count as no file, and a folder is not accepted. Every case gets the same
// warning and changes neither the assignments nor Edit2.
TEST_F(TrackAssignment, ReplaceRefusesWithoutAnExistingFileOrASelection) {
    const auto existing = platform::pathToUtf8(audioFile("a.ogg", "A"));
    struct Case {
        const char* what;
        std::string file;
        int selection;
    };
    const std::vector<Case> cases = {
        {"the file box at none", "none", 3},
        {"an empty file box", "", 3},
        {"a file that is not there", existing + ".missing", 3},
        {"a folder", platform::pathToUtf8(scratch_ / "music"), 3},
        {"no selected track", existing, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs_.forget();
        // Snapshot taken each round, since a wrongly accepted case would change the rows for later
        // ones.
        const auto before = model_.ListBox2.items();
        model_.ListBox1.select(c.selection);
        model_.Edit2 = c.file;
        ReplaceSelectedTrack(model_, dialogs_);
        expectOneMessage(dialogs_, "Please load a valid ogg file and select a track to replace.",
                         "Replace Track", Icon::Warning);
        EXPECT_EQ(model_.ListBox2.items(), before);
        EXPECT_EQ(model_.Edit2, c.file);
    }
}

}  // namespace
}  // namespace stm::testing

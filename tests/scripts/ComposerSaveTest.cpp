// "Save Soundtrack": the script's bytes, the copies, the catalogue refresh and the refusals.
#include "ComposerFixture.h"

namespace stm::testing {
namespace {

using platform::Icon;

// The exact text the success message must carry, compared byte for byte, including its line-end
// characters and the backslash after the folder name.
const std::string kSavedText =
    "Your custom soundtrack has been saved inside CustomSoundtracks\\ folder.\n\r"
    "It should be available for install in the main list.";

// Adds two checks shared by the save tests: the success dialog and the raw bytes of a saved
// script.
class SaveSoundtrackTest : public ComposerTest {
  protected:
    // Requires exactly one dialog, so any warning shown before the success message fails the test.
    // It then checks that the catalogue lists the saved name and no longer lists the fixture's
    // "stale" line, which shows the list was read again rather than added to.
    void expectSaved(const std::string& name) {
        ASSERT_EQ(dialogs_.shown().size(), 1u);
        const auto& message = dialogs_.shown()[0];
        EXPECT_EQ(message.text, kSavedText);
        EXPECT_EQ(message.caption, "Soundtrack Saved");
        EXPECT_EQ(message.icon, Icon::Information);
        EXPECT_EQ(message.owner, platform::Owner::Editor);
        // The catalogue was read again from the folder, which drops the selection.
        EXPECT_NE(std::find(catalogue_.items().begin(), catalogue_.items().end(), name),
                  catalogue_.items().end());
        EXPECT_EQ(std::find(catalogue_.items().begin(), catalogue_.items().end(), "stale"),
                  catalogue_.items().end());
        EXPECT_FALSE(catalogue_.hasSelection());
    }

    // Reads the script as raw bytes, so comparisons see code-page bytes and "\r\n" line ends
    // exactly as written. The UTF-8 name becomes a path through soundtrackPath.
    std::string script(const std::string& name) const {
        return readFileBytes(soundtrackPath(name + ".tracks"));
    }
};

// Tracks are assigned out of order (50, 3, 12), while the expected script lists them 3, 12, 50.
// Writing lines in assignment order would therefore fail. The sources sit in different subfolders
// but are copied flat, under their file names only.
TEST_F(SaveSoundtrackTest, WritesTheLinesOfEveryAssignedTrackInTheCodePageAndCopiesTheFiles) {
    assign(50, audioFile("c/last.ogg", "third"));
    assign(3, audioFile("a/first.ogg", "first audio"));
    assign(12, audioFile("b/d\u00E9j\u00E0.ogg", "second"));
    // Snapshot of the assignments, compared after the save to show that saving leaves them in
    // place.
    const auto assignments = model_.ListBox2.items();

    save("\u00C9t\u00E9 Mix");

    // Track 12's name (byte E9) and the name and file name with accents are single bytes of the
    // code page; track 50's name ends in byte FF.
    EXPECT_EQ(script("\u00C9t\u00E9 Mix"),
              game_.soundtrackScript(
                  "\xC9t\xE9 Mix", {{3, "first.ogg", ""}, {12, "d\xE9j\xE0.ogg", ""}, {50, "last.ogg", ""}}));
    // Spells out one line by hand. Track 12's binary_append names the resource file, the copy's
    // path under CustomSoundtracks with backslashes, and the track's name in brackets. The fields
    // are separated by stars and the line ends in "\r\n".
    EXPECT_NE(
        script("\u00C9t\u00E9 Mix")
            .find("binary_append*resources.assets.resS*CustomSoundtracks\\\xC9t\xE9 Mix\\d\xE9j\xE0.ogg*["
                  "Caf\xE9_Nights]\r\n"),
        std::string::npos);
    const auto copies = soundtrackPath("\u00C9t\u00E9 Mix");
    EXPECT_EQ(namesIn(copies), (std::vector<std::string>{"d\u00E9j\u00E0.ogg", "first.ogg", "last.ogg"}));
    EXPECT_EQ(readFileBytes(copies / "first.ogg"), "first audio");
    // The accented UTF-8 name needs pathFromUtf8 to become a path; the ASCII names work as plain
    // strings.
    EXPECT_EQ(readFileBytes(copies / platform::pathFromUtf8("d\u00E9j\u00E0.ogg")), "second");
    EXPECT_EQ(readFileBytes(copies / "last.ogg"), "third");
    expectSaved("\u00C9t\u00E9 Mix");
    // The editor keeps its assignments, so they can be saved again under another name.
    EXPECT_EQ(model_.ListBox2.items(), assignments);
}

// Sets the clip's field positions in the editor's track table directly. Each must be written as
// "$" plus uppercase hex with no padding: 31 gives "$1F", 0 gives "$0" rather than an empty
// number, and 0x7FFFFFFF, the largest int32, keeps all eight digits.
TEST_F(SaveSoundtrackTest, PositionsAreUppercaseHexadecimalWithoutLeadingZeros) {
    const struct {
        std::int32_t size, offset;
        const char* sizeField;
        const char* offsetField;
    } cases[] = {{31, 35, "$1F", "$23"},
                 {0, 4, "$0", "$4"},
                 {0xABCDEF, 0xABCDF3, "$ABCDEF", "$ABCDF3"},
                 {0x7FFFFFFB, 0x7FFFFFFF, "$7FFFFFFB", "$7FFFFFFF"}};
    // Only track 0 is assigned, so the whole script is its three lines; its bracketed name is
    // MainTitle.
    assign(0, audioFile("a.ogg", "A"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sizeField);
        model_.TrackTable[0].SizeFieldPos = c.size;
        model_.TrackTable[0].OffsetFieldPos = c.offset;
        // Saving "Hex" again each round overwrites the previous script, so each comparison sees
        // only the current case.
        save("Hex");
        // The lines for each track come in this order: binary_append of the copy, then patch_dword
        // of the size field tagged res_size, then of the offset field tagged res_offset.
        EXPECT_EQ(
            script("Hex"),
            std::string("binary_append*resources.assets.resS*CustomSoundtracks\\Hex\\a.ogg*[MainTitle]\r\n"
                        "patch_dword*resources.assets*") +
                c.sizeField + "*res_size\r\npatch_dword*resources.assets*" + c.offsetField +
                "*res_offset\r\n");
    }
}

// Even with nothing assigned, the save creates a zero-byte ".tracks" file and the folder for
// copies, and shows the success message.
TEST_F(SaveSoundtrackTest, WithNothingAssignedSavesAnEmptyScriptAndAnEmptyFolder) {
    save("Quiet");
    EXPECT_EQ(script("Quiet"), "");
    EXPECT_TRUE(std::filesystem::is_directory(soundtrackPath("Quiet")));
    EXPECT_TRUE(namesIn(soundtrackPath("Quiet")).empty());
    expectSaved("Quiet");
}

// The existing "Night" holds keep.ogg and old.ogg. The save rewrites the script to name only track
// 5 and overwrites old.ogg with the new bytes. It leaves keep.ogg alone although no track names it
// any more.
TEST_F(SaveSoundtrackTest, SavingOverASoundtrackReplacesItsScriptAndSameNamedFilesOnly) {
    game_.writeSoundtrack("Night", {{1, "old.ogg", "OLD"}, {2, "keep.ogg", "KEEP"}});
    assign(5, audioFile("old.ogg", "NEW"));
    save("Night");
    EXPECT_EQ(script("Night"), game_.soundtrackScript("Night", {{5, "old.ogg", ""}}));
    EXPECT_EQ(namesIn(soundtrackPath("Night")), (std::vector<std::string>{"keep.ogg", "old.ogg"}));
    EXPECT_EQ(readFileBytes(soundtrackPath("Night") / "keep.ogg"), "KEEP");
    EXPECT_EQ(readFileBytes(soundtrackPath("Night") / "old.ogg"), "NEW");
    // Only the soundtrack's folder and script sit beside the backup folder, with no leftover
    // temporary entry.
    EXPECT_EQ(namesIn(soundtracks()), (std::vector<std::string>{"Night", "Night.tracks", "backup"}));
    expectSaved("Night");
}

// The assigned file is the copy's own path, so source and destination are one file. Its bytes must
// survive the copy onto itself.
TEST_F(SaveSoundtrackTest, SavingAgainFromTheSoundtracksOwnFolderKeepsItsFiles) {
    game_.writeSoundtrack("Night", {{1, "theme.ogg", "THEME"}});
    assign(1, soundtrackPath("Night") / "theme.ogg");
    save("Night");
    EXPECT_EQ(readFileBytes(soundtrackPath("Night") / "theme.ogg"), "THEME");
    EXPECT_EQ(script("Night"), game_.soundtrackScript("Night", {{1, "theme.ogg", ""}}));
}

// Both files are called song.ogg. The single copy holds the bytes of track 9's file, the higher
// track, even though it was assigned first. Both script lines name the same song.ogg.
TEST_F(SaveSoundtrackTest, SameNamedFilesFromTwoFoldersShareOneCopyOfTheLaterTrack) {
    assign(9, audioFile("later/song.ogg", "LATER"));
    assign(2, audioFile("earlier/song.ogg", "EARLIER"));
    save("Twins");
    EXPECT_EQ(namesIn(soundtrackPath("Twins")), std::vector<std::string>{"song.ogg"});
    EXPECT_EQ(readFileBytes(soundtrackPath("Twins") / "song.ogg"), "LATER");
    EXPECT_EQ(script("Twins"), game_.soundtrackScript("Twins", {{2, "song.ogg", ""}, {9, "song.ogg", ""}}));
}

// One source path on tracks 40 and 41 gives one copy and two script lines.
TEST_F(SaveSoundtrackTest, OneFileOnTwoTracksIsCopiedOnceAndNamedByBoth) {
    const auto file = audioFile("loop.ogg", "LOOP");
    assign(40, file);
    assign(41, file);
    save("Loop");
    EXPECT_EQ(namesIn(soundtrackPath("Loop")), std::vector<std::string>{"loop.ogg"});
    EXPECT_EQ(readFileBytes(soundtrackPath("Loop") / "loop.ogg"), "LOOP");
    EXPECT_EQ(script("Loop"), game_.soundtrackScript("Loop", {{40, "loop.ogg", ""}, {41, "loop.ogg", ""}}));
}

// An empty name gets an information message, not a warning. Nothing is written and the catalogue
// keeps its line.
TEST_F(SaveSoundtrackTest, AnEmptyNameAsksForOneAndCreatesNothing) {
    assign(3, audioFile("a.ogg", "A"));
    save("");
    ASSERT_EQ(dialogs_.shown().size(), 1u);
    EXPECT_EQ(dialogs_.shown()[0].text,
              "Please select a name for your soundtrack, usually the same as your mod.");
    EXPECT_EQ(dialogs_.shown()[0].caption, "Invalid Name");
    EXPECT_EQ(dialogs_.shown()[0].icon, Icon::Information);
    EXPECT_EQ(namesIn(soundtracks()), std::vector<std::string>{"backup"});
    EXPECT_EQ(catalogue_.items(), std::vector<std::string>{"stale"});
}

// Each name must be refused before anything is written. The list covers path separators of either
// kind, a drive prefix, characters Windows forbids in names, the dot folders, control characters
// including a C1 one, and letters the code page cannot hold.
TEST_F(SaveSoundtrackTest, RefusesNamesThatCannotBeAFileNameOrAScriptFieldAndCreatesNothing) {
    assign(3, audioFile("a.ogg", "A"));
    const std::vector<std::string> names = {
        "a\\b",        "a/b",          "..\\outside", "../outside", "C:x", "a*b", "a?b",
        "a\"b",        "a<b",          "a>b",         "a|b",        ".",   "..",  "tab\there",
        "line\r\nend", "bell\x07",     "del\x7F",     "c1\u0085",  // control characters
        "\u03A9mega",  "\u65E5\u672C",                             // outside the code page
    };
    // The game folder is listed before the loop, so a name such as "../outside" that would escape
    // CustomSoundtracks is caught creating anything one level up.
    const auto gameFolder = namesIn(game_.folder());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        // Clearing the dialogs at the start of each round lets the ASSERT count only this name's
        // warning.
        dialogs_.forget();
        save(name);
        ASSERT_EQ(dialogs_.shown().size(), 1u);
        EXPECT_EQ(dialogs_.shown()[0].caption, "Invalid Name");
        EXPECT_EQ(dialogs_.shown()[0].icon, Icon::Warning);
        EXPECT_EQ(dialogs_.shown()[0].owner, platform::Owner::Editor);
        EXPECT_EQ(namesIn(soundtracks()), std::vector<std::string>{"backup"});
        EXPECT_EQ(namesIn(game_.folder()), gameFolder);  // nor anything beside CustomSoundtracks
        EXPECT_EQ(catalogue_.items(), std::vector<std::string>{"stale"});
        // A refusal also keeps the catalogue's selection, unlike a successful save.
        EXPECT_TRUE(catalogue_.hasSelection());
    }
}

// Track 3's file name is fine and track 20's is not, yet nothing is copied at all. So every file
// name is checked before the first copy. The warning names the file it refuses.
TEST_F(SaveSoundtrackTest, RefusesAnAudioFileNameOutsideTheCodePageAndCreatesNothing) {
    assign(3, audioFile("fine.ogg", "A"));
    assign(20, audioFile("\u03A9mega.ogg", "B"));
    save("Night");
    ASSERT_EQ(dialogs_.shown().size(), 1u);
    EXPECT_EQ(dialogs_.shown()[0].caption, "Invalid File Name");
    EXPECT_EQ(dialogs_.shown()[0].icon, Icon::Warning);
    EXPECT_NE(dialogs_.shown()[0].text.find("\u03A9mega.ogg"), std::string::npos);
    EXPECT_EQ(namesIn(soundtracks()), std::vector<std::string>{"backup"});
    EXPECT_EQ(catalogue_.items(), std::vector<std::string>{"stale"});
}

}  // namespace
}  // namespace stm::testing

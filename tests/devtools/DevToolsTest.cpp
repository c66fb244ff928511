/*
 * Tests the developer actions on a synthetic game folder that has no resource file.
 * WriteNewTrackTemplate writes my_new_track.txt and appends an entry to the music library;
 * BinaryInsertTest reads that template and splices it into resources.assets.merged at
 * TestInsertOffset; SnapshotMusicLibrary stores the library's first 1625 bytes. Failures throw
 * Error naming the file involved and leave the library and earlier outputs as they were, including
 * when a ScopedIoFault cuts a write short.
 */
#include <string>

#include <gtest/gtest.h>

#include "GameFolderBuilder.h"
#include "ScratchFolder.h"
#include "devtools/DevTools.h"
#include "gamedata/GameFiles.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/IoFaults.h"

namespace stm {
namespace {

using testing::GameFolderBuilder;
using testing::readFileBytes;
using testing::readFileRange;
using testing::writeFileBytes;

// Builds bytes from a list of values, so zero bytes survive where a string literal would end.
std::string bytes(std::initializer_list<unsigned char> values) {
    return std::string(values.begin(), values.end());
}

// The template record and the library entry, byte for byte.
const std::string kTemplate =
    bytes({0x17, 0, 0, 0}) + "Brindlemox-Set1-Legwork" +
    bytes({2,    0,    0,    0,    14,   0,    0,    0,   0, 0, 0, 0, 2, 0, 0, 0,  //
           0xCB, 0x80, 0x52, 0x00, 0xC8, 0x24, 0x41, 0x05});
const std::string kLibraryEntry =
    bytes({0x0A, 0x2A, 0x0A, 0x0F}) + "Brindlemox_Set1" + bytes({0x12, 0x17}) + "Brindlemox-Set1-Legwork";

// The game folder without the resource file, which these actions never touch.
GameFolderBuilder buildGame(const testing::ScratchFolder& scratch) {
    testing::GameFolderOptions options;
    options.resourceFile = false;
    return GameFolderBuilder::build(scratch.path(), options);
}

std::filesystem::path libraryPath(const GameFolderBuilder& game) {
    return game.folder() / GameFolderBuilder::musicLibraryRelativePath();
}

// Passes only when the action throws Error and its message contains the file's name; no throw is a
// failure, and an exception of another type leaves the test.
void expectErrorNaming(const std::function<void()>& action, const std::filesystem::path& file) {
    try {
        action();
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find(file.filename().string()), std::string::npos)
            << error.what();
    }
}

TEST(WriteNewTrackTemplate, PressedTwiceWritesTheSameRecordAndAppendsTwoEqualEntries) {
    testing::ScratchFolder scratch;
    const auto game = buildGame(scratch);
    // A 200-byte older file, so the template write must replace it rather than overwrite only its
    // start.
    writeFileBytes(scratch / "my_new_track.txt", std::string(200, 'o'));  // an older, longer file
    const ProgramFolder folder(scratch.path());

    WriteNewTrackTemplate(folder);
    EXPECT_EQ(readFileBytes(scratch / "my_new_track.txt"), kTemplate);
    EXPECT_EQ(readFileBytes(libraryPath(game)), game.musicLibrary() + kLibraryEntry);

    // The template file is rewritten the same way, but the library gains a second copy of the
    // entry.
    WriteNewTrackTemplate(folder);
    EXPECT_EQ(readFileBytes(scratch / "my_new_track.txt"), kTemplate);
    EXPECT_EQ(readFileBytes(libraryPath(game)), game.musicLibrary() + kLibraryEntry + kLibraryEntry);
}

TEST(WriteNewTrackTemplate, AMissingLibraryIsNamedAndTheTemplateStaysWritten) {
    testing::ScratchFolder scratch;
    testing::GameFolderOptions options;
    options.resourceFile = false;
    options.musicLibrary = false;
    const auto game = GameFolderBuilder::build(scratch.path(), options);

    // The template is written before the missing library is reported, and the library is not
    // created.
    expectErrorNaming([&] { WriteNewTrackTemplate(ProgramFolder(scratch.path())); }, libraryPath(game));
    EXPECT_EQ(readFileBytes(scratch / "my_new_track.txt"), kTemplate);
    EXPECT_FALSE(platform::fileExists(libraryPath(game)));
}

TEST(WriteNewTrackTemplate, AnEntryThatDoesNotFitLeavesTheLibraryAsItWas) {
    testing::ScratchFolder scratch;
    const auto game = buildGame(scratch);
    {
        // Room for the template and part of the entry.
        platform::ScopedIoFault fault({.bytesThatFit = kTemplate.size() + 20, .bytesReadable = std::nullopt});
        EXPECT_THROW(WriteNewTrackTemplate(ProgramFolder(scratch.path())), Error);
    }
    EXPECT_EQ(readFileBytes(libraryPath(game)), game.musicLibrary());
}

TEST(BinaryInsertTest, SplicesTheTemplateIntoACopyOfTheAssetFile) {
    testing::ScratchFolder scratch;
    const auto game = buildGame(scratch);
    const ProgramFolder folder(scratch.path());
    const auto assets = scratch / "resources.assets";
    const auto merged = scratch / "resources.assets.merged";
    writeFileBytes(merged, "an older output");
    WriteNewTrackTemplate(folder);

    // Uses the template the previous call wrote.
    BinaryInsertTest(folder);

    const std::uint64_t size = game.assetsSize();
    const auto at = static_cast<std::uint64_t>(TestInsertOffset);
    ASSERT_EQ(std::filesystem::file_size(merged), size + kTemplate.size());
    EXPECT_EQ(std::filesystem::file_size(assets), size);
    // The head's data, the music list up to the insertion point, the template, the rest.
    EXPECT_EQ(readFileRange(merged, 0, 70000), readFileRange(assets, 0, 70000));
    const std::uint64_t nearList = static_cast<std::uint64_t>(game::TrackListOffset) - 4096;
    EXPECT_EQ(readFileRange(merged, nearList, static_cast<std::size_t>(at - nearList)),
              readFileRange(assets, nearList, static_cast<std::size_t>(at - nearList)));
    EXPECT_EQ(readFileRange(merged, at, kTemplate.size()), kTemplate);
    EXPECT_EQ(readFileRange(merged, at + kTemplate.size(), static_cast<std::size_t>(size - at)),
              readFileRange(assets, at, static_cast<std::size_t>(size - at)));
    // The source asset file keeps its track list as built.
    EXPECT_EQ(readFileRange(assets, game::TrackListOffset, game::TrackListLength), game.trackListRegion());
}

TEST(BinaryInsertTest, WithoutATemplateNamesItAndWritesNoOutput) {
    // Runs with and without an older merged file: a failure leaves an existing output untouched
    // and creates none otherwise.
    for (const bool olderOutput : {false, true}) {
        testing::ScratchFolder scratch;
        buildGame(scratch);
        const auto merged = scratch / "resources.assets.merged";
        if (olderOutput) {
            writeFileBytes(merged, "an older output");
        }
        expectErrorNaming([&] { BinaryInsertTest(ProgramFolder(scratch.path())); },
                          scratch / "my_new_track.txt");
        if (olderOutput) {
            EXPECT_EQ(readFileBytes(merged), "an older output");
        } else {
            EXPECT_FALSE(platform::fileExists(merged));
        }
    }
}

TEST(SnapshotMusicLibrary, KeepsTheFirst1625BytesZeroFilledWhenTheLibraryIsShorter) {
    testing::ScratchFolder scratch;
    const auto game = buildGame(scratch);
    const ProgramFolder folder(scratch.path());
    const auto snapshot = scratch / "music.mlib.bytes.clean";
    // A 3000-byte older snapshot, which the new 1625-byte one must replace in full.
    writeFileBytes(snapshot, std::string(3000, 'o'));  // an older, longer snapshot

    // A clean library with one sample entry: 1669 bytes.
    WriteNewTrackTemplate(folder);
    // 1669 bytes are the 1625-byte clean library plus the 44-byte entry; the snapshot matches the
    // clean library, so the entry past byte 1625 is left out.
    ASSERT_EQ(std::filesystem::file_size(libraryPath(game)), 1669u);
    SnapshotMusicLibrary(folder);
    EXPECT_EQ(readFileBytes(snapshot), game.musicLibrary());

    writeFileBytes(libraryPath(game), "short library");
    SnapshotMusicLibrary(folder);
    // A 13-byte library is padded with 1612 zero bytes up to 1625.
    EXPECT_EQ(readFileBytes(snapshot), "short library" + std::string(1625 - 13, '\0'));
}

TEST(SnapshotMusicLibrary, AMissingLibraryIsNamedAndNoSnapshotIsWritten) {
    testing::ScratchFolder scratch;
    testing::GameFolderOptions options;
    options.resourceFile = false;
    options.musicLibrary = false;
    const auto game = GameFolderBuilder::build(scratch.path(), options);
    expectErrorNaming([&] { SnapshotMusicLibrary(ProgramFolder(scratch.path())); }, libraryPath(game));
    // With no library, the error names it and no snapshot file appears.
    EXPECT_FALSE(platform::fileExists(scratch / "music.mlib.bytes.clean"));
}

}  // namespace
}  // namespace stm

/*
 * Tests FindSoundtracks, which fills a ListModel with the names, extension removed, of the
 * *.tracks files in a ProgramFolder's CustomSoundtracks folder. It returns whether any were found.
 * The cases cover which entries count, clearing the list first, missing or empty folders, a null
 * list and the order of the names.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "GameFolderBuilder.h"
#include "HiddenFile.h"
#include "ScratchFolder.h"
#include "scripts/Catalogue.h"

namespace stm {
namespace {

using testing::writeFileBytes;

// A sorted copy, so the comparison ignores the file system's order.
std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Only the last extension is removed, so "Mix.Final.tracks" lists as "Mix.Final" and ".tracks" as
// an empty name. Folders and ".bak" names are skipped. Hidden and read-only files are listed, and
// a stem keeps its letter case.
TEST(FindSoundtracks, ListsScriptFilesByNameLessExtensionAndSkipsFolders) {
    testing::ScratchFolder game;
    const auto soundtracks = game / "CustomSoundtracks";
    std::filesystem::create_directories(soundtracks / "x.tracks");  // a folder: skipped
    std::filesystem::create_directories(soundtracks / "Night");     // a soundtrack's audio folder
    writeFileBytes(soundtracks / "Night.tracks", "");
    writeFileBytes(soundtracks / "Mix.Final.tracks", "");
    writeFileBytes(soundtracks / ".tracks", "");         // an empty entry
    writeFileBytes(soundtracks / "LOUD.TRACKS", "");     // matched without regard to case
    writeFileBytes(soundtracks / ".hidden.tracks", "");  // hidden by its name off Windows
    writeFileBytes(soundtracks / "Secret.tracks", "");
    testing::markHidden(soundtracks / "Secret.tracks");  // hidden and system on Windows
    writeFileBytes(soundtracks / "notes.txt", "");
    writeFileBytes(soundtracks / "old.tracks.bak", "");
    writeFileBytes(soundtracks / "readonly.tracks", "");
    std::filesystem::permissions(soundtracks / "readonly.tracks", std::filesystem::perms::owner_read);

    ListModel list;
    EXPECT_TRUE(FindSoundtracks(ProgramFolder(game.path()), &list));
    EXPECT_EQ(sorted(list.items()),
              sorted({"Night", "Mix.Final", "", "LOUD", ".hidden", "Secret", "readonly"}));
}

// Old items and the selection must be gone before the new names are added.
TEST(FindSoundtracks, ClearsTheListAndItsSelectionFirst) {
    testing::ScratchFolder game;
    writeFileBytes(game / "CustomSoundtracks" / "Only.tracks", "");
    ListModel list;
    list.add("stale");
    list.add("Only");
    list.select(1);
    EXPECT_TRUE(FindSoundtracks(ProgramFolder(game.path()), &list));
    EXPECT_EQ(list.items(), std::vector<std::string>{"Only"});
    EXPECT_FALSE(list.hasSelection());
}

// A missing folder, a folder holding only a subfolder, and a null list each give false; the list
// is emptied even then.
TEST(FindSoundtracks, AMissingOrEmptyFolderGivesAnEmptyListAndFalse) {
    testing::ScratchFolder game;
    ListModel list;
    list.add("stale");
    EXPECT_FALSE(FindSoundtracks(ProgramFolder(game.path()), &list));
    EXPECT_TRUE(list.empty());

    std::filesystem::create_directories(game / "CustomSoundtracks" / "backup");
    EXPECT_FALSE(FindSoundtracks(ProgramFolder(game.path()), &list));
    EXPECT_FALSE(FindSoundtracks(ProgramFolder(game.path()), nullptr));
}

// The expected order is the one directory_iterator gives. Names of mixed case, created out of
// order, would show up any sorting.
TEST(FindSoundtracks, FollowsTheFileSystemsOrderWithoutSorting) {
    testing::ScratchFolder game;
    const auto soundtracks = game / "CustomSoundtracks";
    for (const char* name : {"b", "C", "a", "Z"}) {
        writeFileBytes(soundtracks / (std::string(name) + ".tracks"), "");
    }
    std::vector<std::string> enumerated;
    for (const auto& entry : std::filesystem::directory_iterator(soundtracks)) {
        enumerated.push_back(entry.path().stem().string());
    }
    ListModel list;
    FindSoundtracks(ProgramFolder(game.path()), &list);
    EXPECT_EQ(list.items(), enumerated);
}

}  // namespace
}  // namespace stm

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "GameFolderBuilder.h"
#include "ScratchFolder.h"
#include "platform/IoFaults.h"
#include "shell/ProgramFolder.h"

// Helpers shared by the game data tests: a synthetic game folder per test and byte-level edits
// of its files.
namespace stm::testing {

class GameFolderTest : public ::testing::Test {
  public:
    // Lays out a game folder, a new one at every call: rewriting the files of an earlier one
    // would make the file system flush them to the disk first, which takes seconds.
    void build(const GameFolderOptions& options = {}) {
        game_ = GameFolderBuilder::build(scratch_ / ("game" + std::to_string(builds_++)), options);
    }
    ProgramFolder folder() const { return ProgramFolder(game_.folder()); }

    std::filesystem::path assets() const { return game_.path("resources.assets"); }
    std::filesystem::path resourceFile() const { return game_.path("resources.assets.resS"); }
    std::filesystem::path library() const {
        return game_.folder() / GameFolderBuilder::musicLibraryRelativePath();
    }
    std::filesystem::path backupFolder() const { return game_.path("CustomSoundtracks/backup"); }
    std::filesystem::path resourceBackup() const { return backupFolder() / "clean_res_file.backup"; }
    std::filesystem::path trackListBackup() const { return backupFolder() / "clean_track_list.backup"; }
    std::filesystem::path libraryBackup() const { return backupFolder() / "clean_editor_strings.backup"; }

    // The music list region of the asset file as it is now.
    std::string assetsRegion() const;

    ScratchFolder scratch_;
    int builds_ = 0;
    GameFolderBuilder game_;
};

// Disk faults for platform::ScopedIoFault.
platform::ScopedIoFault::Limits fullDiskAfter(std::uint64_t bytes);
platform::ScopedIoFault::Limits readErrorAfter(std::uint64_t bytes);

// Overwrites bytes of an existing file in place.
void patchFile(const std::filesystem::path& path, std::uint64_t offset, const std::string& bytes);
void appendToFile(const std::filesystem::path& path, const std::string& bytes);
std::string wordBytes(std::uint32_t value);

// The names in a folder, so a test sees a temporary file that was left behind.
std::set<std::string> entriesOf(const std::filesystem::path& folder);

// Runs `action`, which must throw stm::Error, and returns the error's message.
std::string errorOf(const std::function<void()>& action);

}  // namespace stm::testing

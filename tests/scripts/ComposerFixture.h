#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameFolderBuilder.h"
#include "ScratchFolder.h"
#include "ScriptedDialogs.h"
#include "gamedata/ClipTable.h"
#include "gamedata/EditorModel.h"
#include "platform/PathText.h"
#include "scripts/Composer.h"
#include "shell/ListModel.h"
#include "shell/ProgramFolder.h"

namespace stm::testing {

// A synthetic game folder with the editor's track list freshly scanned, audio files to assign
// kept outside the game folder, and the manager's catalogue holding a selected stale line.
class ComposerTest : public ::testing::Test {
  protected:
    explicit ComposerTest(GameFolderOptions options = {})
        : game_(GameFolderBuilder::build(scratch_ / "game", options)), folder_(game_.folder()) {}

    void SetUp() override {
        LoadCleanTrackList(folder_, model_);
        catalogue_.add("stale");
        catalogue_.select(0);
    }

    // Writes an audio file below the scratch folder (not the game folder) and returns its path.
    std::filesystem::path audioFile(const std::string& relative, const std::string& bytes) {
        const auto path = scratch_ / "music" / platform::pathFromUtf8(relative);
        writeFileBytes(path, bytes);
        return path;
    }

    // Assigns a file to a track the way the user does: select, browse, "Replace Selected Track".
    void assign(int track, const std::filesystem::path& file) {
        model_.ListBox1.select(track);
        model_.Edit2 = platform::pathToUtf8(file);
        ReplaceSelectedTrack(model_, dialogs_);
        ASSERT_EQ(model_.ListBox2.at(static_cast<std::size_t>(track)), model_.Edit2);
        dialogs_.forget();
    }

    void save(const std::string& name) {
        model_.Edit3 = name;
        SaveSoundtrack(folder_, model_, catalogue_, dialogs_);
    }

    std::filesystem::path soundtracks() const { return game_.path("CustomSoundtracks"); }
    // A file or folder in CustomSoundtracks, named in UTF-8.
    std::filesystem::path soundtrackPath(const std::string& name) const {
        return soundtracks() / platform::pathFromUtf8(name);
    }

    // The names (UTF-8) in a folder, sorted; empty for a missing folder.
    static std::vector<std::string> namesIn(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        if (std::filesystem::is_directory(folder)) {
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                names.push_back(platform::pathToUtf8(entry.path().filename()));
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchFolder scratch_;
    GameFolderBuilder game_;
    ProgramFolder folder_;
    EditorModel model_;
    ListModel catalogue_;
    ScriptedDialogs dialogs_;
};

}  // namespace stm::testing

#pragma once

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "GameFolderBuilder.h"
#include "ScratchFolder.h"
#include "platform/Error.h"
#include "platform/PathText.h"
#include "scripts/ScriptInterpreter.h"
#include "shell/ProgramFolder.h"

namespace stm::testing {

// A program folder "game" inside a scratch folder (so that a file beside it lies outside the
// program folder), with a few small files for scripts to work on.
class ScriptRun : public ::testing::Test {
  protected:
    static constexpr const char* kTarget = "0123456789";  // t.bin
    static constexpr const char* kSource = "SRC";         // s.bin
    static constexpr const char* kOutside = "outside";    // ../outside.bin

    ScriptRun() : game_(scratch_ / "game"), folder_(game_) {
        writeFileBytes(path("t.bin"), kTarget);
        writeFileBytes(path("s.bin"), kSource);
        writeFileBytes(path("sub/s.bin"), "SUB");
        writeFileBytes(scratch_ / "outside.bin", kOutside);
    }

    std::filesystem::path path(const std::string& relative) const { return game_ / relative; }
    std::string bytes(const std::string& relative) const { return readFileBytes(path(relative)); }
    std::filesystem::path scriptPath() const { return path("CustomSoundtracks/test.tracks"); }

    // Runs `script` (bytes as they stand in the file); returns the error's message, if any.
    std::optional<std::string> run(const std::string& script) {
        writeFileBytes(scriptPath(), script);
        try {
            RunSoundtrackScript(folder_, scriptPath());
        } catch (const Error& error) {
            return std::string(error.what());
        }
        return std::nullopt;
    }

    // The open error's text up to the system's reason, for a file field of a script.
    std::string openErrorPrefix(const std::string& field) const {
        return "Cannot open file \"" + platform::pathToUtf8(folder_.joinScriptField(field)) + "\". ";
    }

    ScratchFolder scratch_;
    std::filesystem::path game_;
    ProgramFolder folder_;
};

}  // namespace stm::testing

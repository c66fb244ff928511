#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace stm {

// The folder every file of the program lives under: normally the running executable's folder,
// which sits in the game's data folder. Held as text with its trailing separator.
class ProgramFolder {
  public:
    // The folder of the running executable, asked of the system at its full length.
    static ProgramFolder ofRunningExecutable();

    // Any folder (the command-line tool's --game-dir, a test's scratch folder); a missing
    // trailing separator is added.
    explicit ProgramFolder(const std::filesystem::path& folder);

    // UTF-8 text with the trailing separator.
    const std::string& text() const { return text_; }

    // The folder followed by one of the program's relative names ("\resources.assets",
    // "\CustomSoundtracks\"): "\" and "/" both separate folders, and a run of separators counts
    // as one, as the Windows file system takes it. A trailing separator is kept.
    std::filesystem::path join(std::string_view relativeName) const;

    // The folder followed by "\" and a file field of a soundtrack script.
    std::filesystem::path joinScriptField(std::string_view field) const;

  private:
    std::string text_;
};

}  // namespace stm

/*
 * Keeps a folder as UTF-8 text that ends in a separator, and builds paths under it by appending
 * relative names, folding each run of separators into one native separator.
 */
#include "shell/ProgramFolder.h"

#include "platform/FileSystem.h"
#include "platform/PathText.h"

namespace stm {

ProgramFolder ProgramFolder::ofRunningExecutable() {
    return ProgramFolder(platform::executablePath().parent_path());
}

ProgramFolder::ProgramFolder(const std::filesystem::path& folder) : text_(platform::pathToUtf8(folder)) {
    // An empty folder becomes just the separator, so text_ is never empty.
    if (text_.empty() || !platform::isSeparator(text_.back())) {
        text_.push_back(platform::nativeSeparator());
    }
}

std::filesystem::path ProgramFolder::join(std::string_view relativeName) const {
    std::string joined = text_;
    for (const char c : relativeName) {
        if (!platform::isSeparator(c)) {
            joined.push_back(c);
        } else if (!platform::isSeparator(joined.back())) {
            joined.push_back(platform::nativeSeparator());
        }
    }
    return platform::pathFromUtf8(joined);
}

std::filesystem::path ProgramFolder::joinScriptField(std::string_view field) const {
    // The added "\" merges with the folder's own separator, so "music.txt" and "\music.txt" give
    // the same path.
    return join("\\" + std::string(field));
}

}  // namespace stm

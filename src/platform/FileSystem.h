#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace stm::platform {

// The folder of the running executable as the system reports it, at its full length.
std::filesystem::path executablePath();

bool fileExists(const std::filesystem::path& path);     // a file or a folder
bool isRegularFile(const std::filesystem::path& path);  // a file, not a folder
std::optional<std::uint64_t> fileSize(const std::filesystem::path& path);

// Copies `from` over `to`, replacing it, with the system's fast copy. Throws stm::Error with the
// system's reason on failure; a failed copy may leave `to` partly written (see replaceByCopy).
void copyFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Replaces `to` with a copy of `from` so that `to` is either the old file or the whole copy:
// the copy goes to a temporary file beside `to` and is renamed over it when complete.
// `expectedSize`, when given, must be the copied length, or nothing is replaced. Throws stm::Error.
void replaceByCopy(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::optional<std::uint64_t> expectedSize = std::nullopt);

// A file name beside `target` that no other file has, for writing a replacement of `target`.
std::filesystem::path temporarySibling(const std::filesystem::path& target);

// Renames `from` over `to`, replacing `to` in one step. Throws stm::Error.
void renameReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes a file; returns whether it is gone. Never throws.
bool removeFile(const std::filesystem::path& path) noexcept;

// Creates a folder and its missing parents. Throws stm::Error when the folder does not exist after.
void createFolders(const std::filesystem::path& path);

struct FolderEntry {
    std::string name;  // as the file system reports it, UTF-8
    bool isFolder = false;
};

// The entries of `folder` whose names match `pattern` ("*" and "?" wildcards) the way the
// system's own file search matches them (Windows: FindFirstFileW; elsewhere without regard to
// letter case, as on the game's home system), in the file system's order, hidden, system and
// read-only entries included. A missing or unreadable folder gives no entries.
std::vector<FolderEntry> findEntries(const std::filesystem::path& folder, const std::string& pattern);

// The system's text for its last error (errno, or GetLastError on Windows), without a line end.
std::string lastSystemErrorText();
std::string systemErrorText(int code);

}  // namespace stm::platform

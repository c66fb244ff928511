/*
 * POSIX versions of the file-system functions over stat, rename, unlink and directory reads; the
 * queries answer a failed stat as "not there" rather than throwing.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Error.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/FileSystemDetail.h"
#include "platform/PathText.h"
#include "platform/Wildcard.h"

namespace stm::platform {

std::filesystem::path executablePath() {
    std::error_code error;
    // /proc/self/exe links to the running executable; where /proc is absent the read fails and
    // this throws.
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        throw Error("Cannot find the program's own file. " + error.message());
    }
    return path;
}

bool fileExists(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

bool isRegularFile(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::optional<std::uint64_t> fileSize(const std::filesystem::path& path) {
    struct stat status {};
    // A folder gives nullopt just as a missing path does.
    if (::stat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

void copyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    detail::copyThroughFiles(from, to);  // copyBytes already uses the kernel's copy here
}

void renameReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    // rename swaps the name in one step; across file systems it fails with EXDEV and this throws.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        throw Error("Cannot replace \"" + pathToUtf8(to) + "\". " + lastSystemErrorText());
    }
}

bool removeFile(const std::filesystem::path& path) noexcept {
    // A file already missing counts as removed; errno is consulted only after unlink has failed.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

void createFolders(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // Success is judged by a folder being there afterwards, whatever the call reported; without a
    // reported error the ENOTDIR text serves as the reason.
    if (!std::filesystem::is_directory(path)) {
        throw Error("Cannot create folder \"" + pathToUtf8(path) + "\". " +
                    (error ? error.message() : systemErrorText(ENOTDIR)));
    }
}

std::vector<FolderEntry> findEntries(const std::filesystem::path& folder, const std::string& pattern) {
    std::vector<FolderEntry> entries;
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) {
        return entries;
    }
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || !wildcardMatches(pattern, name)) {
            continue;
        }
        bool isFolder = entry->d_type == DT_DIR;
        // Some file systems leave d_type unknown, and a link reports itself; fstatat follows
        // links, so a link to a folder counts as a folder and a broken link as not a folder.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat status {};
            isFolder =
                ::fstatat(::dirfd(directory), entry->d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
        }
        entries.push_back({name, isFolder});
    }
    ::closedir(directory);
    return entries;
}

std::string systemErrorText(int code) {
    return std::strerror(code);
}

std::string lastSystemErrorText() {
    return systemErrorText(errno);
}

}  // namespace stm::platform

namespace stm::platform::detail {

unsigned long currentProcessId() {
    return static_cast<unsigned long>(::getpid());
}

// A rename would replace a file that another open holds behind its back: hold the target across
// the rename instead, so that such a target is refused.
std::optional<File> holdTargetForReplace(const std::filesystem::path& target) {
    if (!fileExists(target)) {
        return std::nullopt;
    }
    // Read mode takes an exclusive lock, so a target held by another open throws here; a missing
    // target needs no hold.
    return File::open(target, OpenMode::Read);
}

}  // namespace stm::platform::detail

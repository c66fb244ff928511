#include <windows.h>

#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/FileSystemDetail.h"
#include "platform/IoFaults.h"
#include "platform/PathText.h"

namespace stm::platform {

namespace {

std::string utf8FromWide(const wchar_t* text, int length) {
    if (length == 0) {
        return {};
    }
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), bytes, nullptr, nullptr);
    return out;
}

bool isFolder(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

std::filesystem::path executablePath() {
    // The buffer grows until the whole path fits: a path may be longer than MAX_PATH.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            throw Error("Cannot find the program's own file. " + lastSystemErrorText());
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return std::filesystem::path(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool fileExists(const std::filesystem::path& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool isRegularFile(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<std::uint64_t> fileSize(const std::filesystem::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

void copyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (io_faults::active()) {
        detail::copyThroughFiles(from, to);
        return;
    }
    if (!::CopyFileW(from.c_str(), to.c_str(), FALSE)) {
        const DWORD code = ::GetLastError();
        // Name the file at fault as an open names it: the source when it cannot be read,
        // otherwise the target.
        File::open(from, OpenMode::ReadShared);
        throw Error("Cannot open file \"" + pathToUtf8(to) + "\". " +
                    systemErrorText(static_cast<int>(code)));
    }
}

void renameReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        throw Error("Cannot replace \"" + pathToUtf8(to) + "\". " + lastSystemErrorText());
    }
}

bool removeFile(const std::filesystem::path& path) noexcept {
    if (::DeleteFileW(path.c_str())) {
        return true;
    }
    const DWORD code = ::GetLastError();
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

void createFolders(const std::filesystem::path& path) {
    // The missing folders from the outermost in; a trailing separator names the same folder.
    std::vector<std::filesystem::path> missing;
    for (auto folder = path.has_filename() ? path : path.parent_path();
         !folder.empty() && !fileExists(folder);) {
        missing.push_back(folder);
        const auto parent = folder.parent_path();
        if (parent == folder) {
            break;
        }
        folder = parent;
    }
    DWORD failure = ERROR_SUCCESS;
    for (auto it = missing.rbegin(); it != missing.rend() && failure == ERROR_SUCCESS; ++it) {
        if (!::CreateDirectoryW(it->c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
            failure = ::GetLastError();
        }
    }
    if (!isFolder(path)) {
        throw Error("Cannot create folder \"" + pathToUtf8(path) + "\". " +
                    systemErrorText(static_cast<int>(failure != ERROR_SUCCESS ? failure : ERROR_DIRECTORY)));
    }
}

std::vector<FolderEntry> findEntries(const std::filesystem::path& folder, const std::string& pattern) {
    // The system matches the pattern (without regard to case, and against short names too),
    // and lists hidden and system entries as well, since no attribute filter is asked for.
    std::wstring query = folder.wstring();
    if (!query.empty() && query.back() != L'\\' && query.back() != L'/') {
        query.push_back(L'\\');
    }
    query += pathFromUtf8(pattern).wstring();

    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(query.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return entries;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") {
            continue;
        }
        entries.push_back({utf8FromWide(name.data(), static_cast<int>(name.size())),
                           (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return entries;
}

std::string systemErrorText(int code) {
    wchar_t buffer[1024];
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                         static_cast<DWORD>(code), 0, buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
    if (length == 0) {
        return "System error " + std::to_string(static_cast<unsigned long>(code));
    }
    // The system's text ends with a line end and, mostly, a ".": both go, since the messages
    // that carry the reason add their own "." (as the error report does), as on other systems.
    std::wstring text(buffer, length);
    while (!text.empty() &&
           (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' || text.back() == L'.')) {
        text.pop_back();
    }
    return utf8FromWide(text.data(), static_cast<int>(text.size()));
}

std::string lastSystemErrorText() {
    return systemErrorText(static_cast<int>(::GetLastError()));
}

}  // namespace stm::platform

namespace stm::platform {

namespace detail {

unsigned long currentProcessId() {
    return static_cast<unsigned long>(::GetCurrentProcessId());
}

// The system refuses to rename over a file that is open, ours included, so a target that another
// open holds is refused up front with the open's message, and released before the rename.
std::optional<File> holdTargetForReplace(const std::filesystem::path& target) {
    if (fileExists(target)) {
        File::open(target, OpenMode::Read).close();
    }
    return std::nullopt;
}

}  // namespace detail

}  // namespace stm::platform

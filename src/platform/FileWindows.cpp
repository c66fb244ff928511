#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/Error.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/IoFaults.h"
#include "platform/PathText.h"

namespace stm::platform {

namespace {

[[noreturn]] void throwOpenError(const std::filesystem::path& path, const std::string& reason) {
    throw Error("Cannot open file \"" + pathToUtf8(path) + "\". " + reason);
}

struct OpenFlags {
    DWORD access;
    DWORD sharing;
    DWORD disposition;
};

// No sharing at all, but for the script, which other readers may read while it runs: so a
// file that another open holds cannot be opened, the way the system itself refuses it.
OpenFlags flagsFor(OpenMode mode) {
    switch (mode) {
        case OpenMode::Read:
            return {GENERIC_READ, 0, OPEN_EXISTING};
        case OpenMode::ReadShared:
            return {GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING};
        case OpenMode::WriteExisting:
            return {GENERIC_WRITE, 0, OPEN_EXISTING};
        case OpenMode::ReadWriteExisting:
            return {GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING};
        case OpenMode::Create:
            return {GENERIC_WRITE, 0, CREATE_ALWAYS};
    }
    return {GENERIC_READ, 0, OPEN_EXISTING};
}

HANDLE win(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// ReadFile and WriteFile take at most a DWORD of bytes a call.
constexpr std::size_t kLargestTransfer = 1U << 30;

}  // namespace

File File::open(const std::filesystem::path& path, OpenMode mode) {
    const OpenFlags flags = flagsFor(mode);
    // A folder cannot be opened without FILE_FLAG_BACKUP_SEMANTICS, so it fails here as it should.
    const HANDLE handle = ::CreateFileW(path.c_str(), flags.access, flags.sharing, nullptr, flags.disposition,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throwOpenError(path, lastSystemErrorText());
    }
    return File(path, reinterpret_cast<std::intptr_t>(handle));
}

void File::close() {
    if (handle_ != -1) {
        ::CloseHandle(win(handle_));
        handle_ = -1;
    }
}

std::size_t File::read(void* buffer, std::size_t count) {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const auto want = static_cast<DWORD>(std::min(count - done, kLargestTransfer));
        DWORD got = 0;
        if (!::ReadFile(win(handle_), bytes + done, want, &got, nullptr) || !io_faults::admitRead(got)) {
            throw Error("Stream read error");
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    return done;
}

std::size_t File::write(const void* buffer, std::size_t count) {
    const auto* bytes = static_cast<const char*>(buffer);
    const std::size_t admitted = io_faults::admitWrite(count);
    std::size_t done = 0;
    while (done < admitted) {
        const auto want = static_cast<DWORD>(std::min(admitted - done, kLargestTransfer));
        DWORD put = 0;
        if (!::WriteFile(win(handle_), bytes + done, want, &put, nullptr) || put == 0) {
            break;  // a full disk or an I/O error: the caller sees the short count
        }
        done += put;
    }
    return done;
}

void File::seek(std::uint64_t position) {
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(position);
    if (!::SetFilePointerEx(win(handle_), to, nullptr, FILE_BEGIN)) {
        throw Error("Stream seek error: " + lastSystemErrorText());
    }
}

std::uint64_t File::position() const {
    LARGE_INTEGER at{};
    if (!::SetFilePointerEx(win(handle_), LARGE_INTEGER{}, &at, FILE_CURRENT)) {
        throw Error("Stream seek error: " + lastSystemErrorText());
    }
    return static_cast<std::uint64_t>(at.QuadPart);
}

std::uint64_t File::size() const {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(win(handle_), &size)) {
        throw Error("Cannot read the size of \"" + pathToUtf8(path_) + "\". " + lastSystemErrorText());
    }
    return static_cast<std::uint64_t>(size.QuadPart);
}

void File::truncate(std::uint64_t length) {
    // The end of the file is set at the file pointer; the caller's position is kept, as
    // ftruncate keeps it.
    const std::uint64_t at = position();
    seek(length);
    const bool done = ::SetEndOfFile(win(handle_)) != 0;
    seek(at);
    if (!done) {
        throw Error("Stream write error");
    }
}

void File::flushToDisk() {
    if (!::FlushFileBuffers(win(handle_))) {
        throw Error("Stream write error");
    }
}

namespace {

// Opens `path` again for reading and writing, exclusively, at `position`; -1 when it cannot.
std::intptr_t reopen(const std::filesystem::path& path, std::uint64_t position) {
    const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return -1;
    }
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(position);
    ::SetFilePointerEx(handle, to, nullptr, FILE_BEGIN);
    return reinterpret_cast<std::intptr_t>(handle);
}

}  // namespace

void File::replaceWith(File& replacement) {
    // Windows renames over no file that is open, not even by this process, and an exclusive
    // open cannot be handed over: both files are let go for the moment of the rename and
    // opened again at once, for reading and writing, at the positions they had.
    replacement.flushToDisk();
    const std::uint64_t replacementAt = replacement.position();
    const std::uint64_t at = position();
    ::CloseHandle(win(replacement.handle_));
    replacement.handle_ = -1;
    ::CloseHandle(win(handle_));
    handle_ = -1;
    if (!::MoveFileExW(replacement.path_.c_str(), path_.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const std::string reason = lastSystemErrorText();
        handle_ = reopen(path_, at);
        replacement.handle_ = reopen(replacement.path_, replacementAt);
        throw Error("Cannot replace \"" + pathToUtf8(path_) + "\". " + reason);
    }
    handle_ = reopen(path_, replacementAt);
    if (handle_ == -1) {
        throw Error("Cannot open file \"" + pathToUtf8(path_) + "\". " + lastSystemErrorText());
    }
}

}  // namespace stm::platform

namespace stm::platform {

namespace {

constexpr std::size_t kCopyBlock = 1 << 20;
constexpr std::size_t kPage = 4096;

bool allZero(const char* bytes, std::size_t length) {
    return std::all_of(bytes, bytes + length, [](char c) { return c == 0; });
}

// Writes `length` bytes to `to`, skipping runs of whole zero pages instead of writing them where
// nothing of `to` lies at or after its position: the file system fills such a gap with zeros.
// `pastEnd` tells whether `to`'s position already lies beyond its end.
void writeLeavingHoles(File& to, const char* bytes, std::size_t length, bool& pastEnd) {
    std::size_t at = 0;
    while (at < length) {
        const bool zero = allZero(bytes + at, std::min(kPage, length - at));
        std::size_t end = std::min(at + kPage, length);
        while (end < length && allZero(bytes + end, std::min(kPage, length - end)) == zero) {
            end = std::min(end + kPage, length);
        }
        if (zero && (pastEnd || to.position() >= to.size())) {
            to.seek(to.position() + (end - at));
            pastEnd = true;
        } else {
            to.writeAll(bytes + at, end - at);
            pastEnd = false;
        }
        at = end;
    }
}

}  // namespace

std::uint64_t copyBytes(File& from, File& to, std::uint64_t count) {
    // Windows has no portable way to find the holes of a file, so zeros that would extend the
    // destination are skipped instead of written: a sparse source (the game folders of the tests)
    // stays sparse, and a copy writes only the pages that hold data.
    // With a fault set up every byte goes through read and write, which the test seam counts.
    const bool mayLeaveHoles = !io_faults::active();
    std::vector<char> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(count, kCopyBlock)));
    std::uint64_t done = 0;
    bool pastEnd = false;
    while (done < count) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(count - done, buffer.size()));
        const std::size_t got = from.read(buffer.data(), want);
        if (got == 0) {
            break;
        }
        if (mayLeaveHoles) {
            writeLeavingHoles(to, buffer.data(), got, pastEnd);
        } else {
            to.writeAll(buffer.data(), got);
        }
        done += got;
    }
    // Zeros skipped at the end leave the destination short: give it its length.
    if (pastEnd && to.position() > to.size()) {
        to.truncate(to.position());
    }
    return done;
}

}  // namespace stm::platform

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/Error.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/IoFaults.h"
#include "platform/PathText.h"

namespace stm::platform {

namespace {

// The reason shown when another open holds the file; the system's own text ("Resource
// temporarily unavailable") would not tell the user what is wrong.
constexpr const char* kHeldByAnotherOpen =
    "The process cannot access the file because it is being used by another process";

[[noreturn]] void throwOpenError(const std::filesystem::path& path, const std::string& reason) {
    throw Error("Cannot open file \"" + pathToUtf8(path) + "\". " + reason);
}

int flagsFor(OpenMode mode) {
    switch (mode) {
        case OpenMode::Read:
        case OpenMode::ReadShared:
            return O_RDONLY;
        case OpenMode::WriteExisting:
            return O_WRONLY;
        case OpenMode::ReadWriteExisting:
            return O_RDWR;
        case OpenMode::Create:
            return O_WRONLY | O_CREAT;
    }
    return O_RDONLY;
}

int fd(std::intptr_t handle) {
    return static_cast<int>(handle);
}

}  // namespace

File File::open(const std::filesystem::path& path, OpenMode mode) {
    const int descriptor = ::open(path.c_str(), flagsFor(mode) | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        throwOpenError(path, lastSystemErrorText());
    }
    File file(path, descriptor);  // closes the descriptor on every error below

    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        throwOpenError(path, lastSystemErrorText());
    }
    if (S_ISDIR(status.st_mode)) {
        throwOpenError(path, systemErrorText(EISDIR));
    }
    const int lock = mode == OpenMode::ReadShared ? LOCK_SH : LOCK_EX;
    if (::flock(descriptor, lock | LOCK_NB) != 0) {
        throwOpenError(path, errno == EWOULDBLOCK ? std::string(kHeldByAnotherOpen) : lastSystemErrorText());
    }
    // Emptied only once the file is ours, so that a file held elsewhere keeps its content.
    if (mode == OpenMode::Create && ::ftruncate(descriptor, 0) != 0) {
        throwOpenError(path, lastSystemErrorText());
    }
    return file;
}

void File::close() {
    if (handle_ >= 0) {
        ::close(fd(handle_));  // closing also releases the lock
        handle_ = -1;
    }
}

std::size_t File::read(void* buffer, std::size_t count) {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(fd(handle_), bytes + done, count - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 || !io_faults::admitRead(static_cast<std::size_t>(got))) {
            throw Error("Stream read error");
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::size_t File::write(const void* buffer, std::size_t count) {
    const auto* bytes = static_cast<const char*>(buffer);
    const std::size_t admitted = io_faults::admitWrite(count);
    std::size_t done = 0;
    while (done < admitted) {
        const ssize_t put = ::write(fd(handle_), bytes + done, admitted - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            break;  // a full disk or an I/O error: the caller sees the short count
        }
        done += static_cast<std::size_t>(put);
    }
    return done;
}

void File::seek(std::uint64_t position) {
    if (::lseek(fd(handle_), static_cast<off_t>(position), SEEK_SET) < 0) {
        throw Error("Stream seek error: " + lastSystemErrorText());
    }
}

std::uint64_t File::position() const {
    const off_t at = ::lseek(fd(handle_), 0, SEEK_CUR);
    if (at < 0) {
        throw Error("Stream seek error: " + lastSystemErrorText());
    }
    return static_cast<std::uint64_t>(at);
}

std::uint64_t File::size() const {
    struct stat status {};
    if (::fstat(fd(handle_), &status) != 0) {
        throw Error("Cannot read the size of \"" + pathToUtf8(path_) + "\". " + lastSystemErrorText());
    }
    return static_cast<std::uint64_t>(status.st_size);
}

void File::truncate(std::uint64_t length) {
    if (::ftruncate(fd(handle_), static_cast<off_t>(length)) != 0) {
        throw Error("Stream write error");
    }
}

void File::flushToDisk() {
    if (::fsync(fd(handle_)) != 0) {
        throw Error("Stream write error");
    }
}

void File::replaceWith(File& replacement) {
    struct stat status {};
    if (::fstat(fd(handle_), &status) != 0 ||
        ::fchmod(fd(replacement.handle_), status.st_mode & 07777) != 0) {
        throw Error("Cannot replace \"" + pathToUtf8(path_) + "\". " + lastSystemErrorText());
    }
    replacement.flushToDisk();
    // The replacement's lock travels with its descriptor, so the path stays held across the rename.
    renameReplacing(replacement.path_, path_);
    ::close(fd(handle_));
    handle_ = replacement.handle_;
    replacement.handle_ = -1;
}

}  // namespace stm::platform

namespace stm::platform {

namespace {

constexpr std::size_t kCopyBlock = 1 << 20;

// The plain way: through the File's own read and write, which the test seam sees.
std::uint64_t copyByBuffer(File& from, File& to, std::uint64_t count) {
    std::vector<char> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(count, kCopyBlock)));
    std::uint64_t done = 0;
    while (done < count) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(count - done, buffer.size()));
        const std::size_t got = from.read(buffer.data(), want);
        if (got == 0) {
            break;
        }
        to.writeAll(buffer.data(), got);
        done += got;
    }
    return done;
}

// copy_file_range moves the bytes inside the kernel (or shares blocks on file systems that can).
// Returns false when the kernel cannot do it for these files, before anything was copied.
bool copyInKernel(int in, int out, std::uint64_t count, std::uint64_t& copied) {
    while (copied < count) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(count - copied, 1ULL << 30));
        const ssize_t moved = ::copy_file_range(in, nullptr, out, nullptr, want, 0);
        if (moved < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (copied == 0 &&
                (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                return false;
            }
            throw Error("Stream write error");
        }
        if (moved == 0) {
            break;
        }
        copied += static_cast<std::uint64_t>(moved);
    }
    return true;
}

}  // namespace

std::uint64_t copyBytes(File& from, File& to, std::uint64_t count) {
    if (io_faults::active()) {
        return copyByBuffer(from, to, count);
    }
    const int in = fd(from.nativeHandle());
    const int out = fd(to.nativeHandle());
    const std::uint64_t start = from.position();
    const std::uint64_t sourceSize = from.size();
    const std::uint64_t end = std::min(sourceSize, start + count);

    std::uint64_t at = start;
    while (at < end) {
        // Skip a hole of the source by moving the destination on, when nothing is there yet.
        off_t data = ::lseek(in, static_cast<off_t>(at), SEEK_DATA);
        if (data < 0 && errno == ENXIO) {
            data = static_cast<off_t>(end);  // only a hole up to the end
        }
        if (data >= 0 && static_cast<std::uint64_t>(data) > at && to.position() >= to.size()) {
            const std::uint64_t holeEnd = std::min<std::uint64_t>(static_cast<std::uint64_t>(data), end);
            to.seek(to.position() + (holeEnd - at));
            at = holeEnd;
            continue;
        }
        off_t hole = ::lseek(in, static_cast<off_t>(at), SEEK_HOLE);
        std::uint64_t segmentEnd = hole > static_cast<off_t>(at) ? static_cast<std::uint64_t>(hole) : end;
        segmentEnd = std::min(segmentEnd, end);
        from.seek(at);
        std::uint64_t copied = 0;
        if (!copyInKernel(in, out, segmentEnd - at, copied)) {
            copied = copyByBuffer(from, to, segmentEnd - at);
        }
        if (copied == 0) {
            break;
        }
        at += copied;
        from.seek(at);
    }
    // A hole at the end of the source leaves the destination short: give it its length.
    if (to.position() > to.size()) {
        to.truncate(to.position());
    }
    from.seek(at);
    return at - start;
}

}  // namespace stm::platform

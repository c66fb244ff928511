/*
 * The system-independent part of File: a move hands the handle over and leaves -1 behind, so just
 * the destination closes it, and readExact and writeAll turn a short count into an Error.
 */
#include "platform/File.h"

#include "platform/Error.h"

namespace stm::platform {

File::File(std::filesystem::path path, std::intptr_t handle) : path_(std::move(path)), handle_(handle) {}

File::File(File&& other) noexcept : path_(std::move(other.path_)), handle_(other.handle_) {
    other.handle_ = -1;
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        // Releases this File's own handle first; otherwise overwriting handle_ would leak it.
        close();
        path_ = std::move(other.path_);
        handle_ = other.handle_;
        other.handle_ = -1;
    }
    return *this;
}

File::~File() {
    close();
}

bool File::isOpen() const {
    return handle_ != -1;
}

void File::readExact(void* buffer, std::size_t count) {
    if (read(buffer, count) != count) {
        throw Error("Stream read error");
    }
}

void File::writeAll(const void* buffer, std::size_t count) {
    if (write(buffer, count) != count) {
        throw Error("Stream write error");
    }
}

}  // namespace stm::platform

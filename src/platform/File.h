#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace stm::platform {

// How a file is opened. Every mode holds the file exclusively, so that a file that another open
// (in this process or another program) holds cannot be opened, except ReadShared, which lets
// other readers in but no writer (the script being run is held that way).
enum class OpenMode {
    Read,               // existing file, read only
    ReadShared,         // existing file, read only, other readers allowed
    WriteExisting,      // existing file, write only, not emptied
    ReadWriteExisting,  // existing file, read and write, not emptied
    Create,             // new or emptied file, write only
};

// A file stream with an exclusive hold on the file. Opening throws stm::Error with the text
// `Cannot open file "<full path>". <system reason>`; read and write failures throw too.
class File {
  public:
    static File open(const std::filesystem::path& path, OpenMode mode);

    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    // Reads up to `count` bytes at the current position; fewer only at the end of the file.
    std::size_t read(void* buffer, std::size_t count);
    // Reads exactly `count` bytes or throws (a file that ends early is an error here).
    void readExact(void* buffer, std::size_t count);
    // Writes up to `count` bytes and returns how many were written (fewer on a full disk).
    std::size_t write(const void* buffer, std::size_t count);
    // Writes all `count` bytes or throws "Stream write error".
    void writeAll(const void* buffer, std::size_t count);

    void seek(std::uint64_t position);
    std::uint64_t position() const;
    std::uint64_t size() const;
    void truncate(std::uint64_t length);
    // Pushes the written bytes to the disk, for files that are renamed into place afterwards.
    void flushToDisk();
    // Releases the file. Safe to call twice; the destructor calls it too.
    void close();

    // Puts the content of `replacement` (a file written beside this one, e.g. at a
    // temporarySibling) in place of this file's content in one step: readers of the path see
    // either the old content or the whole new one, and the exclusive hold on the path is never
    // let go. Afterwards this File is the replacement's open file (its handle, mode and
    // position) under this File's path, and `replacement` is closed. The replacement takes this
    // file's permissions. Throws stm::Error, leaving both files as they were.
    void replaceWith(File& replacement);

    bool isOpen() const;
    const std::filesystem::path& path() const { return path_; }
    std::intptr_t nativeHandle() const { return handle_; }

  private:
    File(std::filesystem::path path, std::intptr_t handle);

    std::filesystem::path path_;
    std::intptr_t handle_ = -1;  // a file descriptor, or a Windows HANDLE
};

// Copies up to `count` bytes from `from`'s position to `to`'s position and advances both, with
// the system's fast copy in large blocks. Where `to` is written past its end, holes of a sparse
// `from` stay holes. Returns the bytes copied (fewer only when `from` ends); throws
// "Stream write error" when the destination takes fewer bytes than it was given.
std::uint64_t copyBytes(File& from, File& to, std::uint64_t count);

}  // namespace stm::platform

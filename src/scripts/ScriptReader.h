#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/File.h"

namespace stm {

// Reads a soundtrack script line by line. The script is held for the whole run so that nothing
// writes it meanwhile; other readers may open it.
//
// Line rules: a line ends at LF; every CR is dropped (before LF it is part of the line end); the
// end of the file ends the last line, and a file that ends with a line end has no empty line
// after it. A byte 26 (Ctrl-Z) where a line would start ends the script; inside a line it ends the
// line's text and the rest up to LF is skipped. Each line is decoded from the ANSI code page and
// holds its text only up to its first NUL.
class ScriptReader {
  public:
    // Opens the script for reading, other readers allowed. Throws stm::Error when it cannot.
    static ScriptReader open(const std::filesystem::path& path);

    // The next line as UTF-8, or nothing when the script has ended.
    std::optional<std::string> nextLine();

    void close() { file_.close(); }

  private:
    explicit ScriptReader(platform::File file);
    // The next byte, or -1 at the end of the file.
    int nextByte();

    platform::File file_;
    std::vector<char> buffer_;
    std::size_t next_ = 0;
    std::size_t filled_ = 0;
    bool ended_ = false;
};

}  // namespace stm

/*
 * Splits a script file into decoded lines. nextLine pulls bytes through nextByte, which refills a
 * 64 KiB buffer from the file whenever it is used up, then applies the line-end and Ctrl-Z rules
 * and decodes the line from the ANSI code page. Once the end of the file or a leading Ctrl-Z is
 * met, ended_ stays set and every later call returns nothing.
 */
#include "scripts/ScriptReader.h"

#include <utility>

#include "platform/TextCodePage.h"

namespace stm {

namespace {
constexpr std::size_t kReadBlock = 64 * 1024;
constexpr int kLineFeed = '\n';
constexpr int kCarriageReturn = '\r';
constexpr int kEndOfText = 26;  // Ctrl-Z
}  // namespace

ScriptReader ScriptReader::open(const std::filesystem::path& path) {
    return ScriptReader(platform::File::open(path, platform::OpenMode::ReadShared));
}

ScriptReader::ScriptReader(platform::File file) : file_(std::move(file)), buffer_(kReadBlock) {}

int ScriptReader::nextByte() {
    if (next_ == filled_) {
        // A read of 0 bytes counts as the end of the file; filled_ and next_ both stay 0, so a
        // later call reads again.
        filled_ = file_.read(buffer_.data(), buffer_.size());
        next_ = 0;
        if (filled_ == 0) {
            return -1;
        }
    }
    // Returned as 0 to 255, so no byte value can be mistaken for the -1 end marker.
    return static_cast<unsigned char>(buffer_[next_++]);
}

std::optional<std::string> ScriptReader::nextLine() {
    if (ended_) {
        return std::nullopt;
    }
    int byte = nextByte();
    if (byte < 0 || byte == kEndOfText) {
        ended_ = true;
        return std::nullopt;
    }
    std::string raw;
    bool skippingRest = false;
    for (; byte >= 0 && byte != kLineFeed; byte = nextByte()) {
        if (skippingRest || byte == kCarriageReturn) {
            continue;
        }
        if (byte == kEndOfText) {
            skippingRest = true;
            continue;
        }
        raw.push_back(static_cast<char>(byte));
    }
    // The text is cut at its first NUL: "ab\0cd" becomes "ab".
    if (const auto nul = raw.find('\0'); nul != std::string::npos) {
        raw.resize(nul);
    }
    return platform::ansiToUtf8(raw);
}

}  // namespace stm

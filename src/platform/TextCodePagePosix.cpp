#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "platform/TextCodePage.h"

namespace stm::platform {

namespace {

constexpr const char* kAnsiCodePage = "WINDOWS-1252";

// Bytes that Windows-1252 leaves undefined; Windows maps each to the character of its own number.
bool isUndefinedInCodePage(unsigned char byte) {
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

class Converter {
  public:
    Converter(const char* to, const char* from) : handle_(::iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
        }
    }
    ~Converter() { ::iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; returns false at the first character it cannot convert,
    // leaving `in` at that character and the converted text appended to `out`.
    bool convert(std::string_view& in, std::string& out) {
        char buffer[256];
        while (!in.empty()) {
            char* inPtr = const_cast<char*>(in.data());
            std::size_t inLeft = in.size();
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = ::iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            in.remove_prefix(in.size() - inLeft);
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
                ::iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
                return false;
            }
        }
        return true;
    }

  private:
    iconv_t handle_;
};

// The length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

std::optional<std::string> encode(std::string_view utf8, bool lossy) {
    thread_local Converter converter(kAnsiCodePage, "UTF-8");
    std::string out;
    while (!converter.convert(utf8, out)) {
        const std::size_t length =
            std::min(utf8SequenceLength(static_cast<unsigned char>(utf8[0])), utf8.size());
        // U+0081 and its kind stand for the code page's undefined bytes (see ansiToUtf8).
        if (length == 2 && static_cast<unsigned char>(utf8[0]) == 0xC2 &&
            isUndefinedInCodePage(static_cast<unsigned char>(utf8[1]))) {
            out.push_back(utf8[1]);
        } else if (lossy) {
            out.push_back('?');
        } else {
            return std::nullopt;
        }
        utf8.remove_prefix(length);
    }
    return out;
}

}  // namespace

std::string ansiToUtf8(std::string_view ansi) {
    thread_local Converter converter("UTF-8", kAnsiCodePage);
    std::string out;
    while (!converter.convert(ansi, out)) {
        // Only an undefined byte stops the decoder: it becomes the character of its own number.
        out += latin1ToUtf8(ansi.substr(0, 1));
        ansi.remove_prefix(1);
    }
    return out;
}

std::optional<std::string> utf8ToAnsi(std::string_view utf8) {
    return encode(utf8, false);
}

std::string utf8ToAnsiLossy(std::string_view utf8) {
    return *encode(utf8, true);
}

}  // namespace stm::platform

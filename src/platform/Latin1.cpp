/*
 * Converts between Latin-1 bytes and UTF-8, where each byte value is the character of that number.
 */
#include "platform/TextCodePage.h"

namespace stm::platform {

std::string latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.push_back(c);
        } else {
            // Bytes 0x80 to 0xFF take two UTF-8 bytes: 0xE9 becomes 0xC3 0xA9, from 0xC0|3 and
            // 0x80|0x29.
            out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return out;
}

std::optional<std::string> utf8ToLatin1(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            out.push_back(utf8[i]);
        } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < utf8.size()) {
            // Only leads 0xC2 and 0xC3 reach here: their low two bits are the top of the byte, and
            // the next byte gives the rest.
            out.push_back(
                static_cast<char>(((byte & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F)));
        } else {
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace stm::platform

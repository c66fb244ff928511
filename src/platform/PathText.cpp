/*
 * Converts between UTF-8 strings and filesystem paths by copying the bytes through std::u8string,
 * which path reads and yields as UTF-8.
 */
#include "platform/PathText.h"

namespace stm::platform {

std::filesystem::path pathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string pathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

char nativeSeparator() {
    return static_cast<char>(std::filesystem::path::preferred_separator);
}

}  // namespace stm::platform

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace stm::platform {

// Paths inside the program are UTF-8 text; these convert to and from the system's path type.
std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string pathToUtf8(const std::filesystem::path& path);

// The system's folder separator ("\" on Windows, "/" elsewhere).
char nativeSeparator();
// Whether `c` separates folders in a name formed by the program: "\" and "/" on every system,
// since the program's relative names and scripts use "\".
constexpr bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

}  // namespace stm::platform

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace stm::platform {

// Scripts are text in the "ANSI code page": the system's own on Windows, Windows-1252 elsewhere
// so that scripts move between systems. Inside the program text is UTF-8.

// Decodes ANSI bytes to UTF-8. Every byte decodes (bytes the code page leaves undefined map to
// the character of the same number, as Windows does).
std::string ansiToUtf8(std::string_view ansi);

// Encodes UTF-8 to ANSI bytes; std::nullopt when a character has no byte in the code page.
std::optional<std::string> utf8ToAnsi(std::string_view utf8);

// Encodes UTF-8 to ANSI bytes, putting "?" for a character that has no byte, as the system does.
std::string utf8ToAnsiLossy(std::string_view utf8);

// Names read from the game's files take one character per byte, of the byte's value (Latin-1).
std::string latin1ToUtf8(std::string_view bytes);
// The reverse; std::nullopt for a character above 255.
std::optional<std::string> utf8ToLatin1(std::string_view utf8);

}  // namespace stm::platform

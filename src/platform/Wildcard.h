#pragma once

#include <string_view>

namespace stm::platform {

// Matches a file name against a pattern of "*" (any run) and "?" (any one character), without
// regard to the letter case of ASCII letters, as the game's home system matches file names.
bool wildcardMatches(std::string_view pattern, std::string_view name);

}  // namespace stm::platform

#pragma once

#include <cstdint>
#include <string_view>

namespace stm {

// Reads a number field of a soundtrack script (a position or a value) the way the platform's
// integer conversion reads text: optional leading spaces, an optional sign, then decimal digits
// in the signed 32-bit range, or a hexadecimal prefix ("$", "x", "X", "0x", "0X") and at most 8
// significant hexadecimal digits giving a 32-bit pattern ($FFFFFFFF is -1), and nothing after.
// Throws stm::Error "''<text>'' is not a valid integer value" for anything else.
std::int32_t ReadScriptInteger(std::string_view text);

}  // namespace stm

#pragma once

#include <string>
#include <string_view>

namespace stm {

// Flags of ReplaceAllOccurrences: bit 0 set replaces every occurrence, clear only the first.
inline constexpr unsigned kReplaceEveryOccurrence = 1;

// Replaces occurrences of `pattern` in the byte string `s` by `replacement`, from left to right
// without overlapping: the search goes on after each replaced occurrence and never looks into
// the replacement. An empty pattern never occurs; letter case matters.
std::string ReplaceAllOccurrences(std::string_view s, std::string_view pattern, std::string_view replacement,
                                  unsigned flags);

}  // namespace stm

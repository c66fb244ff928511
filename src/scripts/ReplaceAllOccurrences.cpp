/*
 * Rebuilds the string piece by piece: the text before each match, then the replacement, then
 * whatever remains.
 */
#include "scripts/ReplaceAllOccurrences.h"

namespace stm {

std::string ReplaceAllOccurrences(std::string_view s, std::string_view pattern, std::string_view replacement,
                                  unsigned flags) {
    std::string result;
    std::string_view rest = s;
    while (!rest.empty()) {
        // Without this, an empty pattern would match at 0 forever. Example: "aaaa" with "aa" and
        // "b" gives "bb", or "baa" with the flag clear.
        const std::size_t at = pattern.empty() ? std::string_view::npos : rest.find(pattern);
        if (at == std::string_view::npos) {
            break;
        }
        result.append(rest.substr(0, at));
        result.append(replacement);
        rest.remove_prefix(at + pattern.size());
        if ((flags & kReplaceEveryOccurrence) == 0) {
            break;
        }
    }
    result.append(rest);
    return result;
}

}  // namespace stm

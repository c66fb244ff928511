/*
 * Matches names against "*" and "?" patterns, folding only ASCII letters to lower case.
 */
#include "platform/Wildcard.h"

namespace stm::platform {

namespace {
char foldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

bool wildcardMatches(std::string_view pattern, std::string_view name) {
    // Greedy matching with one back-track point: the last "*" seen.
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || foldCase(pattern[p]) == foldCase(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            // A mismatch after a "*" retries with that star taking one more name character: "*b"
            // against "ab" fails 'b' against 'a', then matches from n=1.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of the name.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

}  // namespace stm::platform

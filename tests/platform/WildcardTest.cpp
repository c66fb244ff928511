/*
 * Checks wildcardMatches with a table of cases. '*' takes any run, including an empty one, and '?'
 * exactly one character. Letter case is ignored, and the pattern must cover the whole name.
 */
#include <gtest/gtest.h>

#include "platform/Wildcard.h"

namespace stm::platform {
namespace {

TEST(Wildcard, MatchesNamesWithoutRegardToLetterCase) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.tracks", "Night.tracks", true},
        {"*.tracks", "LOUD.TRACKS", true},
        {"*.tracks", "Mix.Final.tracks", true},
        {"*.tracks", ".tracks", true},
        {"*.tracks", "a.tracks.bak", false},
        {"*.tracks", "tracks", false},
        {"*.tracks", "x.track", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*", "", true},
        {"**x", "yyx", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wildcardMatches(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
    }
}

}  // namespace
}  // namespace stm::platform

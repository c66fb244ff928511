/*
 * Checks two shell text helpers. errorReportText adds a period only when the message's last
 * character sorts after ".", and applicationTitle takes the executable's file name up to its first
 * dot, keeping the first character and lower-casing the rest, so "SOUNDTRACK.EXE" gives
 * "Soundtrack" and ".hidden" gives an empty title.
 */
#include <gtest/gtest.h>

#include "shell/ErrorReport.h"

namespace stm {
namespace {

// ")" sorts before ".", so "(0)" gets no period; an empty message stays empty rather than becoming
// ".".
TEST(ErrorReportText, AppendsAPeriodOnlyAfterCharactersThatSortAfterIt) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"The specified file was not found", "The specified file was not found."},
        {"List index out of bounds (0)", "List index out of bounds (0)"},
        {"Stream write error.", "Stream write error."},
        {"value 12", "value 12."},
        {"Careful!", "Careful!"},         // "!" sorts before "."
        {"a/", "a/."},                    // "/" sorts right after "."
        {"Caf\xC3\xA9", "Caf\xC3\xA9."},  // a character beyond ASCII
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorReportText(c.message), c.shown) << c.message;
    }
}

TEST(ApplicationTitle, IsTheFileNameUpToItsFirstDotWithTheRestLowerCased) {
    const struct {
        std::filesystem::path executable;
        const char* title;
    } cases[] = {
        {"TrackTool.new.exe", "Tracktool"},
        {std::filesystem::path("games") / "x.y" / "SoundtrackManager", "Soundtrackmanager"},
        {"SOUNDTRACK.EXE", "Soundtrack"},
        {"a", "a"},
        {".hidden", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(applicationTitle(c.executable), c.title) << c.executable;
    }
}

}  // namespace
}  // namespace stm

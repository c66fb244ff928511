// Names that only this system allows or handles: a star or a line end in an audio file name, and
// a soundtrack named by spaces only, which Windows cannot make a folder of (a name's trailing
// spaces are dropped there), so that the save fails with an error.
#include "ComposerFixture.h"

namespace stm::testing {
namespace {

using SystemNames = ComposerTest;

TEST_F(SystemNames, RefusesAStarOrALineEndInAnAudioFileNameAndCreatesNothing) {
    for (const std::string file : {"a*b.ogg", "two\nlines.ogg", "car\rriage.ogg"}) {
        SCOPED_TRACE(file);
        LoadCleanTrackList(folder_, model_);
        assign(4, audioFile(file, "A"));
        save("Night");
        ASSERT_EQ(dialogs_.shown().size(), 1u);
        EXPECT_EQ(dialogs_.shown()[0].caption, "Invalid File Name");
        EXPECT_EQ(dialogs_.shown()[0].icon, platform::Icon::Warning);
        EXPECT_EQ(namesIn(soundtracks()), std::vector<std::string>{"backup"});
        EXPECT_EQ(catalogue_.items(), std::vector<std::string>{"stale"});
        dialogs_.forget();
    }
}

TEST_F(SystemNames, ASoundtrackNamedBySpacesGetsItsOwnFolder) {
    assign(7, audioFile("bell.ogg", "ding"));
    save("   ");
    EXPECT_EQ(readFileBytes(soundtrackPath("   .tracks")),
              game_.soundtrackScript("   ", {{7, "bell.ogg", ""}}));
    EXPECT_EQ(readFileBytes(soundtrackPath("   ") / "bell.ogg"), "ding");
    EXPECT_EQ(catalogue_.items(), std::vector<std::string>{"   "});
}

}  // namespace
}  // namespace stm::testing

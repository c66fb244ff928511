// Audio file names that this system allows but a script's file field cannot hold.
#include "ComposerFixture.h"

namespace stm::testing {
namespace {

using ScriptFileNames = ComposerTest;

TEST_F(ScriptFileNames, RefusesAStarOrALineEndInAnAudioFileNameAndCreatesNothing) {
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

}  // namespace
}  // namespace stm::testing

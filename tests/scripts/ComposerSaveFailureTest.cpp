// Saves that fail half-way: an error rather than the success message, and the soundtrack being
// saved over, the CustomSoundtracks folder and the catalogue as they were.
#include <cstdint>
#include <optional>

#include "ComposerFixture.h"
#include "platform/Error.h"
#include "platform/IoFaults.h"

namespace stm::testing {
namespace {

class FailedSave : public ComposerTest {
  protected:
    void SetUp() override {
        ComposerTest::SetUp();
        game_.writeSoundtrack("Night", {{1, "old.ogg", "OLD"}, {2, "keep.ogg", "KEEP"}});
        oldScript_ = readFileBytes(soundtrackPath("Night.tracks"));
        assign(5, audioFile("old.ogg", std::string(5000, 'n')));
        assign(6, audioFile("new.ogg", std::string(3000, 'w')));
        model_.Edit3 = "Night";
    }

    // Saves, expecting the error, and returns its message.
    std::string saveFails() {
        try {
            SaveSoundtrack(folder_, model_, catalogue_, dialogs_);
        } catch (const Error& error) {
            return error.what();
        }
        ADD_FAILURE() << "the save did not fail";
        return {};
    }

    void expectNothingChanged(const std::vector<std::string>& soundtrackFolder = {"Night", "Night.tracks",
                                                                                  "backup"}) {
        EXPECT_TRUE(dialogs_.shown().empty());
        EXPECT_EQ(readFileBytes(soundtrackPath("Night.tracks")), oldScript_);
        EXPECT_EQ(namesIn(soundtrackPath("Night")), (std::vector<std::string>{"keep.ogg", "old.ogg"}));
        EXPECT_EQ(readFileBytes(soundtrackPath("Night") / "old.ogg"), "OLD");
        EXPECT_EQ(namesIn(soundtracks()), soundtrackFolder);  // no partly written file left behind
        EXPECT_EQ(catalogue_.items(), std::vector<std::string>{"stale"});
        EXPECT_TRUE(catalogue_.hasSelection());
    }

    std::string oldScript_;
};

TEST_F(FailedSave, AFullDiskLeavesTheOldSoundtrack) {
    // Room for nothing, for part of the first copy, for both copies but not the script's lines.
    for (const std::uint64_t room : {0, 100, 8000, 8100}) {
        SCOPED_TRACE(room);
        {
            platform::ScopedIoFault fault({room, std::nullopt});
            saveFails();
        }
        expectNothingChanged();
    }
}

TEST_F(FailedSave, AnAudioFileGoneSinceItsAssignmentIsAnErrorThatNamesIt) {
    std::filesystem::remove(scratch_ / "music" / "new.ogg");
    EXPECT_NE(saveFails().find("new.ogg"), std::string::npos);
    expectNothingChanged();
}

TEST_F(FailedSave, AFolderThatCannotBeCreatedIsAnError) {
    writeFileBytes(soundtrackPath("Other"), "a file where the soundtrack's folder would go");
    model_.Edit3 = "Other";
    EXPECT_NE(saveFails().find("Other"), std::string::npos);
    expectNothingChanged({"Night", "Night.tracks", "Other", "backup"});
}

TEST_F(FailedSave, WithoutTheCustomSoundtracksFolderNothingIsCreated) {
    std::filesystem::remove_all(soundtracks());
    // The error names the script, not the temporary file it was being written to.
    EXPECT_NE(saveFails().find("Night.tracks\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(soundtracks()));
    EXPECT_TRUE(dialogs_.shown().empty());
    EXPECT_EQ(catalogue_.items(), std::vector<std::string>{"stale"});
}

}  // namespace
}  // namespace stm::testing

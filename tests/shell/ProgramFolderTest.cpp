/*
 * Checks ProgramFolder's text form and its joins. Its text ends in exactly one separator, join
 * splits a relative name on either separator and collapses runs of them, joinScriptField places
 * script fields below the folder, and ofRunningExecutable gives the folder holding the test
 * program. Expected paths are spelled with "/" and passed through native() before comparing.
 */
#include <gtest/gtest.h>

#include "gamedata/GameFiles.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"
#include "shell/ProgramFolder.h"

namespace stm {
namespace {

// Expected paths are written with "/" and compared in the system's own separators.
std::string native(std::string path) {
    for (auto& c : path) {
        if (c == '/') {
            c = platform::nativeSeparator();
        }
    }
    return path;
}

TEST(ProgramFolder, KeepsOneTrailingSeparator) {
    EXPECT_EQ(ProgramFolder(std::filesystem::path("game") / "Data").text(), native("game/Data/"));
    EXPECT_EQ(ProgramFolder(native("game/Data/")).text(), native("game/Data/"));
}

TEST(ProgramFolder, JoinsRelativeNamesWithEitherSeparatorAndDoubledOnesAsOne) {
    const ProgramFolder folder(std::filesystem::path("game") / "Data");
    const struct {
        std::string relative;
        std::string joined;
    } cases[] = {
        {std::string(game::names::ResourcesAssets), "game/Data/resources.assets"},
        {std::string(game::names::CleanResFileBackup),
         "game/Data/CustomSoundtracks/backup/clean_res_file.backup"},
        {std::string(game::names::CustomSoundtracks), "game/Data/CustomSoundtracks/"},
        {std::string(game::names::MusicLibrary),
         "game/Data/StreamingAssets/ContentPacks/velmorian_core/data/misc/music.mlib.bytes"},
        {"\\\\a\\\\\\b//c", "game/Data/a/b/c"},
        {"/mixed\\seps/x", "game/Data/mixed/seps/x"},
        {"plain", "game/Data/plain"},
    };
    // "\\\\a\\\\\\b//c" in the source is the text \\a\\\b//c; leading and repeated separators of
    // either kind collapse, giving game/Data/a/b/c.
    for (const auto& c : cases) {
        EXPECT_EQ(platform::pathToUtf8(folder.join(c.relative)), native(c.joined)) << c.relative;
    }
}

TEST(ProgramFolder, JoinsScriptFieldsBelowTheFolder) {
    const ProgramFolder folder(std::filesystem::path("game") / "Data");
    EXPECT_EQ(platform::pathToUtf8(folder.joinScriptField("CustomSoundtracks\\Night\\track01.ogg")),
              native("game/Data/CustomSoundtracks/Night/track01.ogg"));
    EXPECT_EQ(platform::pathToUtf8(folder.joinScriptField("resources.assets.resS")),
              native("game/Data/resources.assets.resS"));
}

TEST(ProgramFolder, OfTheRunningExecutableIsTheFolderHoldingIt) {
    const auto folder = ProgramFolder::ofRunningExecutable();
    ASSERT_FALSE(folder.text().empty());
    EXPECT_TRUE(platform::isSeparator(folder.text().back()));
    const auto self = platform::executablePath();
    // Joining a leading "\" and the program's file name shows a leading separator is dropped and
    // that the program itself lies in the folder.
    EXPECT_TRUE(platform::isRegularFile(folder.join("\\" + platform::pathToUtf8(self.filename()))));
}

}  // namespace
}  // namespace stm

#include <gtest/gtest.h>

#include "platform/TextCodePage.h"

namespace stm::platform {
namespace {

// These tests pin the code page that scripts use off Windows (Windows-1252); on Windows the
// system's ANSI page is used, and Wine's default is the same page.
TEST(TextCodePage, RoundTripsTheCharactersOfTheCodePage) {
    const struct {
        const char* ansi;
        const char* utf8;
    } cases[] = {
        {"plain ASCII *\"", "plain ASCII *\""},
        {"caf\xE9", "caf\xC3\xA9"},
        {"\x80 \x9F", "\xE2\x82\xAC \xC5\xB8"},  // euro sign, Y with diaeresis
        {"\xFF", "\xC3\xBF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ansiToUtf8(c.ansi), c.utf8);
        EXPECT_EQ(utf8ToAnsi(c.utf8), std::optional<std::string>(c.ansi));
    }
}

TEST(TextCodePage, UndefinedBytesDecodeToTheirOwnNumberAndBack) {
    const std::string undefined = "\x81\x8D\x8F\x90\x9D";
    const std::string decoded = ansiToUtf8(undefined);
    EXPECT_EQ(decoded, "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
    EXPECT_EQ(utf8ToAnsi(decoded), std::optional<std::string>(undefined));
}

TEST(TextCodePage, CharactersOutsideTheCodePageAreRefusedOrReplaced) {
    const std::string japanese = "\xE6\x97\xA5\xE6\x9C\xAC.ogg";
    EXPECT_EQ(utf8ToAnsi(japanese), std::nullopt);
    EXPECT_EQ(utf8ToAnsiLossy(japanese), "??.ogg");
}

TEST(TextCodePage, Latin1NamesTakeOneCharacterPerByte) {
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte) {
        everyByte.push_back(static_cast<char>(byte));
    }
    EXPECT_EQ(utf8ToLatin1(latin1ToUtf8(everyByte)), std::optional<std::string>(everyByte));
    EXPECT_EQ(latin1ToUtf8("\x02\xE9"), "\x02\xC3\xA9");
    EXPECT_EQ(utf8ToLatin1("\xE2\x82\xAC"), std::nullopt);
}

}  // namespace
}  // namespace stm::platform

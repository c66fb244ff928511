/*
 * Runs small soundtrack scripts through the ScriptRun fixture and checks the bytes they leave in
 * t.bin, and that s.bin stays unchanged. Each case resets t.bin to its ten digits, runs the
 * script, expects no error message, then compares. A second test follows the values binary_append
 * records and patch_dword writes back, and a last one runs an empty script.
 */
#include <gtest/gtest.h>

#include "ScriptRunFixture.h"

namespace stm::testing {
namespace {

using namespace std::string_literals;

using ScriptCommands = ScriptRun;

// Cases expecting kTarget did nothing: a command word in another case, spaces, a byte-order mark
// before the word or an unknown word are passed over without error. Where field 3 contains
// "title_", field 4 is replaced by field 5 throughout the file, so "8" becomes "XYZ" and the
// 11-byte result is cut to 10. Writing at 12 past the 10-byte end leaves two zero bytes between.
TEST_F(ScriptCommands, RunEachLineByItsExactCommandWord) {
    const struct {
        const char* what;
        std::string script;
        std::string target;  // t.bin afterwards
    } cases[] = {
        {"command word in another case",
         "Patch_string*t.bin*0*XX\r\nPATCH_DWORD*t.bin*0*1\r\nBinary_append*t.bin*s.bin", kTarget},
        {"spaces only", "   \r\n", kTarget},
        {"byte-order mark before the command", "\xEF\xBB\xBFpatch_string*t.bin*0*XX\r\n", kTarget},
        {"unknown command", "copy*t.bin*s.bin\r\n", kTarget},
        {"position form, extra fields", "patch_string*t.bin*2*XY*extra*more\r\n", "01XY456789"},
        {"position form past the end", "patch_string*t.bin*12*XY\r\n", "0123456789\0\0XY"s},
        {"position form, empty text", "patch_string*t.bin*0*\r\n", kTarget},
        {"text in the ANSI code page", "patch_string*t.bin*$1*\xE9\x80\r\n",
         "0\xE9\x80"
         "3456789"},
        {"replace form", "patch_string*t.bin*main_title_1*34*ab\r\n", "012ab56789"},
        {"replace form, shorter result", "patch_string*t.bin*title_*9*\r\n", "012345678"},
        {"replace form, longer result", "patch_string*t.bin*title_*8*XYZ\r\n", "01234567XY"},
        {"dword in hexadecimal", "patch_dword*t.bin*1*$1f\r\n",
         "0\x1F\0\0\0"
         "56789"s},
        {"dword -1", "patch_dword*t.bin*0*-1\r\n",
         "\xFF\xFF\xFF\xFF"
         "456789"},
        {"dword past the end", "patch_dword*t.bin*x0C*$04030201*x\r\n", "0123456789\0\0\x01\x02\x03\x04"s},
        {"append, extra fields", "binary_append*t.bin*s.bin*[Night]*y*z\r\n", "0123456789SRC"},
        {"quoted file field, subfolder", "binary_append*\"t.bin\"*sub\\s.bin\r\n", "0123456789SUB"},
        {"\"..\" that stays inside", "patch_string*sub\\..\\t.bin*0*Z\r\n", "Z123456789"},
        {"lines run in order", "patch_string*t.bin*0*AB\r\npatch_string*t.bin*1*C\r\n", "AC23456789"},
        {"Ctrl-Z ends the script", "patch_string*t.bin*0*A\r\n\x1Apatch_string*t.bin*1*B\r\n", "A123456789"},
    };
    // t.bin is rewritten before each case because earlier cases change it; s.bin is checked to
    // show an append only reads its source.
    for (const auto& c : cases) {
        writeFileBytes(path("t.bin"), kTarget);
        EXPECT_EQ(run(c.script), std::nullopt) << c.what;
        EXPECT_EQ(bytes("t.bin"), c.target) << c.what;
        EXPECT_EQ(bytes("s.bin"), kSource) << c.what;
    }
}

TEST_F(ScriptCommands, PatchDwordTakesTheRegistersOfTheLastAppend) {
    writeFileBytes(path("r.bin"), "0123456789");
    writeFileBytes(path("a.bin"), "AAA");
    writeFileBytes(path("b.bin"), "BBBBB");
    writeFileBytes(path("w.bin"), std::string(20, '\xEE'));
    // a.bin lands at offset 10 with 3 bytes, then b.bin at 13 with 5, so the later patches read
    // size 5 and offset 13 from the last append, and the first patch reads 0.
    const auto script =
        "patch_dword*w.bin*0*res_offset\r\n"  // before any append: 0
        "binary_append*r.bin*a.bin\r\n"
        "binary_append*r.bin*b.bin\r\n"
        "patch_dword*w.bin*4*res_size\r\n"
        "patch_dword*w.bin*8*res_offset\r\n"
        "patch_dword*w.bin*12*res_offset_size\r\n"  // both words: the offset
        "patch_dword*w.bin*16*my_res_size\r\n";
    ASSERT_EQ(run(script), std::nullopt);
    EXPECT_EQ(bytes("r.bin"), "0123456789AAABBBBB");
    // Words are read little-endian at 0, 4, 8, 12 and 16; word 4 shows "my_res_size" still yields
    // the size, so the name need not match the whole field.
    const std::uint32_t expected[] = {0, 5, 13, 13, 5};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(readWord(path("w.bin"), 4 * i), expected[i]) << "word " << i;
    }
}

// An empty file yields no lines, so unlike "\r\n", which fails with a missing field 0, it runs
// without a message.
TEST_F(ScriptCommands, AScriptWithNoLinesDoesNothing) {
    EXPECT_EQ(run(""), std::nullopt);
    EXPECT_EQ(bytes("t.bin"), kTarget);
}

}  // namespace
}  // namespace stm::testing

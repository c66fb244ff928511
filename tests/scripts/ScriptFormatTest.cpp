/*
 * Checks the script's lower layers one at a time: ScriptReader's cutting of file bytes into lines
 * and its sharing while open, FieldSplitter's split of a line into fields, and the number texts
 * ReadScriptInteger accepts and refuses. readAllLines writes bytes to a scratch file, opens a
 * reader and calls nextLine until it returns nothing, collecting each line.
 */
#include <climits>

#include <gtest/gtest.h>

#include "GameFolderBuilder.h"
#include "ScratchFolder.h"
#include "platform/Error.h"
#include "scripts/FieldSplitter.h"
#include "scripts/ScriptNumber.h"
#include "scripts/ScriptReader.h"

namespace stm {
namespace {

using Lines = std::vector<std::string>;

std::vector<std::string> readAllLines(const std::string& bytes) {
    testing::ScratchFolder scratch;
    testing::writeFileBytes(scratch / "s.tracks", bytes);
    auto reader = ScriptReader::open(scratch / "s.tracks");
    Lines lines;
    while (auto line = reader.nextLine()) {
        lines.push_back(*line);
    }
    return lines;
}

TEST(ScriptReader, CutsLinesByTheFormatsRules) {
    const std::string longLine(200000, 'x');  // longer than one read block
    // Lines come back decoded into UTF-8, so one input byte above 127 can become two or three, and
    // the byte-order mark stays as three ordinary characters. A NUL ends only its line's text,
    // while Ctrl-Z at a line's start ends the whole script.
    const struct {
        const char* what;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"CR LF line ends", "a*b\r\nc\r\n", {"a*b", "c"}},
        {"no line end at the end", "a\r\nb", {"a", "b"}},
        {"LF alone ends a line", "a\nb\n", {"a", "b"}},
        {"one CR LF at the end: no empty line", "a\r\n", {"a"}},
        {"two CR LF at the end: one empty line", "a\r\n\r\n", {"a", ""}},
        {"a CR elsewhere is dropped", "a\rb\r\r\nc\r", {"ab", "c"}},
        {"empty file", "", {}},
        {"Ctrl-Z at a line's start ends the script", "a\r\n\x1A\r\nb\r\n", {"a"}},
        {"Ctrl-Z as the first byte",
         "\x1A"
         "a\r\n",
         {}},
        {"Ctrl-Z inside a line ends its text",
         "ab\x1A"
         "cd\r\nef",
         {"ab", "ef"}},
        {"NUL ends what the line holds", std::string("ab\0cd\r\nef", 9), {"ab", "ef"}},
        {"NUL first leaves an empty line", std::string("\0x\r\n", 4), {""}},
        {"decoded from Windows-1252", "caf\xE9*\x80\r\n", {"caf\xC3\xA9*\xE2\x82\xAC"}},
        {"a byte-order mark stays in the first line",
         "\xEF\xBB\xBF"
         "a\r\n",
         {"\xC3\xAF\xC2\xBB\xC2\xBF"
          "a"}},
        {"a line longer than a read block", longLine + "\r\ny", {longLine, "y"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readAllLines(c.bytes), c.lines) << c.what;
    }
}

// While the reader is open other readers may open the script but a writer may not; close releases
// it at once, before the reader is destroyed.
TEST(ScriptReader, HoldsTheScriptForReadersOnly) {
    testing::ScratchFolder scratch;
    testing::writeFileBytes(scratch / "s.tracks", "a\r\n");
    auto reader = ScriptReader::open(scratch / "s.tracks");
    EXPECT_NO_THROW(platform::File::open(scratch / "s.tracks", platform::OpenMode::ReadShared));
    EXPECT_THROW(platform::File::open(scratch / "s.tracks", platform::OpenMode::WriteExisting), Error);
    reader.close();
    EXPECT_NO_THROW(platform::File::open(scratch / "s.tracks", platform::OpenMode::WriteExisting));
}

// A quote starts a quoted run only at a field's start, and inside it a doubled quote stands for
// one quote; text after the closing quote begins a new field, so "\"ab\"cd*e" gives "ab", "cd" and
// "e". Spaces around fields are kept.
TEST(FieldSplitter, SplitsByStarsAndQuotes) {
    const struct {
        std::string line;
        Lines fields;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a**b", {"a", "", "b"}},
        {"a*b*", {"a", "b", ""}},
        {"*", {"", ""}},
        {" a * b ", {" a ", " b "}},
        {"x*\"y*z\"*w", {"x", "y*z", "w"}},
        {"\"ab\"cd*e", {"ab", "cd", "e"}},
        {"\"a\"\"b\"*c", {"a\"b", "c"}},
        {"\"\"*a", {"", "a"}},
        {"x\"y*z", {"x\"y", "z"}},
        {"a*\"b\"*", {"a", "b", ""}},
        // No closing quote: the rest of the line less its last character, pairs taken as one.
        {"a*\"bcd*e", {"a", "bcd*"}},
        {"a*\"b\"\"c", {"a", "b\""}},
        {"\"", {""}},
        {"\"caf\xC3\xA9", {"caf"}},  // the last character, not its last byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FieldSplitter::split(c.line), c.fields) << c.line;
    }
}

// Leading spaces and one sign are allowed, and "0x", "x" and "$" mark hexadecimal. Hex texts fill
// 32 bits and wrap into the signed range: "$80000000" is INT_MIN and "-$FFFFFFFF" negates -1 to 1.
// Leading zeros do not count toward the eight digits, so "$000000012" reads 18.
TEST(ReadScriptInteger, ReadsWhatTheIntegerConversionReads) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"12", 12},
        {" 12", 12},
        {"   -12", -12},
        {"+12", 12},
        {"0012", 12},
        {"0", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"0x10", 16},
        {"0X10", 16},
        {"x10", 16},
        {"X10", 16},
        {"$10", 16},
        {"-$10", -16},
        {"+$10", 16},
        {"$1f", 31},
        {"$aBcD", 0xABCD},
        {"$7FFFFFFF", INT_MAX},
        {"$80000000", INT_MIN},
        {"-$80000000", INT_MIN},
        {"$FFFFFFFF", -1},
        {"-$FFFFFFFF", 1},
        {"$000000012", 18},
        {"$0000000000", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadScriptInteger(c.text), c.value) << c.text;
    }
}

// Trailing or tab whitespace, decimal overflow, a ninth significant hex digit, a sign after the
// hex mark and "00x10" are all refused; the message wraps the text in doubled single quotes.
TEST(ReadScriptInteger, RefusesEverythingElseWithTheConversionsMessage) {
    const char* const refused[] = {
        "",    " ",    "12 ", "1 2", "\t12", "2147483648", "-2147483649", "99999999999",
        "$",   "x",    "0x",  "-",   "+",    "--1",        "- 1",         "$123456789",
        "$-1", "0x-1", "$1G", "1a",  "1.0",  "00x10",      "Title_",      "$ 1",
    };
    for (const char* text : refused) {
        try {
            ReadScriptInteger(text);
            ADD_FAILURE() << "read \"" << text << "\"";
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()),
                      "''" + std::string(text) + "'' is not a valid integer value");
        }
    }
}

}  // namespace
}  // namespace stm

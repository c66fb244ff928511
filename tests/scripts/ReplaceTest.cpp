/*
 * Checks the byte-string replace function and the in-file replace built on it.
 * ReplaceAllOccurrences is compared case by case with fixed results. ReplaceAllInFile goes through
 * replacedInFile, which writes a scratch file, opens it read-write, replaces, closes it by leaving
 * scope and reads the bytes back. Its expected bytes are the string function's result cut to the
 * file's first length, checked over several block sizes and random inputs. The last two tests
 * check that the file stays held once replaced, and that a failed write changes nothing and leaves
 * no extra file.
 */
#include <random>

#include <gtest/gtest.h>

#include "GameFolderBuilder.h"
#include "ScratchFolder.h"
#include "platform/Error.h"
#include "platform/File.h"
#include "platform/IoFaults.h"
#include "scripts/FileReplace.h"
#include "scripts/ReplaceAllOccurrences.h"

namespace stm {
namespace {

using platform::File;
using platform::OpenMode;

// For "aaa" with "aa" the scan takes bytes 0 and 1 and resumes at byte 2, which alone cannot
// match, giving "bba". A flags value of 0 stops after the first occurrence, so "abab" gives
// "xyab".
TEST(ReplaceAllOccurrences, ReplacesFromLeftToRightWithoutOverlapping) {
    const struct {
        std::string s, pattern, replacement;
        unsigned flags;
        std::string result;
    } cases[] = {
        {"abab", "ab", "xy", kReplaceEveryOccurrence, "xyxy"},
        {"aaa", "aa", "bb", kReplaceEveryOccurrence, "bba"},
        {"ab", "a", "xyz", kReplaceEveryOccurrence, "xyzb"},
        {"aa", "a", "aa", kReplaceEveryOccurrence, "aaaa"},  // the replacement is never searched
        {"ABab", "ab", "x", kReplaceEveryOccurrence, "ABx"},
        {"abcabc", "bc", "", kReplaceEveryOccurrence, "aa"},
        {"abab", "ab", "xy", 0, "xyab"},
        {"", "ab", "xy", kReplaceEveryOccurrence, ""},
        {"abc", "", "xy", kReplaceEveryOccurrence, "abc"},
        {"ab", "abc", "xy", kReplaceEveryOccurrence, "ab"},
        {std::string("a\0b\0", 4), std::string("\0", 1), "-", kReplaceEveryOccurrence, "a-b-"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceAllOccurrences(c.s, c.pattern, c.replacement, c.flags), c.result)
            << c.s << " / " << c.pattern << " / " << c.replacement;
    }
}

// What the replace form leaves in a file: the result, cut to the file's length.
std::string expectedFileContent(const std::string& content, const std::string& pattern,
                                const std::string& replacement) {
    // substr only shortens a longer result; a shorter result passes through whole, so for "aXbXc"
    // the file shrinks to its 3 bytes.
    return ReplaceAllOccurrences(content, pattern, replacement, kReplaceEveryOccurrence)
        .substr(0, content.size());
}

std::string replacedInFile(const std::string& content, const std::string& pattern,
                           const std::string& replacement, std::size_t blockSize) {
    testing::ScratchFolder scratch;
    testing::writeFileBytes(scratch / "f.bin", content);
    {
        // The File lives only in this inner scope, so it is closed before the folder is counted
        // and the bytes are read back.
        File file = File::open(scratch / "f.bin", OpenMode::ReadWriteExisting);
        ReplaceAllInFile(file, pattern, replacement, blockSize);
    }
    // Each call has its own scratch folder, so f.bin must be the one entry left; any second entry
    // is a leftover of the replace's work.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 1)
        << "a temporary file was left";
    return testing::readFileBytes(scratch / "f.bin");
}

TEST(ReplaceAllInFile, GivesTheResultCutToTheFilesLength) {
    const struct {
        std::string content, pattern, replacement, result;
    } cases[] = {
        {"abab", "ab", "xy", "xyxy"},  {"aaa", "aa", "bb", "bba"},
        {"ab", "a", "xyz", "xy"},                                  // longer result: cut to the file's 2 bytes
        {"aXbXc", "X", "", "abc"},                                 // shorter result: the file is cut to it
        {"abcabc", "bc", "Q", "aQaQ"}, {"abc", "zz", "y", "abc"},  // no occurrence: unchanged
        {"abc", "", "y", "abc"},       {"", "a", "b", ""},
    };
    for (const auto& c : cases) {
        // Blocks of 1 and 3 bytes force occurrences across read boundaries, while 1 << 20 holds
        // every case in a single block.
        for (const std::size_t block : {1, 3, 1 << 20}) {
            EXPECT_EQ(replacedInFile(c.content, c.pattern, c.replacement, block), c.result)
                << c.content << " / " << c.pattern << " / " << c.replacement << " in blocks of " << block;
        }
    }
}

// The file is searched a window at a time: occurrences that straddle a window's edge, or that
// follow one another closely, must come out as the byte-string function gives them.
TEST(ReplaceAllInFile, AgreesWithTheByteStringFunctionAcrossWindowEdges) {
    // A fixed seed makes every round repeat the same inputs, so a failing case can be run again.
    std::mt19937 random(20240611);
    // Builds 0 to maxLength bytes, each 'a' or 'b', so short patterns over two letters recur and
    // overlap often.
    const auto text = [&](std::size_t maxLength) {
        std::string s(random() % (maxLength + 1), ' ');
        for (auto& c : s) {
            c = "ab"[random() % 2];
        }
        return s;
    };
    for (int round = 0; round < 150; ++round) {
        const std::string content = text(40);
        std::string pattern = text(4);
        // The empty pattern is left to the fixed cases, where it leaves the file unchanged.
        if (pattern.empty()) {
            pattern = "a";
        }
        const std::string replacement = text(5);
        // Blocks of 1 to 9 bytes against content of at most 40 bytes and patterns of at most 4 put
        // many matches across block edges.
        const std::size_t block = 1 + random() % 9;
        ASSERT_EQ(replacedInFile(content, pattern, replacement, block),
                  expectedFileContent(content, pattern, replacement))
            << content << " / " << pattern << " / " << replacement << " in blocks of " << block;
    }
}

TEST(ReplaceAllInFile, KeepsTheFileHeldWhenItTakesTheResultsPlace) {
    testing::ScratchFolder scratch;
    const auto path = scratch / "f.bin";
    testing::writeFileBytes(path, "one two one");
    File file = File::open(path, OpenMode::ReadWriteExisting);
    // The replace runs on the open handle; the later shared open must throw, showing the path is
    // still held by file after the result took its place.
    ReplaceAllInFile(file, "one", "3");
    EXPECT_THROW(File::open(path, OpenMode::ReadShared), Error) << "the file was let go";
    file.close();
    EXPECT_EQ(testing::readFileBytes(path), "3 two 3");
}

TEST(ReplaceAllInFile, AFailedWriteLeavesTheFileWholeAndNoTemporaryFile) {
    testing::ScratchFolder scratch;
    const auto path = scratch / "f.bin";
    // The content is 5 + 5000 + 5 = 5010 bytes, far more than the 100 bytes the fault lets
    // through, so any rewrite fails partway.
    const std::string content = "head " + std::string(5000, 'x') + " tail";
    testing::writeFileBytes(path, content);
    {
        File file = File::open(path, OpenMode::ReadWriteExisting);
        // Writes are capped at 100 bytes and reads are left unlimited; the fault ends with the
        // scope, as does the file handle.
        platform::ScopedIoFault fullDisk({.bytesThatFit = 100, .bytesReadable = std::nullopt});
        EXPECT_THROW(ReplaceAllInFile(file, "tail", "end"), Error);
    }
    // The original bytes and a lone folder entry show the failed write neither damaged the file
    // nor left a temporary one.
    EXPECT_EQ(testing::readFileBytes(path), content);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 1);
}

}  // namespace
}  // namespace stm

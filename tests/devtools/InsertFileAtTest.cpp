/*
 * Tests InsertFileAt, which writes to a destination the first count bytes of a source file, then
 * the whole insert file, then the rest of the source. The cases check the spliced output on and
 * off 1024-byte block edges, check that both inputs stay unchanged, and check that an existing
 * destination is replaced. They also show that out-of-range counts, inputs too long for a 32-bit
 * count and missing inputs throw an Error without creating or changing the output. A scoped I/O
 * fault limits the room on disk, to show that a short write reports a stream write error and keeps
 * the bytes written before it.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "GameFolderBuilder.h"
#include "ScratchFolder.h"
#include "devtools/DevTools.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/IoFaults.h"

namespace stm {
namespace {

using testing::readFileBytes;
using testing::writeFileBytes;

// Bytes that differ from block to block, so a block copied to the wrong place shows.
std::string patterned(std::size_t length, unsigned seed) {
    // Each byte mixes its index, the seed and its 1024-byte block number. For seed 1, index 0
    // gives 17 and index 1 gives 148.
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        // 131 * 1024 is a multiple of 256, so without the i / 1024 term every block would repeat
        // the first one. The term shifts block k by k: with seed 1, index 1024 gives 18 where
        // index 0 gives 17.
        bytes[i] = static_cast<char>((i * 131 + seed * 17 + i / 1024) & 0xFF);
    }
    return bytes;
}

// 3 full 1024-byte blocks and a partial one, so counts fall on and off block edges.
const std::string kSource = patterned(3 * 1024 + 300, 1);

TEST(InsertFileAt, WritesTheHeadTheInsertAndTheRestWithoutChangingTheInputs) {
    // Counts 0 and the full source length are the two ends of the allowed range.
    const struct {
        std::int32_t count;
        std::string insert;
    } cases[] = {
        {0, "INSERTED"},                                          // insert, then the whole source
        {static_cast<std::int32_t>(kSource.size()), "INSERTED"},  // whole source, then the insert
        {1024, patterned(2500, 2)},                               // on a block edge
        {2049, "x"},                                              // off a block edge
        {1000, ""},                                               // an empty insert: a plain copy
    };
    for (const auto& c : cases) {
        testing::ScratchFolder scratch;
        writeFileBytes(scratch / "source", kSource);
        writeFileBytes(scratch / "insert", c.insert);
        // The destination already exists, so the run must overwrite it. The readback compares the
        // whole file, so any leftover byte fails the check.
        writeFileBytes(scratch / "dest", "an older, longer output that must not show through");
        InsertFileAt(scratch / "source", scratch / "insert", scratch / "dest", c.count);

        // Every count here lies between 0 and the source length, so the cast keeps its value.
        // substr(head) is then the tail, which is empty when count is the full length.
        const auto head = static_cast<std::size_t>(c.count);
        EXPECT_EQ(readFileBytes(scratch / "dest"), kSource.substr(0, head) + c.insert + kSource.substr(head))
            << "count " << c.count;
        // The splice only reads its inputs.
        EXPECT_EQ(readFileBytes(scratch / "source"), kSource);
        EXPECT_EQ(readFileBytes(scratch / "insert"), c.insert);
    }
}

TEST(InsertFileAt, RefusesCountsOutsideTheSourceBeforeTouchingTheOutput) {
    // The counts are one past the end, -1 and the lowest int32. Each must be refused both for a
    // fresh destination and for an existing one.
    for (const std::int32_t count :
         {static_cast<std::int32_t>(kSource.size()) + 1, -1, std::numeric_limits<std::int32_t>::min()}) {
        testing::ScratchFolder scratch;
        writeFileBytes(scratch / "source", kSource);
        writeFileBytes(scratch / "insert", "abc");
        EXPECT_THROW(InsertFileAt(scratch / "source", scratch / "insert", scratch / "fresh", count), Error)
            << "count " << count;
        // The count is checked before the output is opened, so a destination that did not exist is
        // never created.
        EXPECT_FALSE(platform::fileExists(scratch / "fresh")) << "count " << count;

        writeFileBytes(scratch / "dest", "previous output");
        EXPECT_THROW(InsertFileAt(scratch / "source", scratch / "insert", scratch / "dest", count), Error);
        EXPECT_EQ(readFileBytes(scratch / "dest"), "previous output") << "count " << count;
    }
}

TEST(InsertFileAt, RefusesInputsOfTwoGibibytesThatItsCountsCannotDescribe) {
    // 2^31 bytes is one more than the largest int32, so this length cannot be a count. The sparse
    // file takes no real room.
    const std::uint64_t tooLong = std::uint64_t{1} << 31;
    for (const bool sourceTooLong : {true, false}) {
        testing::ScratchFolder scratch;
        // The only data is "tail" in the last 4 bytes, which gives the file exactly 2^31 bytes.
        testing::writeSparseFile(scratch / "big", tooLong, {{tooLong - 4, "tail"}});
        writeFileBytes(scratch / "small", "small");
        const auto source = sourceTooLong ? scratch / "big" : scratch / "small";
        const auto insert = sourceTooLong ? scratch / "small" : scratch / "big";
        try {
            InsertFileAt(source, insert, scratch / "dest", 2);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            // The error must name the file that is too long, whichever role it plays.
            EXPECT_NE(std::string(error.what()).find("big"), std::string::npos) << error.what();
        }
        EXPECT_FALSE(platform::fileExists(scratch / "dest"));
    }
}

TEST(InsertFileAt, AMissingInputIsNamedAndLeavesAnExistingOutputAlone) {
    for (const bool sourceMissing : {true, false}) {
        testing::ScratchFolder scratch;
        writeFileBytes(scratch / "present", kSource);
        writeFileBytes(scratch / "dest", "previous output");
        const auto missing = scratch / "missing";
        const auto source = sourceMissing ? missing : scratch / "present";
        const auto insert = sourceMissing ? scratch / "present" : missing;
        try {
            InsertFileAt(source, insert, scratch / "dest", 0);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            // rfind with position 0 is a starts-with test. The message must begin with the missing
            // path in quotes.
            EXPECT_EQ(std::string(error.what()).rfind("Cannot open file \"" + missing.string() + "\". ", 0),
                      0u)
                << error.what();
        }
        EXPECT_EQ(readFileBytes(scratch / "dest"), "previous output");
    }
}

TEST(InsertFileAt, AShortWriteIsAStreamWriteErrorAndKeepsWhatWasWritten) {
    const std::string insert = patterned(200, 3);
    // whole is the complete output that the splice would write at count 1400.
    const std::string whole = kSource.substr(0, 1400) + insert + kSource.substr(1400);
    // The disk fills in the head, in the insert, and in the rest of the source.
    for (const std::uint64_t room : {100u, 1500u, 1700u}) {
        testing::ScratchFolder scratch;
        writeFileBytes(scratch / "source", kSource);
        writeFileBytes(scratch / "insert", insert);
        try {
            // The fault lives only inside the try block, so the readbacks after the catch run
            // without it.
            platform::ScopedIoFault fault({.bytesThatFit = room, .bytesReadable = std::nullopt});
            InsertFileAt(scratch / "source", scratch / "insert", scratch / "dest", 1400);
            ADD_FAILURE() << "no error with room for " << room;
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), "Stream write error");
        }
        // The destination keeps exactly the first room bytes of the full output, with nothing
        // after the point where the disk filled.
        EXPECT_EQ(readFileBytes(scratch / "dest"), whole.substr(0, room)) << "room " << room;
        EXPECT_EQ(readFileBytes(scratch / "source"), kSource);
    }
}

}  // namespace
}  // namespace stm

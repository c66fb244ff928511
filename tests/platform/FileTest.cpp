/*
 * Tests platform::File: which open modes refuse each other, and the error that names the path.
 * Also covered are how each write mode keeps, grows, truncates or empties content, and how
 * ScopedIoFault limits turn into short writes and read errors. expectOpenError is the shared check
 * for every refused open.
 */
#include <gtest/gtest.h>

#include "GameFolderBuilder.h"
#include "ScratchFolder.h"
#include "platform/Error.h"
#include "platform/File.h"
#include "platform/IoFaults.h"
#include "platform/PathText.h"

namespace stm::platform {
namespace {

using testing::readFileBytes;
using testing::writeFileBytes;

// The open error names the full path, then the system's reason (its words differ by system).
void expectOpenError(const std::filesystem::path& path, OpenMode mode) {
    // The File returned by open is a temporary, so a successful open closes it again right away.
    try {
        File::open(path, mode);
        ADD_FAILURE() << "opened " << path;
    } catch (const Error& error) {
        const std::string prefix = "Cannot open file \"" + pathToUtf8(path) + "\". ";
        const std::string message = error.what();
        EXPECT_EQ(message.substr(0, prefix.size()), prefix);
        EXPECT_GT(message.size(), prefix.size()) << "no reason given";
        // A line end left from the system's text would split the message.
        EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos)
            << "the system's line end kept: " << message;
    }
}

// While each mode holds the file, every other mode, including ReadShared, must be refused.
TEST(File, ASecondExclusiveOpenOfTheSameFileFails) {
    testing::ScratchFolder scratch;
    const auto path = scratch / "held.bin";
    writeFileBytes(path, "content");
    const OpenMode modes[] = {OpenMode::Read, OpenMode::WriteExisting, OpenMode::ReadWriteExisting,
                              OpenMode::Create};
    for (const auto first : modes) {
        // Create would empty the file, so ReadWriteExisting holds it in that round instead, and
        // the final content check stays valid.
        File holder = File::open(path, first == OpenMode::Create ? OpenMode::ReadWriteExisting : first);
        for (const auto second : modes) {
            expectOpenError(path, second);
        }
        expectOpenError(path, OpenMode::ReadShared);
    }
    EXPECT_EQ(readFileBytes(path), "content") << "a refused Create must not empty the file";
}

// Two ReadShared opens may coexist, but a writer is refused until both have closed.
TEST(File, SharedReadersAdmitEachOtherButNoWriter) {
    testing::ScratchFolder scratch;
    const auto path = scratch / "script.tracks";
    writeFileBytes(path, "line");
    File first = File::open(path, OpenMode::ReadShared);
    File second = File::open(path, OpenMode::ReadShared);
    expectOpenError(path, OpenMode::WriteExisting);
    second.close();
    first.close();
    EXPECT_NO_THROW(File::open(path, OpenMode::WriteExisting));
}

TEST(File, MissingFilesAndFoldersCannotBeOpened) {
    testing::ScratchFolder scratch;
    expectOpenError(scratch / "missing.bin", OpenMode::Read);
    expectOpenError(scratch / "missing.bin", OpenMode::WriteExisting);
    // A folder cannot be opened as a file.
    expectOpenError(scratch.path(), OpenMode::Read);
}

TEST(File, WriteModesKeepOrEmptyTheContentAsTheirNamesSay) {
    testing::ScratchFolder scratch;
    const auto path = scratch / "data.bin";
    writeFileBytes(path, "abcdef");
    {
        File file = File::open(path, OpenMode::WriteExisting);
        EXPECT_EQ(file.size(), 6u);
        file.seek(2);
        file.writeAll("XY", 2);
        // Writing at 8 past a 6-byte end fills positions 6 and 7 with zeros, giving 9 bytes.
        file.seek(8);  // past the end: the file grows to the end of the write
        file.writeAll("Z", 1);
    }
    EXPECT_EQ(readFileBytes(path), std::string("abXYef\0\0Z", 9));
    {
        File file = File::open(path, OpenMode::ReadWriteExisting);
        char head[3] = {};
        file.readExact(head, 2);
        EXPECT_EQ(std::string(head), "ab");
        EXPECT_EQ(file.position(), 2u);
        // Keeps only the first 4 bytes, "abXY".
        file.truncate(4);
    }
    EXPECT_EQ(readFileBytes(path), "abXY");
    { File::open(path, OpenMode::Create).writeAll("new", 3); }
    EXPECT_EQ(readFileBytes(path), "new");
}

// With 5 bytes that fit, "abc" writes 3 and "defg" only 2. write reports the short count, while
// writeAll throws once nothing more fits.
TEST(File, AFullDiskGivesAShortWriteAndWriteAllReportsIt) {
    testing::ScratchFolder scratch;
    const auto path = scratch / "out.bin";
    File file = File::open(path, OpenMode::Create);
    ScopedIoFault diskFull({.bytesThatFit = 5, .bytesReadable = std::nullopt});
    EXPECT_EQ(file.write("abc", 3), 3u);
    EXPECT_EQ(file.write("defg", 4), 2u);
    try {
        file.writeAll("h", 1);
        ADD_FAILURE() << "a write to a full disk succeeded";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Stream write error");
    }
}

// Only 4 of 10 bytes are readable; read must throw and not return a short count as if it had
// reached the end.
TEST(File, AReadErrorIsReportedNotTakenForTheEnd) {
    testing::ScratchFolder scratch;
    const auto path = scratch / "in.bin";
    writeFileBytes(path, "0123456789");
    File file = File::open(path, OpenMode::Read);
    ScopedIoFault badSector({.bytesThatFit = std::nullopt, .bytesReadable = 4});
    char buffer[10];
    EXPECT_THROW(file.read(buffer, sizeof buffer), Error);
}

}  // namespace
}  // namespace stm::platform

/*
 * Tests the copy helpers over real files in scratch folders. copyBytes moves a counted range
 * between open Files, replaceByCopy replaces a target whole, copyFile overwrites a target, and
 * createFolders makes folder chains. Sparse sources, files held open and ScopedIoFault limits
 * drive the failure cases. The failure tests check the old target survives and that no temporary
 * file is left behind.
 */
#include <gtest/gtest.h>

#include "GameFolderBuilder.h"
#include "ScratchFolder.h"
#include "platform/Error.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/IoFaults.h"
#include "platform/PathText.h"

namespace stm::platform {
namespace {

using testing::readFileBytes;
using testing::writeFileBytes;

// Compares the folder's entries with names in any order; names is taken by value so it can be
// sorted.
bool onlyFilesNamed(const std::filesystem::path& folder, std::vector<std::string> names) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    std::sort(names.begin(), names.end());
    return found == names;
}

// A 64 MiB sparse source with three short stretches of data is copied after a 6-byte prefix. Every
// stretch must land 6 bytes later: "head" moves from 100 to 106 and "tail" from size-4 to size+2.
TEST(CopyBytes, CopiesARangeAndKeepsTheHolesOfASparseSource) {
    testing::ScratchFolder scratch;
    const std::uint64_t size = 64ULL << 20;
    testing::writeSparseFile(scratch / "sparse.bin", size,
                             {{100, "head"}, {40ULL << 20, "middle"}, {size - 4, "tail"}});
    File source = File::open(scratch / "sparse.bin", OpenMode::Read);
    File target = File::open(scratch / "copy.bin", OpenMode::Create);
    target.writeAll("prefix", 6);
    EXPECT_EQ(copyBytes(source, target, size), size);
    EXPECT_EQ(target.size(), size + 6);
    // The source's position moves forward by the number of bytes copied.
    EXPECT_EQ(source.position(), size);
    target.close();
    EXPECT_EQ(testing::readFileRange(scratch / "copy.bin", 106, 4), "head");
    EXPECT_EQ(testing::readFileRange(scratch / "copy.bin", (40ULL << 20) + 6, 6), "middle");
    EXPECT_EQ(testing::readFileRange(scratch / "copy.bin", size + 2, 4), "tail");
    // Bytes 200 to 207 were a hole in the source and must read back as zeros.
    EXPECT_EQ(testing::readFileRange(scratch / "copy.bin", 200, 8), std::string(8, '\0'));
}

// Reading starts at offset 3. The first call copies "3456"; the second asks for 100 bytes but gets
// only "789". copyBytes returns the number of bytes actually copied.
TEST(CopyBytes, StopsAtTheEndOfTheSourceAndAfterTheCount) {
    testing::ScratchFolder scratch;
    writeFileBytes(scratch / "in.bin", "0123456789");
    File source = File::open(scratch / "in.bin", OpenMode::Read);
    File target = File::open(scratch / "out.bin", OpenMode::Create);
    source.seek(3);
    EXPECT_EQ(copyBytes(source, target, 4), 4u);
    EXPECT_EQ(copyBytes(source, target, 100), 3u);
    target.close();
    EXPECT_EQ(readFileBytes(scratch / "out.bin"), "3456789");
}

TEST(ReplaceByCopy, ReplacesTheTargetWhole) {
    testing::ScratchFolder scratch;
    writeFileBytes(scratch / "backup", "clean bytes");
    writeFileBytes(scratch / "target", "patched bytes that are longer");
    // 11 is the length of "clean bytes", the expected size. The longer target must be shortened to
    // exactly that.
    replaceByCopy(scratch / "backup", scratch / "target", 11);
    EXPECT_EQ(readFileBytes(scratch / "target"), "clean bytes");
    // Without a size, and with a target that does not exist yet, the copy creates it.
    replaceByCopy(scratch / "backup", scratch / "new-target");
    EXPECT_EQ(readFileBytes(scratch / "new-target"), "clean bytes");
}

// Four ways to fail: an expected size of 12 against 11 bytes, a disk that fits 4 bytes, a read
// error after 3 bytes, and a target held open. Each must throw, leave "old" in place and leave no
// extra entry in the folder.
TEST(ReplaceByCopy, AFailedCopyLeavesTheOldTargetAndNoTemporaryFile) {
    const struct {
        const char* what;
        std::optional<std::uint64_t> expectedSize;
        ScopedIoFault::Limits faults;
        bool holdTarget;
    } cases[] = {
        {"wrong size", 12, {}, false},
        {"full disk", std::nullopt, {.bytesThatFit = 4, .bytesReadable = std::nullopt}, false},
        {"read error", std::nullopt, {.bytesThatFit = std::nullopt, .bytesReadable = 3}, false},
        {"target held", std::nullopt, {}, true},
    };
    for (const auto& c : cases) {
        testing::ScratchFolder scratch;
        writeFileBytes(scratch / "backup", "clean bytes");
        writeFileBytes(scratch / "target", "old");
        std::optional<File> holder;
        if (c.holdTarget) {
            holder = File::open(scratch / "target", OpenMode::ReadWriteExisting);
        }
        {
            // The fault lasts only for the copy, so the checks after the block read normally.
            ScopedIoFault fault(c.faults);
            EXPECT_THROW(replaceByCopy(scratch / "backup", scratch / "target", c.expectedSize), Error)
                << c.what;
        }
        // The holder must be closed before the target is read back, since it holds the file open.
        holder.reset();
        EXPECT_EQ(readFileBytes(scratch / "target"), "old") << c.what;
        EXPECT_TRUE(onlyFilesNamed(scratch.path(), {"backup", "target"})) << c.what;
    }
}

// The longer old content must be gone entirely. A missing source must throw without touching the
// target.
TEST(CopyFile, ReplacesAnExistingTargetAndFailsOnAMissingSource) {
    testing::ScratchFolder scratch;
    writeFileBytes(scratch / "from", "new content");
    writeFileBytes(scratch / "to", "old content, longer");
    copyFile(scratch / "from", scratch / "to");
    EXPECT_EQ(readFileBytes(scratch / "to"), "new content");
    EXPECT_THROW(copyFile(scratch / "missing", scratch / "to"), Error);
    EXPECT_EQ(readFileBytes(scratch / "to"), "new content");
}

// The message names the file whose open failed: the source when it is missing, the target when it
// is held.
TEST(CopyFile, AFailedCopyNamesTheFileThatCouldNotBeOpened) {
    testing::ScratchFolder scratch;
    writeFileBytes(scratch / "from", "new content");
    writeFileBytes(scratch / "to", "old");
    const struct {
        std::filesystem::path from;
        std::filesystem::path named;
        bool holdTarget;
    } cases[] = {
        {scratch / "missing", scratch / "missing", false},
        {scratch / "from", scratch / "to", true},
    };
    for (const auto& c : cases) {
        std::optional<File> holder;
        if (c.holdTarget) {
            holder = File::open(scratch / "to", OpenMode::Read);
        }
        try {
            copyFile(c.from, scratch / "to");
            ADD_FAILURE() << "copied to a held file or from a missing one";
        } catch (const Error& error) {
            const std::string prefix = "Cannot open file \"" + pathToUtf8(c.named) + "\". ";
            EXPECT_EQ(std::string(error.what()).substr(0, prefix.size()), prefix) << error.what();
        }
        holder.reset();
        EXPECT_EQ(readFileBytes(scratch / "to"), "old");
    }
}

// Intermediate folders are made as needed; a file standing where a folder must go makes the call
// throw.
TEST(Folders, CreateFoldersMakesParentsAndFailsWhereAFileStands) {
    testing::ScratchFolder scratch;
    createFolders(scratch / "a" / "b" / "c");
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "a" / "b" / "c"));
    writeFileBytes(scratch / "file", "x");
    EXPECT_THROW(createFolders(scratch / "file" / "sub"), Error);
}

}  // namespace
}  // namespace stm::platform

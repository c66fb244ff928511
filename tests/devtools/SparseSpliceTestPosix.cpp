// The splice keeps the asset file's holes where the system can (on POSIX file systems).
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "GameFolderBuilder.h"
#include "ScratchFolder.h"
#include "devtools/DevTools.h"

namespace stm {
namespace {

std::uint64_t allocatedBytes(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return static_cast<std::uint64_t>(status.st_blocks) * 512;
}

TEST(BinaryInsertTest, KeepsTheSplicedCopySparse) {
    testing::ScratchFolder scratch;
    testing::GameFolderOptions options;
    options.resourceFile = false;
    testing::GameFolderBuilder::build(scratch.path(), options);
    const ProgramFolder folder(scratch.path());
    WriteNewTrackTemplate(folder);

    BinaryInsertTest(folder);

    const auto merged = scratch / "resources.assets.merged";
    const std::uint64_t source = allocatedBytes(scratch / "resources.assets");
    EXPECT_GT(std::filesystem::file_size(merged), 1'800'000'000u);
    // The source holds well under 1 MB of data; the copy may round its pieces up to whole blocks.
    EXPECT_LE(allocatedBytes(merged), source + (1u << 20)) << "source allocates " << source;
}

}  // namespace
}  // namespace stm

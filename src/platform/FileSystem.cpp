/*
 * Copies files through File streams and copyBytes; a replacing copy is written to a fresh name
 * beside the target, pushed to disk and renamed over it, and any failure on the way removes that
 * partial file.
 */
#include "platform/FileSystem.h"

#include <atomic>
#include <string>

#include "platform/Error.h"
#include "platform/File.h"
#include "platform/FileSystemDetail.h"
#include "platform/PathText.h"

namespace stm::platform {

void detail::copyThroughFiles(const std::filesystem::path& from, const std::filesystem::path& to) {
    File source = File::open(from, OpenMode::ReadShared);
    File target = File::open(to, OpenMode::Create);
    const std::uint64_t size = source.size();
    // A copy that comes up short of the measured size is reported as a read error.
    if (copyBytes(source, target, size) != size) {
        throw Error("Stream read error");
    }
    target.close();
}

std::filesystem::path temporarySibling(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    for (;;) {
        auto candidate = target;
        // In process 42 the first call for "x" tries "x.partial-42-0"; the counter is shared by
        // later calls.
        candidate +=
            ".partial-" + std::to_string(detail::currentProcessId()) + "-" + std::to_string(counter++);
        if (!fileExists(candidate)) {
            return candidate;
        }
    }
}

void replaceByCopy(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::optional<std::uint64_t> expectedSize) {
    File source = File::open(from, OpenMode::ReadShared);
    const std::uint64_t size = source.size();
    if (expectedSize && size != *expectedSize) {
        throw Error("\"" + pathToUtf8(from) + "\" is " + std::to_string(size) + " bytes long, not " +
                    std::to_string(*expectedSize));
    }
    // Held through the rename; a target that another open holds is refused here, before any
    // copying.
    const auto heldTarget = detail::holdTargetForReplace(to);
    const auto temporary = temporarySibling(to);
    try {
        File copy = File::open(temporary, OpenMode::Create);
        if (copyBytes(source, copy, size) != size) {
            throw Error("Stream read error");
        }
        copy.flushToDisk();
        copy.close();
        renameReplacing(temporary, to);
    } catch (...) {
        removeFile(temporary);
        throw;
    }
}

}  // namespace stm::platform

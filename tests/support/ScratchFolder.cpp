/*
 * Creates a uniquely named folder under the system temp directory when constructed, and deletes it
 * with everything in it when destroyed.
 */
#include "ScratchFolder.h"

#include <atomic>
#include <chrono>
#include <random>
#include <string>

namespace stm::testing {

ScratchFolder::ScratchFolder() {
    // The random number keeps separate test processes apart; the atomic counter keeps folders made
    // within one process apart, even if the random device repeats a value.
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    const auto unique = std::to_string(random()) + "-" + std::to_string(counter++);
    path_ = std::filesystem::temp_directory_path() / ("stm-test-" + unique);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    // Every error is ignored, so the destructor never throws and the clean-up goes on past any
    // file it cannot touch.
    std::error_code ignored;
    // Windows deletes no read-only file, and a test may leave one behind.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace stm::testing

/*
 * Only checks that the file exists, throwing if not; nothing on disk is changed.
 */
#include <stdexcept>

#include "HiddenFile.h"

namespace stm::testing {

void markHidden(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) {
        throw std::runtime_error("cannot hide " + path.string());
    }
}

}  // namespace stm::testing

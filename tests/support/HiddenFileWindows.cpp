/*
 * Adds the hidden and system attributes to the file's current ones, throwing if reading or setting
 * them fails.
 */
#include <windows.h>

#include <stdexcept>

#include "HiddenFile.h"

namespace stm::testing {

void markHidden(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        !::SetFileAttributesW(path.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) {
        throw std::runtime_error("cannot hide " + path.string());
    }
    // Reading the attributes back catches a file system that accepts the call but keeps no hidden
    // mark.
    if ((::GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN) == 0) {
        throw std::runtime_error("the file system keeps no hidden mark for " + path.string());
    }
}

}  // namespace stm::testing

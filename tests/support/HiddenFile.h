#pragma once

#include <filesystem>

namespace stm::testing {

// Gives an existing file the system's marks of a hidden file: on Windows the hidden and system
// attributes. Elsewhere a file is hidden by a name that starts with ".", which the caller
// chooses, and nothing is changed.
void markHidden(const std::filesystem::path& path);

}  // namespace stm::testing

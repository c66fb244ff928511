#pragma once

#include <filesystem>
#include <optional>

#include "platform/File.h"

// Between the platform layer's shared code and its per-system files; not for the rest of the program.
namespace stm::platform::detail {

unsigned long currentProcessId();

// Copies through the File streams and copyBytes, which the test seam counts.
void copyThroughFiles(const std::filesystem::path& from, const std::filesystem::path& to);

// Refuses (throws the open error) when another open holds `target`; the returned hold, if any,
// is kept until `target` has been replaced.
std::optional<File> holdTargetForReplace(const std::filesystem::path& target);

}  // namespace stm::platform::detail

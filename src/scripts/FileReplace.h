#pragma once

#include <cstddef>
#include <string_view>

#include "platform/File.h"

namespace stm {

// The replace form of "patch_string" on an open file, in bounded memory: the file's content
// becomes ReplaceAllOccurrences(content, pattern, replacement, every occurrence), cut to the
// file's present length. A file in which the pattern does not occur is not written at all.
// When pattern and replacement are equally long each occurrence is overwritten in place;
// otherwise the result is streamed into a temporary file beside it that then takes the file's
// place in one step (File::replaceWith), so the file holds its old content or the whole result
// and stays held throughout. `blockSize` is how much of the file is searched at a time.
void ReplaceAllInFile(platform::File& file, std::string_view pattern, std::string_view replacement,
                      std::size_t blockSize = std::size_t{1} << 20);

}  // namespace stm

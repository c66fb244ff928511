#pragma once

#include <string_view>

namespace stm {

// Soundtracks are shared between players, so the files a script names are outside input: a file
// field must name a file below the program folder. Throws stm::Error when `field` is absolute
// (a leading separator, a drive such as "C:") or when its ".." parts climb out of the folder.
void CheckScriptFileField(std::string_view field);

}  // namespace stm

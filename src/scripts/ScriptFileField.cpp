/*
 * Rejects script file fields that are absolute or whose parts climb above the program folder.
 */
#include "scripts/ScriptFileField.h"

#include <string>

#include "platform/Error.h"
#include "platform/PathText.h"

namespace stm {

namespace {

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Walks the parts between separators, counting one level down per folder and one level up per
// "..". Empty and "." parts count nothing. "a\..\..\x" goes 1, 0, -1 and climbs out, while
// "a\..\b" stays inside.
bool climbsOut(std::string_view field) {
    int depth = 0;
    std::size_t start = 0;
    while (start <= field.size()) {
        std::size_t end = start;
        while (end < field.size() && !platform::isSeparator(field[end])) {
            ++end;
        }
        const std::string_view part = field.substr(start, end - start);
        if (part == "..") {
            if (--depth < 0) {
                return true;
            }
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

void CheckScriptFileField(std::string_view field) {
    // A drive letter followed by a colon counts as absolute even with no separator after it.
    const bool absolute = (!field.empty() && platform::isSeparator(field.front())) ||
                          (field.size() >= 2 && isLetter(field[0]) && field[1] == ':');
    if (absolute || climbsOut(field)) {
        throw Error("The script names the file \"" + std::string(field) +
                    "\", which is not inside the program folder");
    }
}

}  // namespace stm

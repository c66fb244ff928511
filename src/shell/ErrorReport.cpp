#include "shell/ErrorReport.h"

#include <cctype>

#include "platform/PathText.h"

namespace stm {

std::string errorReportText(std::string_view message) {
    std::string text(message);
    // Compared as unsigned, so that a last byte of a multi-byte character also sorts after ".".
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
        text.push_back('.');
    }
    return text;
}

std::string applicationTitle(const std::filesystem::path& executable) {
    std::string name = platform::pathToUtf8(executable.filename());
    name = name.substr(0, name.find('.'));
    for (std::size_t i = 1; i < name.size(); ++i) {
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    }
    return name;
}

}  // namespace stm

// windows.h first: shellapi.h needs its definitions.
#include <windows.h>
// clang-format off
#include <shellapi.h>
// clang-format on

#include <filesystem>

#include "platform/CommandLine.h"
#include "platform/PathText.h"

namespace stm::platform {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        // Without the wide command line the ANSI arguments are still better than none.
        return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
    }
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        arguments.push_back(pathToUtf8(std::filesystem::path(std::wstring(wide[i]))));
    }
    ::LocalFree(wide);
    return arguments;
}

}  // namespace stm::platform

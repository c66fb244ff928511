#include "platform/CommandLine.h"

namespace stm::platform {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    // The arguments are the bytes the caller passed, UTF-8 on the systems this runs on.
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

}  // namespace stm::platform

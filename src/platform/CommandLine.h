#pragma once

#include <string>
#include <vector>

namespace stm::platform {

// The program's arguments, its own name left out, as UTF-8 text: on Windows taken from the wide
// command line, since main()'s `argv` holds them in the ANSI code page and loses what it lacks.
std::vector<std::string> commandLineArguments(int argc, char** argv);

}  // namespace stm::platform

#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace stm::testing {

struct ProgramRun {
    int exitStatus = -1;  // the program's exit status; -1 when it did not end normally
    std::string out;      // what it wrote to its standard output
    std::string err;      // ... and to its standard error
};

// Runs `program` with `arguments` (UTF-8) in `workingFolder`, its standard input empty, waits for
// it to end and returns what it wrote, with the system's text line ends as LF. Throws
// std::runtime_error when it cannot be started.
ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingFolder);

// The longest path at which the system starts a program and lets it find its files. Windows stops
// at 259 characters (CreateProcess refuses a longer one whatever the long-path setting); other
// systems go far beyond what the tests need.
std::size_t longestUsablePath();

}  // namespace stm::testing

#pragma once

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

// Whether the system starts a program whose path is longer than 260 characters. Windows does not
// (CreateProcess refuses it whatever the long-path setting), so no program can run from there.
bool systemStartsProgramsAtLongPaths();

}  // namespace stm::testing

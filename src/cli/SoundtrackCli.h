#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "shell/ProgramFolder.h"

namespace stm::cli {

// The tool's exit statuses.
enum ExitStatus : int {
    Success = 0,
    Failure = 1,     // the operation failed; its error text is on the error stream
    UsageError = 2,  // the command line was not understood; the usage is on the error stream
};

// The program folder to use when --game-dir is not given; asked only then.
using DefaultFolder = std::function<ProgramFolder()>;

// Runs `soundtrack [--game-dir DIR] COMMAND [ARGS]` with `arguments` (the program's name left
// out), writing to `out` and `err`, and returns the exit status.
int runSoundtrack(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  const DefaultFolder& defaultFolder);

}  // namespace stm::cli

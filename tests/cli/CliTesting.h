#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Running the tool in-process, for the command tests.
namespace stm::testing {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `soundtrack` with `arguments`; without --game-dir the program folder is `defaultFolder`,
// and a test that leaves both out fails instead of touching a real folder.
CliResult runCli(const std::vector<std::string>& arguments, const std::filesystem::path& defaultFolder = {});

// runCli with `--game-dir folder` in front of `arguments`.
CliResult runCliIn(const std::filesystem::path& folder, std::vector<std::string> arguments);

}  // namespace stm::testing

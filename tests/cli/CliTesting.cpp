/*
 * Runs the command-line tool in-process and captures its output and error streams as strings. The
 * folder factory throws when the test gave no default folder. runCliIn puts --game-dir with the
 * folder's UTF-8 path in front of the arguments.
 */
#include "CliTesting.h"

#include <sstream>
#include <stdexcept>

#include "cli/SoundtrackCli.h"
#include "platform/PathText.h"

namespace stm::testing {

CliResult runCli(const std::vector<std::string>& arguments, const std::filesystem::path& defaultFolder) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::runSoundtrack(arguments, out, err, [&defaultFolder] {
        if (defaultFolder.empty()) {
            throw std::logic_error("the test gave no program folder");
        }
        return ProgramFolder(defaultFolder);
    });
    return {status, out.str(), err.str()};
}

CliResult runCliIn(const std::filesystem::path& folder, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--game-dir", platform::pathToUtf8(folder)});
    return runCli(arguments);
}

}  // namespace stm::testing

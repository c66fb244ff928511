// `soundtrack`: every operation of the manager and the editor from the command line.
#include <iostream>

#include "cli/SoundtrackCli.h"
#include "platform/CommandLine.h"

int main(int argc, char** argv) {
    return stm::cli::runSoundtrack(stm::platform::commandLineArguments(argc, argv), std::cout, std::cerr,
                                   &stm::ProgramFolder::ofRunningExecutable);
}

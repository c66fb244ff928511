/*
 * Runs a program on POSIX by forking a child that takes its standard input from /dev/null and
 * writes its output and error to files in a temporary capture folder, then changes to the working
 * folder and execs the program. The parent waits for the child and reads both files back as raw
 * bytes, with no line-end conversion. The usable path length is a fixed 340, beyond what the
 * deep-folder test needs.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "GameFolderBuilder.h"
#include "RunProgram.h"
#include "ScratchFolder.h"

namespace stm::testing {

ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingFolder) {
    const ScratchFolder capture;
    const auto outPath = capture / "out";
    const auto errPath = capture / "err";

    // argv is built before the fork, pointing into words, which stays alive through exec; the
    // program path serves both as the file to run and as argv[0].
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("cannot start " + program.string());
    }
    if (child == 0) {
        // Only async-signal-safe calls from here to exec.
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Any failed redirection or folder change ends the child with 127, which the caller sees
        // as exit status 127 with empty captures.
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
            ::chdir(workingFolder.c_str()) != 0) {
            ::_exit(127);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    // The wait is repeated until it succeeds, since a wait interrupted by a signal returns -1.
    while (::waitpid(child, &status, 0) < 0) {
    }
    ProgramRun run;
    // A child ended by a signal, not by exit, is reported as -1.
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFileBytes(outPath);
    run.err = readFileBytes(errPath);
    return run;
}

std::size_t longestUsablePath() {
    return 340;
}

}  // namespace stm::testing

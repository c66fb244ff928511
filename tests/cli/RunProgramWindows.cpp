/*
 * Runs a program on Windows through CreateProcessW, passing it inheritable handles to NUL for
 * input and to two capture files for output and error. The command line is built by quoting each
 * argument so the C runtime's parser reads back the same words, after converting them from UTF-8
 * to wide text. Once the child ends and this side's handles are closed, both captures are read and
 * CR LF pairs are turned into LF. The usable path length is MAX_PATH - 1, 259 characters.
 */
#include <windows.h>

#include <stdexcept>
#include <string>

#include "GameFolderBuilder.h"
#include "RunProgram.h"
#include "ScratchFolder.h"
#include "platform/PathText.h"

namespace stm::testing {

namespace {

// One argument as the C runtime's command-line parser reads it back.
std::wstring quoted(const std::wstring& argument) {
    // A non-empty argument without whitespace or quotes passes unchanged; an empty one becomes "".
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        return argument;
    }
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are doubled only before a quote, which is escaped itself.
        text.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        text.push_back(c);
        backslashes = 0;
    }
    text.append(backslashes * 2, L'\\');
    text.push_back(L'"');
    return text;
}

// Owns one handle and closes it on scope exit; both INVALID_HANDLE_VALUE, which CreateFileW
// returns on failure, and null are skipped.
struct Handle {
    HANDLE handle = INVALID_HANDLE_VALUE;
    ~Handle() {
        if (handle != INVALID_HANDLE_VALUE && handle != nullptr) {
            ::CloseHandle(handle);
        }
    }
};

HANDLE inheritable(const std::filesystem::path& path, DWORD access, DWORD disposition) {
    // The handle is marked inheritable so the child receives it, since CreateProcessW is called
    // with inheritance on.
    SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &attributes, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The C runtime writes text with CR LF line ends here.
std::string lines(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR immediately followed by LF is dropped; a lone CR stays, so "a\r\nb\r" becomes
        // "a\nb\r".
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            result.push_back(text[i]);
        }
    }
    return result;
}

}  // namespace

ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingFolder) {
    const ScratchFolder capture;
    const auto outPath = capture / "out";
    const auto errPath = capture / "err";
    // The program is given to CreateProcessW as an absolute path with backslash separators,
    // independent of the current folder.
    const auto executable = std::filesystem::absolute(program).make_preferred();

    std::wstring commandLine = quoted(executable.wstring());
    for (const auto& argument : arguments) {
        commandLine += L' ' + quoted(platform::pathFromUtf8(argument).wstring());
    }
    ProgramRun run;
    {
        // The output files are read once this side's handles to them are closed.
        Handle in{inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING)};
        Handle out{inheritable(outPath, GENERIC_WRITE, CREATE_ALWAYS)};
        Handle err{inheritable(errPath, GENERIC_WRITE, CREATE_ALWAYS)};
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in.handle;
        startup.hStdOutput = out.handle;
        startup.hStdError = err.handle;
        PROCESS_INFORMATION process{};
        const std::wstring folder = std::filesystem::absolute(workingFolder).make_preferred().wstring();
        // The command line is passed as a writable buffer, which CreateProcessW requires.
        if (!::CreateProcessW(executable.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                              folder.c_str(), &startup, &process)) {
            // Throwing here still closes the three handles through their destructors.
            throw std::runtime_error("cannot start " + platform::pathToUtf8(executable) + ": error " +
                                     std::to_string(::GetLastError()));
        }
        ::CloseHandle(process.hThread);
        ::WaitForSingleObject(process.hProcess, INFINITE);
        DWORD status = 0;
        ::GetExitCodeProcess(process.hProcess, &status);
        ::CloseHandle(process.hProcess);
        // The exit code is taken as reported; unlike on POSIX, nothing here maps an abnormal end
        // to -1.
        run.exitStatus = static_cast<int>(status);
    }
    run.out = lines(readFileBytes(outPath));
    run.err = lines(readFileBytes(errPath));
    return run;
}

std::size_t longestUsablePath() {
    return MAX_PATH - 1;
}

}  // namespace stm::testing

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/ProgramFolder.h"

namespace stm {

// The two registers of a script run: set by "binary_append" (the target's length before the
// append and the source's length), read by "patch_dword".
struct ScriptRegisters {
    std::uint32_t ResOffset = 0;
    std::uint32_t ResSize = 0;
};

// Runs script lines against the files under a program folder. Each line opens its files
// exclusively and closes them when it ends or fails; every error of a line comes before its
// write, so a failing line leaves the files as they were. Errors are stm::Error.
class ScriptInterpreter {
  public:
    explicit ScriptInterpreter(const ProgramFolder& folder) : folder_(folder) {}

    // Executes the command of one line's fields. A line without fields is an error (the index
    // error for 0); a line whose first field is none of the command words does nothing.
    void runLine(const std::vector<std::string>& fields);

    const ScriptRegisters& registers() const { return registers_; }

  private:
    void binaryAppend(const std::vector<std::string>& fields);
    void patchString(const std::vector<std::string>& fields);
    void patchDword(const std::vector<std::string>& fields);

    const ProgramFolder& folder_;
    ScriptRegisters registers_;
};

// Runs the soundtrack script at `script` from its first line to its end, holding it open for
// reading meanwhile. Throws stm::Error at the first failing line, and "The specified file was
// not found" when there is no script.
void RunSoundtrackScript(const ProgramFolder& folder, const std::filesystem::path& script);

}  // namespace stm

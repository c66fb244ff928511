#pragma once

#include <ostream>
#include <string>

#include "platform/Dialogs.h"
#include "shell/ProgramFolder.h"

namespace CLI {
class App;
}

namespace stm::cli {

// What a command works on: the program folder it stands in, where it writes, and the message
// boxes of the operations it runs (printed to the terminal).
struct CommandContext {
    const ProgramFolder& folder;
    std::ostream& out;
    platform::Dialogs& dialogs;
};

// One command of the tool. The parser binds the command's arguments to its fields; run() then
// carries out the operation and throws stm::Error when it fails.
class Command {
  public:
    Command(std::string name, std::string description)
        : name_(std::move(name)), description_(std::move(description)) {}
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    const std::string& name() const { return name_; }
    const std::string& description() const { return description_; }

    // Declares the command's arguments on its own parser.
    virtual void declareArguments(CLI::App& parser) { (void)parser; }
    virtual void run(const CommandContext& context) = 0;

  private:
    std::string name_;
    std::string description_;
};

}  // namespace stm::cli

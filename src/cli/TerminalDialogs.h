#pragma once

#include <ostream>

#include "platform/Dialogs.h"

namespace stm::cli {

// The message boxes of the operations, on a terminal: a confirmation prints its text to the
// output; a refusal (warning box) prints it to the error stream and marks the command as failed.
// No question is ever put to the user: one that comes up is printed as a refusal and answered No,
// so nothing goes ahead on an answer the user never gave.
class TerminalDialogs : public platform::Dialogs {
  public:
    TerminalDialogs(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    platform::Answer showMessage(const platform::Message& message) override;

    // Whether a warning box or a question came up: the command's action was refused.
    bool refused() const { return refused_; }

  private:
    std::ostream& out_;
    std::ostream& err_;
    bool refused_ = false;
};

// A message box's text as terminal lines: CR LF, LF CR and lone CRs become one LF each, and the
// text ends with a LF.
std::string terminalText(std::string_view text);

}  // namespace stm::cli

#pragma once

#include <deque>
#include <vector>

#include "platform/Dialogs.h"

namespace stm::testing {

// A Dialogs that records every message box and answers questions from a script of answers.
// A Yes/No question with no scripted answer fails the test (it throws), so no test passes by
// accident on an answer it did not choose.
class ScriptedDialogs : public platform::Dialogs {
  public:
    void answerNext(platform::Answer answer) { answers_.push_back(answer); }
    platform::Answer showMessage(const platform::Message& message) override;

    const std::vector<platform::Message>& shown() const { return shown_; }
    void forget() { shown_.clear(); }

  private:
    std::deque<platform::Answer> answers_;
    std::vector<platform::Message> shown_;
};

}  // namespace stm::testing

/*
 * Records every message; OK-only boxes get Ok at once, and questions take the queued answers first
 * in, first out.
 */
#include "ScriptedDialogs.h"

#include <stdexcept>

namespace stm::testing {

platform::Answer ScriptedDialogs::showMessage(const platform::Message& message) {
    shown_.push_back(message);
    if (message.buttons == platform::Buttons::Ok) {
        return platform::Answer::Ok;
    }
    if (answers_.empty()) {
        throw std::logic_error("a question was asked that the test did not answer: " + message.text);
    }
    const auto answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace stm::testing

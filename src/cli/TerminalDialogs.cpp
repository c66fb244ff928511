/*
 * Shows the operations' message boxes as terminal text: terminalText folds line ends, and
 * showMessage picks the stream and the answer.
 */
#include "cli/TerminalDialogs.h"

#include <string>

namespace stm::cli {

std::string terminalText(std::string_view text) {
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // A CR LF or LF CR pair is one line end: the boxes use both orders.
            const char pair = c == '\r' ? '\n' : '\r';
            // Only a mixed pair folds, so "a\n\rb" gives "a\nb\n" while "a\r\rb" gives "a\n\nb\n".
            if (i + 1 < text.size() && text[i + 1] == pair) {
                ++i;
            }
            lines.push_back('\n');
        } else {
            lines.push_back(c);
        }
    }
    if (lines.empty() || lines.back() != '\n') {
        lines.push_back('\n');
    }
    return lines;
}

platform::Answer TerminalDialogs::showMessage(const platform::Message& message) {
    if (message.icon == platform::Icon::Information && message.buttons == platform::Buttons::Ok) {
        out_ << terminalText(message.text);
        return platform::Answer::Ok;
    }
    refused_ = true;
    err_ << terminalText(message.text);
    // Any other box is a refusal, even an information box with more buttons.
    return message.buttons == platform::Buttons::YesNo ? platform::Answer::No : platform::Answer::Ok;
}

}  // namespace stm::cli

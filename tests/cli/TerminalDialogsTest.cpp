/*
 * Checks TerminalDialogs, which answers message boxes on a terminal. An information message goes
 * to the output stream; a warning and a yes/no question go to the error stream and set refused().
 * A question is answered No without being asked. terminalText turns CR LF, LF CR, a lone CR or a
 * lone LF into one LF and ends the text with exactly one LF.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "cli/TerminalDialogs.h"

namespace stm::cli {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::Message;
using platform::Owner;

TEST(TerminalDialogs, ConfirmationsGoToTheOutputAndRefusalsToTheErrorStream) {
    std::ostringstream out;
    std::ostringstream err;
    TerminalDialogs dialogs(out, err);
    EXPECT_EQ(dialogs.showMessage({Owner::Manager, "Installed.", "Done", Icon::Information, Buttons::Ok}),
              Answer::Ok);
    EXPECT_FALSE(dialogs.refused());
    EXPECT_EQ(dialogs.showMessage({Owner::Editor, "Load a file.", "Replace", Icon::Warning, Buttons::Ok}),
              Answer::Ok);
    EXPECT_TRUE(dialogs.refused());
    EXPECT_EQ(out.str(), "Installed.\n");
    EXPECT_EQ(err.str(), "Load a file.\n");
}

TEST(TerminalDialogs, AQuestionIsNeverPutAndCountsAsDeclined) {
    std::ostringstream out;
    std::ostringstream err;
    TerminalDialogs dialogs(out, err);
    EXPECT_EQ(dialogs.showMessage(
                  {Owner::Editor, "Not clean.\r\nContinue anyway?", "Error", Icon::Error, Buttons::YesNo}),
              Answer::No);
    EXPECT_TRUE(dialogs.refused());
    EXPECT_EQ(out.str(), "");
    // The question's CR LF reaches the terminal as one LF.
    EXPECT_EQ(err.str(), "Not clean.\nContinue anyway?\n");
}

TEST(TerminalDialogs, EitherOrderOfCarriageReturnAndLineFeedIsOneLineEnd) {
    const struct {
        const char* text;
        const char* lines;
    } cases[] = {
        {"", "\n"},
        {"One.", "One.\n"},
        {"One.\n", "One.\n"},
        {"One.\r\nTwo.", "One.\nTwo.\n"},
        {"One.\n\rTwo.", "One.\nTwo.\n"},
        {"One.\rTwo.", "One.\nTwo.\n"},
        {"One.\n\nTwo.", "One.\n\nTwo.\n"},
        {"One.\r\n\r\nTwo.", "One.\n\nTwo.\n"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(terminalText(test.text), test.lines) << test.text;
    }
}

}  // namespace
}  // namespace stm::cli

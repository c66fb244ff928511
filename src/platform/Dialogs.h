#pragma once

#include <optional>
#include <string>

namespace stm::platform {

// Which window owns a message box: the one whose command runs.
enum class Owner { Manager, Editor };
enum class Icon { Information, Warning, Error };
enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

struct Message {
    Owner owner = Owner::Manager;
    std::string text;     // UTF-8
    std::string caption;  // UTF-8
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;
};

// Everything the program asks of the user goes through this, so that the windows show real
// boxes and tests answer them from a script.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // Shows the box modally and returns the button pressed.
    virtual Answer showMessage(const Message& message) = 0;
};

}  // namespace stm::platform

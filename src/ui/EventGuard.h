#pragma once

#include <functional>

#include "platform/Dialogs.h"
#include "ui/UiServices.h"

class QWidget;

namespace stm::ui {

// Runs an event handler entered from the event loop. An error that it raises ends it there and is
// shown by the application's error report (the error's text by the "." rule, the application's
// title, the error icon, OK, owned by `owner`); nothing crosses Qt's event dispatch. Afterwards,
// also after an error, both windows are brought in line with their models.
void handleEvent(const UiServices& services, platform::Owner owner, const std::function<void()>& handler);

// Brings both windows, where they exist, in line with their models.
void syncWindowsWithModels();

// The window that stands for a message box's owner (null while it does not exist).
QWidget* windowOf(platform::Owner owner);

// Shows the application's error report for `message`.
void showErrorReport(const UiServices& services, platform::Owner owner, const std::string& message);

// Holds the wait cursor while a long file operation runs.
class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace stm::ui

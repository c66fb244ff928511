#pragma once

#include <functional>
#include <string>

#include "platform/Dialogs.h"
#include "shell/ProgramFolder.h"
#include "ui/DocumentOpener.h"
#include "ui/OpenDialog.h"

namespace stm::ui {

// What the two windows need from outside: the program folder, the boxes and the dialog they show,
// the document opener, and the application's title and end. The program passes the real ones,
// tests their fakes, so no window reaches for a global of its own.
struct UiServices {
    ProgramFolder folder;
    platform::Dialogs& dialogs;
    OpenDialog& openDialog;
    DocumentOpener& documents;
    std::string applicationTitle;     // the caption of the error report
    std::function<void()> terminate;  // asks the application to end
};

}  // namespace stm::ui

// The main program block: the manager window first, then the editor window, then the event loop
// until the manager window closes.
#include <QApplication>

#include "platform/FileSystem.h"
#include "shell/ErrorReport.h"
#include "shell/ProgramFolder.h"
#include "ui/Application.h"
#include "ui/DocumentOpener.h"
#include "ui/EventGuard.h"
#include "ui/OpenDialog.h"
#include "ui/QtDialogs.h"

int main(int argc, char** argv) {
    QApplication qtApplication(argc, argv);
    // The windows end the program themselves: closing the manager ends it, closing the editor
    // only hides it.
    QApplication::setQuitOnLastWindowClosed(false);

    stm::ui::QtDialogs dialogs(stm::ui::windowOf, stm::ui::syncWindowsWithModels);
    stm::ui::QtOpenDialog openDialog;
    stm::ui::QtDocumentOpener documents;
    stm::ui::UiServices services{stm::ProgramFolder::ofRunningExecutable(),
                                 dialogs,
                                 openDialog,
                                 documents,
                                 stm::applicationTitle(stm::platform::executablePath()),
                                 {}};

    stm::ui::Application application(services);
    application.createForms();
    return application.run();
}

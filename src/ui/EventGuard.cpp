/*
 * Wraps event handlers so that their errors become message boxes, then refreshes both windows from
 * their models. The globals Form1 and Form2 supply both the windows to refresh and the owners of
 * message boxes. WaitCursor ties Qt's override cursor to a scope.
 */
#include "ui/EventGuard.h"

#include <exception>

#include <QApplication>

#include "shell/ErrorReport.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace stm::ui {

void syncWindowsWithModels() {
    // Each global may be null, and is then skipped.
    if (Form2 != nullptr) {
        Form2->syncWidgets();
    }
    if (Form1 != nullptr) {
        Form1->syncWidgets();
    }
}

QWidget* windowOf(platform::Owner owner) {
    if (owner == platform::Owner::Editor) {
        return Form1;
    }
    // Any owner other than Editor maps to Form2.
    return Form2;
}

void showErrorReport(const UiServices& services, platform::Owner owner, const std::string& message) {
    services.dialogs.showMessage({owner, errorReportText(message), services.applicationTitle,
                                  platform::Icon::Error, platform::Buttons::Ok});
}

void handleEvent(const UiServices& services, platform::Owner owner, const std::function<void()>& handler) {
    try {
        try {
            handler();
        } catch (const std::exception& error) {
            showErrorReport(services, owner, error.what());
        } catch (...) {
            showErrorReport(services, owner, "Unknown error");
        }
    } catch (...) {
        // The report itself failed (no box could be shown): the event ends quietly rather than
        // taking the program down from inside Qt's dispatch.
    }
    // Runs after success and after a reported error alike, so the widgets also show model changes
    // that a handler made before it failed.
    syncWindowsWithModels();
}

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

// Qt stacks override cursors, so each WaitCursor removes exactly the one it set, also when the
// operation throws.
WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

}  // namespace stm::ui

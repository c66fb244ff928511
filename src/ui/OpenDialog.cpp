/*
 * Runs a Qt file dialog for one file and keeps the confirmed name for the next run.
 */
#include "ui/OpenDialog.h"

#include <QFileDialog>

namespace stm::ui {

bool QtOpenDialog::execute(QWidget* owner) {
    QFileDialog dialog(owner, QString::fromStdString(title_));
    dialog.setObjectName("OpenDialog1");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile also accepts a name that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!fileName_.empty()) {
        dialog.selectFile(QString::fromStdString(fileName_));
    }
    // Cancelling leaves fileName_ unchanged, so the previous name is offered again on the next
    // run.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    fileName_ = dialog.selectedFiles().constFirst().toStdString();
    return true;
}

}  // namespace stm::ui

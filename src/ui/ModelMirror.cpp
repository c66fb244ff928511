/*
 * Copies GUI-free models into Qt widgets with their signals blocked and reads the user's selection
 * back. Only changed texts are written, so unchanged rows and the edit box's state are left as
 * they are.
 */
#include "ui/ModelMirror.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace stm::ui {

void showList(QListWidget* list, const ListModel& model) {
    const QSignalBlocker blocker(list);
    const int count = static_cast<int>(model.size());
    // Surplus rows are removed from the end; takeItem gives up ownership, so delete frees them.
    while (list->count() > count) {
        delete list->takeItem(list->count() - 1);
    }
    for (int row = 0; row < count; ++row) {
        const QString text = QString::fromStdString(model.at(static_cast<std::size_t>(row)));
        if (row < list->count()) {
            QListWidgetItem* item = list->item(row);
            if (item->text() != text) {
                item->setText(text);
            }
        } else {
            list->addItem(text);
        }
    }
    if (model.hasSelection()) {
        list->setCurrentRow(model.selectedIndex());
    } else {
        // Both calls are needed: clearSelection alone leaves the current item set.
        list->clearSelection();
        list->setCurrentItem(nullptr);
    }
}

void showText(QLineEdit* edit, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (edit->text() != shown) {
        // Setting the text only when it differs keeps the cursor where the user left it.
        const QSignalBlocker blocker(edit);
        edit->setText(shown);
    }
}

int selectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    // The first selected item stands for the selection; an empty selection gives kNoSelection.
    return selected.isEmpty() ? ListModel::kNoSelection : list->row(selected.constFirst());
}

}  // namespace stm::ui

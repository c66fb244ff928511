#pragma once

#include <string>

#include "shell/ListModel.h"

class QLineEdit;
class QListWidget;

// The windows keep their state in GUI-free models; these show a model in its widget without
// raising the widget's change signals, so that only the user's own changes reach the handlers.
namespace stm::ui {

// Makes the list's lines and selection those of `model`; lines that did not change stay as they
// are, so the list keeps its scroll position when only the selection or a few lines changed.
void showList(QListWidget* list, const ListModel& model);

void showText(QLineEdit* edit, const std::string& text);

// The line the user has selected, or ListModel::kNoSelection.
int selectedRow(const QListWidget* list);

}  // namespace stm::ui

#pragma once

#include <functional>

#include <QString>

#include "platform/Dialogs.h"

class QWidget;

namespace stm::ui {

// The message boxes of the windows: a QMessageBox owned by the window whose command runs, with
// the message's icon and buttons. Texts are shown as plain text (a file name is never read as
// markup), with CR LF and LF CR line ends taken as one line break.
class QtDialogs : public platform::Dialogs {
  public:
    // `ownerOf` names the window that stands for an Owner (null: no owner). `beforeShow` runs
    // before every box, so the windows can show the models' state behind it.
    explicit QtDialogs(std::function<QWidget*(platform::Owner)> ownerOf,
                       std::function<void()> beforeShow = {});

    platform::Answer showMessage(const platform::Message& message) override;

  private:
    std::function<QWidget*(platform::Owner)> ownerOf_;
    std::function<void()> beforeShow_;
};

// The text as a message box shows it: each CR LF or LF CR pair one line break.
QString messageBoxText(const std::string& utf8);

}  // namespace stm::ui

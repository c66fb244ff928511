/*
 * Shows each platform message as a modal QMessageBox and maps the pressed button back to an
 * Answer. showMessage runs the optional beforeShow callback, gets the owner widget from ownerOf,
 * and takes the icon from boxIcon and the plain text from messageBoxText. ArrowWhileShown swaps
 * any active override cursor for the arrow while the box runs and pops it afterwards. A box with
 * only an Ok button always answers Ok.
 */
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace stm::ui {

namespace {

QMessageBox::Icon boxIcon(platform::Icon icon) {
    switch (icon) {
        case platform::Icon::Warning:
            return QMessageBox::Warning;
        case platform::Icon::Error:
            return QMessageBox::Critical;
        case platform::Icon::Information:
            break;
    }
    // Information is also the result for any value outside the two cases above.
    return QMessageBox::Information;
}

// A box shown while an operation holds the wait cursor gets the ordinary pointer for itself.
class ArrowWhileShown {
  public:
    // A cursor is pushed only when one is already overridden, so the destructor's restore pops
    // just this arrow and leaves the outer cursor in place.
    ArrowWhileShown() : active_(QApplication::overrideCursor() != nullptr) {
        if (active_) {
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        }
    }
    ~ArrowWhileShown() {
        if (active_) {
            QApplication::restoreOverrideCursor();
        }
    }
    ArrowWhileShown(const ArrowWhileShown&) = delete;
    ArrowWhileShown& operator=(const ArrowWhileShown&) = delete;

  private:
    bool active_;
};

}  // namespace

QString messageBoxText(const std::string& utf8) {
    QString text = QString::fromStdString(utf8);
    // CR LF goes first, so "\r\n\r" becomes "\n\r" here and then a single "\n" on the next line.
    text.replace("\r\n", "\n");
    text.replace("\n\r", "\n");
    return text;
}

QtDialogs::QtDialogs(std::function<QWidget*(platform::Owner)> ownerOf, std::function<void()> beforeShow)
    : ownerOf_(std::move(ownerOf)), beforeShow_(std::move(beforeShow)) {}

platform::Answer QtDialogs::showMessage(const platform::Message& message) {
    if (beforeShow_) {
        beforeShow_();
    }
    QWidget* owner = ownerOf_ ? ownerOf_(message.owner) : nullptr;
    const bool question = message.buttons == platform::Buttons::YesNo;
    QMessageBox box(boxIcon(message.icon), QString::fromStdString(message.caption),
                    messageBoxText(message.text),
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner);
    box.setObjectName("MessageBox");
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(question ? QMessageBox::Yes : QMessageBox::Ok);
    ArrowWhileShown arrow;
    const int pressed = box.exec();
    if (!question) {
        return platform::Answer::Ok;
    }
    // Escape and the close box count as No: only an explicit Yes goes on.
    return pressed == QMessageBox::Yes ? platform::Answer::Yes : platform::Answer::No;
}

}  // namespace stm::ui

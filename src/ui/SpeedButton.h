#pragma once

#include <QToolButton>

namespace stm::ui {

// A button pressed with the mouse only: it never takes the keyboard focus and its caption carries
// no access key. A flat one shows its border only while the mouse is over it.
class SpeedButton : public QToolButton {
  public:
    enum class Look { Raised, Flat };

    SpeedButton(const QString& caption, QWidget* parent, Look look = Look::Raised);
};

}  // namespace stm::ui

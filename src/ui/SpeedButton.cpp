/*
 * Builds a text-only tool button that never takes the focus and is auto-raised when Flat.
 */
#include "ui/SpeedButton.h"

namespace stm::ui {

SpeedButton::SpeedButton(const QString& caption, QWidget* parent, Look look) : QToolButton(parent) {
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(look == Look::Flat);
}

}  // namespace stm::ui

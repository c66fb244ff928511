#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;
class QListWidget;

// The look that both windows share: colours, font, a fixed frame without minimize and maximize
// buttons, controls placed at pixel positions, centring on the first showing.
namespace stm::ui {

inline const QColor kWindowColour{225, 225, 225};  // $E1E1E1
inline const QColor kCream{255, 251, 240};         // clCream, the lists and edit boxes

// Tahoma at 11 pixels (8 points at 96 pixels per inch); the fallbacks keep a similar width where
// Tahoma is not installed.
QFont formFont();

// Caption, colour, font and a frame with the system menu and close box only. The caller fixes the
// size once the window's content is known.
void setUpFixedWindow(QWidget* window, const QString& caption);

// Places a control at its table position, relative to its parent's client area.
void place(QWidget* control, int left, int top, int width, int height);

// The clCream background of the lists and edit boxes.
void paintCream(QWidget* control);

// Every line of the list is `height` pixels high.
void setItemHeight(QListWidget* list, int height);

// Where a window of `size` lies when centred on `desktop` (the rectangle spanning all monitors):
// integer halves, raised to the desktop's left or top edge when it would lie beyond it.
QPoint centredTopLeft(const QRect& desktop, const QSize& size);

// Moves `window` to the centre of the desktop; for its first showing.
void centreOnDesktop(QWidget* window);

}  // namespace stm::ui

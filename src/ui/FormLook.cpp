/*
 * Gives the windows their shared appearance: a fixed font and palette, a fixed frame, absolute
 * placement, uniform list rows and centring on the virtual desktop. centredTopLeft is a pure
 * calculation used by centreOnDesktop, so it can be checked without a screen.
 */
#include "ui/FormLook.h"

#include <algorithm>

#include <QGuiApplication>
#include <QListWidget>
#include <QPalette>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QWidget>

namespace stm::ui {

namespace {

// Replaces only the height of each row's size hint; the width stays what the default delegate
// computes.
class FixedHeightDelegate : public QStyledItemDelegate {
  public:
    FixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height_);
        return size;
    }

  private:
    int height_;
};

}  // namespace

QFont formFont() {
    QFont font;
    // Qt uses the first family in this list that is installed.
    font.setFamilies({"Tahoma", "Liberation Sans", "Arial", "DejaVu Sans"});
    // A pixel size rather than a point size keeps the text the same height whatever the screen's
    // dots per inch.
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

void setUpFixedWindow(QWidget* window, const QString& caption) {
    window->setWindowTitle(caption);
    // Only the listed hints are kept, so no minimize or maximize button appears; the fixed-size
    // dialog hint applies on Windows only.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, kWindowColour);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    window->setPalette(palette);
    // Without auto-fill, the palette's window colour would not be painted behind the controls.
    window->setAutoFillBackground(true);
    window->setFont(formFont());
}

void place(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(left, top, width, height);
}

void paintCream(QWidget* control) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, kCream);
    palette.setColor(QPalette::Text, Qt::black);
    control->setPalette(palette);
}

void setItemHeight(QListWidget* list, int height) {
    // The list becomes the delegate's parent and deletes it; uniform sizes let the view skip
    // measuring each row.
    list->setItemDelegate(new FixedHeightDelegate(height, list));
    list->setUniformItemSizes(true);
}

QPoint centredTopLeft(const QRect& desktop, const QSize& size) {
    // A desktop at 0,0 of 1920x1080 and a window of 400x300 give 960 - 200 = 760 and 540 - 150 =
    // 390.
    const int left = desktop.left() + desktop.width() / 2 - size.width() / 2;
    const int top = desktop.top() + desktop.height() / 2 - size.height() / 2;
    // A window larger than the desktop would start beyond its edge; a window 2000 wide on a
    // 1920-wide desktop gets left 0 rather than -40.
    return {std::max(left, desktop.left()), std::max(top, desktop.top())};
}

void centreOnDesktop(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // Before the first showing the frame is not known yet; the client size stands in for it.
    QSize size = window->frameGeometry().size();
    if (size.isEmpty()) {
        size = window->size();
    }
    // virtualGeometry spans every monitor of the primary screen's virtual desktop, not only the
    // primary one.
    window->move(centredTopLeft(screen->virtualGeometry(), size));
}

}  // namespace stm::ui

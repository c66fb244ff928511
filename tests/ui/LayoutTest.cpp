// What the user sees of the two windows: sizes, controls out of reach, invisible controls, the
// look; and screenshots of both windows for a person to compare with the design.
#include <iostream>
#include <limits>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "UiTestSupport.h"
#include "platform/PathText.h"
#include "ui/FormLook.h"

namespace stm::testing {
namespace {

// Each test starts with the manager shown and the editor opened through the menu, waiting until
// the editor is exposed so its geometry is final.
class LayoutTest : public WindowsTest {
  protected:
    void SetUp() override {
        start();
        showManager();
        manager().ListBox1->setFocus();
        chooseMenu(manager().NewSoundtrack1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor()));
    }
};

TEST_F(LayoutTest, BothWindowsHaveTheirFixedClientSizeAndNoMinimizeOrMaximizeButton) {
    // The client widget is checked separately because the manager's client area is its central
    // widget below the menu bar, while the editor's is the window itself.
    struct Window {
        QWidget* window;
        QWidget* client;
        QSize size;
        const char* caption;
    };
    const Window windows[] = {
        {&manager(), manager().centralWidget(), {502, 350}, "Velmorian Soundtrack Manager"},
        {&editor(), &editor(), {506, 360}, "Velmorian Soundtrack Editor"},
    };
    for (const auto& [window, client, size, caption] : windows) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(window->windowTitle(), caption);
        EXPECT_EQ(client->size(), size);
        // Equal minimum and maximum sizes are what fix the frame; the client size alone would not
        // stop resizing.
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the frame cannot be resized";
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_EQ(window->palette().color(QPalette::Window), ui::kWindowColour);
        const QFontInfo font(window->font());
        // The font passes if it resolves to any one of these four families; the pixel size must be
        // 11 regardless of which one.
        EXPECT_TRUE(
            QStringList({"Tahoma", "Liberation Sans", "Arial", "DejaVu Sans"}).contains(font.family()))
            << font.family().toStdString();
        EXPECT_EQ(font.pixelSize(), 11);
    }
    // Each window was centred on the desktop when first shown.
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    for (QWidget* window : {static_cast<QWidget*>(&manager()), static_cast<QWidget*>(&editor())}) {
        EXPECT_EQ(window->frameGeometry().topLeft(),
                  ui::centredTopLeft(desktop, window->frameGeometry().size()))
            << window->objectName().toStdString();
    }
    // The menu bar lies above the manager's client area, not inside it.
    EXPECT_EQ(manager().centralWidget()->y(), manager().MainMenu1->height());
    // The frame height is the 350-pixel client plus the menu bar: a 21-pixel menu bar gives 371.
    EXPECT_EQ(manager().height(), 350 + manager().MainMenu1->height());
}

// The five hidden buttons are visible and enabled but lie wholly below the client area, so only a
// press from code reaches them; the state-holding controls are invisible.
TEST_F(LayoutTest, TheEditorHidesItsButtonsBelowAndItsStateControls) {
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(editor().SpeedButton1),
                                    static_cast<QAbstractButton*>(editor().SpeedButton2),
                                    static_cast<QAbstractButton*>(editor().SpeedButton3),
                                    static_cast<QAbstractButton*>(editor().SpeedButton4),
                                    static_cast<QAbstractButton*>(editor().SpeedButton10)}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(button->isEnabled());
        // A button's top edge at or below the editor's height puts it wholly outside the visible
        // client area, while it stays visible and enabled to Qt.
        EXPECT_GE(button->y(), editor().height());
    }
    for (QWidget* control :
         {static_cast<QWidget*>(editor().Label1), static_cast<QWidget*>(editor().Edit1),
          static_cast<QWidget*>(editor().ListBox2), static_cast<QWidget*>(editor().ListBox3)}) {
        EXPECT_FALSE(control->isVisible()) << control->objectName().toStdString();
    }
    EXPECT_TRUE(editor().Edit2->isReadOnly());
    // Qt's default limit is 32767 characters, so this checks the name box was set to accept any
    // length.
    EXPECT_EQ(editor().Edit3->maxLength(), std::numeric_limits<int>::max());
    EXPECT_FALSE(editor().Label3->isEnabled());
    EXPECT_FALSE(manager().Label1->isEnabled());
}

TEST_F(LayoutTest, SpeedButtonsTakeNoFocusAndCarryNoAccessKey) {
    for (QWidget* window : {static_cast<QWidget*>(&manager()), static_cast<QWidget*>(&editor())}) {
        for (const QAbstractButton* button :
             window->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();
        }
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->objectName().startsWith("SpeedButton")) {
                EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();
                // An ampersand in a Qt button's text would define a keyboard access key.
                EXPECT_FALSE(button->text().contains('&')) << button->text().toStdString();
            }
        }
    }
    EXPECT_TRUE(editor().SpeedButton5->autoRaise()) << "\"...\" is flat";
    EXPECT_FALSE(editor().SpeedButton8->autoRaise());
    EXPECT_EQ(editor().GroupBox1->title(), "  Music List  ");
    EXPECT_EQ(editor().GroupBox2->title(), "  New Audio File  ");
    EXPECT_EQ(editor().GroupBox3->title(), "  Soundtrack Name  ");
    EXPECT_EQ(manager().GroupBox1->title(), "  Available Soundtracks  ");
    for (const QWidget* cream :
         {static_cast<QWidget*>(manager().ListBox1), static_cast<QWidget*>(editor().ListBox1),
          static_cast<QWidget*>(editor().Edit2), static_cast<QWidget*>(editor().Edit3)}) {
        EXPECT_EQ(cream->palette().color(QPalette::Base), ui::kCream) << cream->objectName().toStdString();
    }
}

TEST(CentredTopLeft, CentresOnTheDesktopAndStaysInsideItsTopLeftEdge) {
    struct Case {
        QRect desktop;
        QSize window;
        QPoint expected;
    };
    // The expected points follow (desktop size minus window size) / 2 added to the desktop's
    // top-left, for example 1920 - 518 = 1402, halved to 701, and 1080 - 410 = 670, halved to 335.
    const Case cases[] = {
        {{0, 0, 1920, 1080}, {518, 410}, {701, 335}},
        {{0, 0, 1921, 1081}, {519, 411}, {701, 335}},     // halves rounded down
        {{-1280, 0, 3200, 1200}, {518, 410}, {61, 395}},  // a monitor left of the primary one
        {{0, 0, 400, 300}, {518, 410}, {0, 0}},           // larger than the desktop
        {{100, 50, 400, 300}, {518, 410}, {100, 50}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::centredTopLeft(c.desktop, c.window), c.expected);
    }
}

// Saves both windows as the user sees them, for comparison with the design.
TEST_F(LayoutTest, SavesScreenshotsOfBothWindows) {
    // A selected soundtrack, a selected track, a browsed file and a typed name fill both windows,
    // so the screenshots show them in use.
    selectSoundtrack("Night Drive");
    clickLine(editor().ListBox1, 3);
    openDialog.chooseNext("/home/player/Music/harbor_theme.ogg");
    click(editor().SpeedButton5);
    QTest::keyClicks(editor().Edit3, "Night Drive");

    const QDir folder(STM_SCREENSHOT_DIR);
    // mkpath(".") creates the screenshot folder itself, including any missing parents.
    ASSERT_TRUE(folder.mkpath("."));
    const std::pair<QWidget*, QString> shots[] = {{&manager(), "manager.png"}, {&editor(), "editor.png"}};
    for (const auto& [window, name] : shots) {
        const QPixmap picture = window->grab();
        // The grabbed picture must match the window size, so the saved image holds the whole
        // window at its real size.
        EXPECT_EQ(picture.size(), window->size());
        EXPECT_TRUE(picture.save(folder.filePath(name))) << folder.filePath(name).toStdString();
        std::cout << "screenshot: " << folder.filePath(name).toStdString() << "\n";
    }
}

}  // namespace
}  // namespace stm::testing

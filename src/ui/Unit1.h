#pragma once

#include <QWidget>

#include "gamedata/EditorModel.h"
#include "ui/SpeedButton.h"
#include "ui/UiServices.h"

class QAbstractButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace stm::ui {

class TForm2;

// The editor window: the game's music tracks, the audio file offered for the selected track and
// the soundtrack's name. Owned by the manager window (in front of it, no taskbar button of its
// own); closing it only hides it. Five buttons lie below its client area, out of the user's
// reach: the manager and the operations press them from code.
class TForm1 : public QWidget {
  public:
    // Builds the window hidden, owned by `owner`, and makes it the instance Form1; FormCreate is
    // run by the start-up.
    TForm1(UiServices& services, TForm2* owner);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Components, in declaration order (there is no SpeedButton7).
    SpeedButton* SpeedButton1;  // "Get Clean List", hidden
    SpeedButton* SpeedButton2;  // "BinaryInsertTest", hidden
    SpeedButton* SpeedButton3;  // "New Track", hidden
    SpeedButton* SpeedButton4;  // "Fix", hidden
    QGroupBox* GroupBox1;
    QListWidget* ListBox1;  // the track names
    QGroupBox* GroupBox2;
    QLineEdit* Edit1;  // invisible: the selected track's name
    QLineEdit* Edit2;  // read-only: the audio file offered for assignment
    QLabel* Label1;
    QLabel* Label2;
    SpeedButton* SpeedButton5;  // "..."
    SpeedButton* SpeedButton8;  // "Save Soundtrack"
    QListWidget* ListBox2;      // invisible: per track the assigned file or "none"
    OpenDialog& OpenDialog1;
    SpeedButton* SpeedButton9;   // "Exit"
    SpeedButton* SpeedButton10;  // "Restore Tracks", hidden
    QLabel* Label3;
    QListWidget* ListBox3;      // invisible: the growing copy of the names
    SpeedButton* SpeedButton6;  // "Replace Selected Track"
    QGroupBox* GroupBox3;
    QLabel* Label4;
    QLineEdit* Edit3;  // the soundtrack's name

    // The editor's state; the controls above show it.
    EditorModel Model;

    // Event handlers. Calling one from code is pressing its control: errors reach the caller.
    void SpeedButton1Click(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void FormCreate(QObject* Sender);
    void ListBox1Click(QObject* Sender);
    void SpeedButton8Click(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);
    void SpeedButton5Click(QObject* Sender);
    void SpeedButton10Click(QObject* Sender);
    void SpeedButton9Click(QObject* Sender);
    void ListBox1KeyPress(QObject* Sender, QChar& Key);

    // Shows the model in the lists and boxes.
    void syncWidgets();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void createControls();
    void connectEvents(TForm2* owner);
    using Handler = void (TForm1::*)(QObject*);
    void wire(QAbstractButton* button, Handler handler);
    void runEvent(Handler handler, QObject* sender);

    UiServices& services_;
    bool shownBefore_ = false;
};

// The single editor window while it exists.
extern TForm1* Form1;

}  // namespace stm::ui

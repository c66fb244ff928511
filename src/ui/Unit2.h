#pragma once

#include <QMainWindow>

#include "shell/ListModel.h"
#include "ui/SpeedButton.h"
#include "ui/UiServices.h"

class QAbstractButton;
class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;

namespace stm::ui {

// The manager window, the application's main window: the list of saved soundtracks and the
// commands install, restore, new soundtrack, read-me and exit. Closing it ends the program.
class TForm2 : public QMainWindow {
  public:
    // Builds the window hidden and makes it the instance Form2; FormCreate is run by the start-up.
    explicit TForm2(UiServices& services);
    ~TForm2() override;
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    // Components, in declaration order.
    QGroupBox* GroupBox1;
    QListWidget* ListBox1;
    SpeedButton* SpeedButton1;  // "Install Selected"
    SpeedButton* SpeedButton2;  // "Restore Original"
    QLabel* Label1;
    QMenuBar* MainMenu1;
    QMenu* General1;  // "Menu"
    QAction* Exit1;
    QAction* RestoreOriginal1;
    QAction* InstallSoundtrack1;
    QAction* N1;
    QAction* NewSoundtrack1;
    QAction* N2;
    SpeedButton* SpeedButton3;  // "Exit"
    QMenu* Help1;
    QAction* ReadMe1;

    // The catalogue that ListBox1 shows: its lines and the selected soundtrack.
    ListModel ListBox1Items;

    // Event handlers. Calling one from code is pressing its control: errors reach the caller.
    void FormCreate(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void NewSoundtrack1Click(QObject* Sender);
    void Exit1Click(QObject* Sender);
    void RestoreOriginal1Click(QObject* Sender);
    void InstallSoundtrack1Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void ReadMe1Click(QObject* Sender);

    // Shows the catalogue in ListBox1.
    void syncWidgets();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void createControls(QWidget* client);
    void createMenu();
    void connectEvents();
    using Handler = void (TForm2::*)(QObject*);
    // Connects a control's event to its handler through the application's error report.
    void wire(QAbstractButton* button, Handler handler);
    void wire(QAction* item, Handler handler);
    void runEvent(Handler handler, QObject* sender);

    UiServices& services_;
    bool shownBefore_ = false;
};

// The single manager window while it exists, as the other window and the start-up reach it.
extern TForm2* Form2;

}  // namespace stm::ui

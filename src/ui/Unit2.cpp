/*
 * Builds and runs the single manager window, the main window that lists the saved soundtracks. The
 * constructor registers the instance in Form2, builds the client area and menu, fixes the frame
 * size, and wires every button and menu item through handleEvent with Owner::Manager. Menu items
 * forward to the matching button handlers. Install, restore and new soundtrack work on the editor
 * through the global Form1 and its Model, so both windows must exist before those commands run.
 * The catalogue lives in ListBox1Items: the user's selection is written into it and syncWidgets
 * shows it.
 */
#include "ui/Unit2.h"

#include <stdexcept>

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

#include "gamedata/GameFiles.h"
#include "scripts/Catalogue.h"
#include "scripts/InstallSoundtrack.h"
#include "ui/EventGuard.h"
#include "ui/FormLook.h"
#include "ui/ModelMirror.h"
#include "ui/Unit1.h"

namespace stm::ui {

TForm2* Form2 = nullptr;

using platform::Owner;

TForm2::TForm2(UiServices& services) : QMainWindow(nullptr), services_(services) {
    if (Form2 != nullptr) {
        throw std::logic_error("the manager window exists once");
    }
    Form2 = this;
    setObjectName("Form2");
    setUpFixedWindow(this, "Velmorian Soundtrack Manager");

    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    // With the SetFixedSize constraint below, the window is 502 by 350 plus the menu bar and
    // frame, and it cannot be resized.
    client->setFixedSize(502, 350);
    setCentralWidget(client);
    createControls(client);
    createMenu();
    // The client area keeps its designed size below the menu bar, and the frame cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connectEvents();
}

TForm2::~TForm2() {
    // The controls go after this object: nothing they signal while going may reach it.
    ListBox1->disconnect(this);
    if (Form2 == this) {
        Form2 = nullptr;
    }
}

void TForm2::createControls(QWidget* client) {
    SpeedButton1 = new SpeedButton("Install Selected", client);
    place(SpeedButton1, 316, 320, 100, 23);
    SpeedButton2 = new SpeedButton("Restore Original", client);
    place(SpeedButton2, 202, 320, 108, 23);
    Label1 = new QLabel("[ Coded by Brindlemox ]", client);
    place(Label1, 12, 326, 110, 13);
    Label1->adjustSize();
    Label1->setEnabled(false);
    SpeedButton3 = new SpeedButton("Exit", client);
    place(SpeedButton3, 421, 320, 73, 23);
    GroupBox1 = new QGroupBox("  Available Soundtracks  ", client);
    place(GroupBox1, 6, 8, 490, 305);
    ListBox1 = new QListWidget(GroupBox1);
    place(ListBox1, 9, 21, 472, 273);
    paintCream(ListBox1);
    setItemHeight(ListBox1, 13);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setSortingEnabled(false);

    const std::pair<QObject*, const char*> names[] = {
        {SpeedButton1, "SpeedButton1"}, {SpeedButton2, "SpeedButton2"}, {Label1, "Label1"},
        {SpeedButton3, "SpeedButton3"}, {GroupBox1, "GroupBox1"},       {ListBox1, "ListBox1"},
    };
    for (const auto& [object, name] : names) {
        object->setObjectName(name);
    }
}

void TForm2::createMenu() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    setMenuBar(MainMenu1);
    // The access keys are the ones the menu would get automatically: each item's first free letter.
    General1 = MainMenu1->addMenu("&Menu");
    General1->setObjectName("General1");
    NewSoundtrack1 = General1->addAction("&New Soundtrack ...");
    InstallSoundtrack1 = General1->addAction("&Install Selected ...");
    // Twelve hyphens: a disabled item, not a separator line.
    N2 = General1->addAction("------------");
    N2->setEnabled(false);
    RestoreOriginal1 = General1->addAction("&Restore Original ...");
    N1 = General1->addAction("------------");
    N1->setEnabled(false);
    Exit1 = General1->addAction("&Exit");
    // The editor adds this same action to itself, so Ctrl+Q also triggers it there.
    Exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    Help1 = MainMenu1->addMenu("&Help");
    Help1->setObjectName("Help1");
    ReadMe1 = Help1->addAction("&ReadMe");

    const std::pair<QAction*, const char*> names[] = {
        {NewSoundtrack1, "NewSoundtrack1"},
        {InstallSoundtrack1, "InstallSoundtrack1"},
        {N2, "N2"},
        {RestoreOriginal1, "RestoreOriginal1"},
        {N1, "N1"},
        {Exit1, "Exit1"},
        {ReadMe1, "ReadMe1"},
    };
    for (const auto& [action, name] : names) {
        action->setObjectName(name);
    }
}

void TForm2::runEvent(Handler handler, QObject* sender) {
    handleEvent(services_, Owner::Manager, [&] { (this->*handler)(sender); });
}

void TForm2::wire(QAbstractButton* button, Handler handler) {
    connect(button, &QAbstractButton::clicked, this, [=, this] { runEvent(handler, button); });
}

// Menu items connect triggered instead of clicked, so a menu pick or shortcut goes through the
// same runEvent path as a button.
void TForm2::wire(QAction* item, Handler handler) {
    connect(item, &QAction::triggered, this, [=, this] { runEvent(handler, item); });
}

void TForm2::connectEvents() {
    wire(SpeedButton1, &TForm2::SpeedButton1Click);
    wire(SpeedButton2, &TForm2::SpeedButton2Click);
    wire(SpeedButton3, &TForm2::SpeedButton3Click);
    wire(NewSoundtrack1, &TForm2::NewSoundtrack1Click);
    wire(InstallSoundtrack1, &TForm2::InstallSoundtrack1Click);
    wire(RestoreOriginal1, &TForm2::RestoreOriginal1Click);
    wire(Exit1, &TForm2::Exit1Click);
    wire(ReadMe1, &TForm2::ReadMe1Click);

    // The list has no event of its own: a selection only waits for a command to use it. A click
    // below the last line keeps the selection, as a single-selection list box does.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        const int row = selectedRow(ListBox1);
        // As in the editor, no row while the catalogue still has a selection means a click below
        // the last line, and redrawing from ListBox1Items puts the old row back.
        if (row == ListModel::kNoSelection && ListBox1Items.hasSelection()) {
            showList(ListBox1, ListBox1Items);
            return;
        }
        ListBox1Items.select(row);
    });
}

void TForm2::syncWidgets() {
    showList(ListBox1, ListBox1Items);
}

void TForm2::showEvent(QShowEvent* event) {
    if (!shownBefore_) {
        shownBefore_ = true;
        centreOnDesktop(this);
    }
    QMainWindow::showEvent(event);
}

void TForm2::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program, without a question, whether or not the editor
    // is shown.
    event->accept();
    // The check avoids calling an empty std::function, which would throw; the close is accepted
    // either way.
    if (services_.terminate) {
        services_.terminate();
    }
}

void TForm2::FormCreate(QObject*) {
    // This fills the catalogue through the global Form2, which is this window while the single
    // instance exists.
    FindSoundtracks(services_.folder, &Form2->ListBox1Items);
}

void TForm2::SpeedButton1Click(QObject*) {
    const WaitCursor wait;
    // The install reads the editor's Model, so Form1 must exist.
    InstallSoundtrack(services_.folder, ListBox1Items, Form1->Model, services_.dialogs);
}

void TForm2::SpeedButton2Click(QObject*) {
    // This runs the editor's hidden Restore Tracks handler directly; if it throws, the success
    // message below is not shown.
    Form1->SpeedButton10Click(Form1->SpeedButton10);
    services_.dialogs.showMessage({Owner::Manager, "Original Velmorian Soundtrack has been restored.",
                                   "Soundtrack Restored", platform::Icon::Information,
                                   platform::Buttons::Ok});
}

void TForm2::NewSoundtrack1Click(QObject*) {
    // The offered file and the name are reset before the visibility toggles, so a second call
    // hides the editor again; the hidden Get Clean List handler then loads the track list into
    // Model.
    Form1->Model.Edit2 = NoTrackAssigned;
    Form1->Model.Edit3.clear();
    Form1->setVisible(!Form1->isVisible());
    Form1->SpeedButton1Click(Form1->SpeedButton1);
}

void TForm2::Exit1Click(QObject*) {
    close();
}

void TForm2::RestoreOriginal1Click(QObject*) {
    // The menu item and the button share one handler, so both restore and show the same message.
    SpeedButton2Click(SpeedButton2);
}

void TForm2::InstallSoundtrack1Click(QObject*) {
    SpeedButton1Click(SpeedButton1);
}

void TForm2::SpeedButton3Click(QObject*) {
    close();
}

void TForm2::ReadMe1Click(QObject*) {
    // The read-me path is the program folder joined with the name from game::names.
    services_.documents.open(services_.folder.join(game::names::ReadMe));
}

}  // namespace stm::ui

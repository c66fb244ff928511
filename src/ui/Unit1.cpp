/*
 * Builds and runs the single editor window. createControls places fixed-size widgets at designed
 * coordinates and names each after its field. connectEvents routes every button click, user
 * selection and typed key through handleEvent with Owner::Editor. The handlers then call the
 * game-data operations on Model and the services. User edits go into Model (the selected row, the
 * Edit3 text), and syncWidgets copies Model back into the lists and boxes. The global Form1 points
 * at the instance from construction to destruction, and the manager window reaches the editor and
 * its Model through it.
 */
#include "ui/Unit1.h"

#include <limits>
#include <stdexcept>

#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "devtools/DevTools.h"
#include "gamedata/CleanState.h"
#include "gamedata/ClipTable.h"
#include "scripts/Composer.h"
#include "ui/EventGuard.h"
#include "ui/FormLook.h"
#include "ui/ModelMirror.h"
#include "ui/Unit2.h"

namespace stm::ui {

// Null while no editor exists; the constructor throws instead of replacing a live instance.
TForm1* Form1 = nullptr;

using platform::Owner;

namespace {

// Hands every key that types a character to `onKey` before the list acts on it.
class KeyPressFilter : public QObject {
  public:
    KeyPressFilter(QObject* parent, std::function<void(QChar&)> onKey)
        : QObject(parent), onKey_(std::move(onKey)) {}

  protected:
    // The base filter's result is returned, so the list still gets the key after onKey_ has seen
    // it; only the first character of the text is passed, as a local copy that onKey_ may change
    // without effect on the event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Tab moves the focus instead of typing into the list.
            if (!key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
                QChar character = key->text().front();
                onKey_(character);
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void(QChar&)> onKey_;
};

}  // namespace

TForm1::TForm1(UiServices& services, TForm2* owner)
    : QWidget(owner), OpenDialog1(services.openDialog), services_(services) {
    // The check comes before any control is built, so a second construction leaves the first
    // instance registered.
    if (Form1 != nullptr) {
        throw std::logic_error("the editor window exists once");
    }
    Form1 = this;
    setObjectName("Form1");
    setUpFixedWindow(this, "Velmorian Soundtrack Editor");
    setFixedSize(506, 360);
    createControls();
    connectEvents(owner);
}

TForm1::~TForm1() {
    // The controls go after this object: nothing they signal while going may reach it.
    ListBox1->disconnect(this);
    // Form1 is cleared only when it still points at this window.
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

void TForm1::createControls() {
    SpeedButton1 = new SpeedButton("Get Clean List", this);
    place(SpeedButton1, 409, 399, 89, 23);
    SpeedButton2 = new SpeedButton("BinaryInsertTest", this);
    place(SpeedButton2, 8, 395, 89, 29);
    SpeedButton3 = new SpeedButton("New Track", this);
    place(SpeedButton3, 113, 395, 89, 25);
    SpeedButton4 = new SpeedButton("Fix", this);
    place(SpeedButton4, 329, 399, 49, 21);
    SpeedButton8 = new SpeedButton("Save Soundtrack", this);
    place(SpeedButton8, 317, 329, 105, 23);
    SpeedButton9 = new SpeedButton("Exit", this);
    place(SpeedButton9, 428, 329, 70, 23);
    SpeedButton10 = new SpeedButton("Restore Tracks", this);
    place(SpeedButton10, 208, 399, 97, 23);
    Label3 = new QLabel("[ Coded by Brindlemox ]", this);
    place(Label3, 10, 335, 110, 13);
    // adjustSize replaces the designed 110 by 13 with the text's own size and keeps only the
    // position.
    Label3->adjustSize();
    Label3->setEnabled(false);
    SpeedButton6 = new SpeedButton("Replace Selected Track", this);
    place(SpeedButton6, 175, 329, 136, 23);

    GroupBox1 = new QGroupBox("  Music List  ", this);
    place(GroupBox1, 8, 61, 490, 199);
    ListBox1 = new QListWidget(GroupBox1);
    place(ListBox1, 9, 24, 472, 161);
    paintCream(ListBox1);

    GroupBox2 = new QGroupBox("  New Audio File  ", this);
    place(GroupBox2, 8, 262, 490, 60);
    Label1 = new QLabel("Editor Track Name :", GroupBox2);
    place(Label1, 3, 62, 94, 13);
    Label2 = new QLabel("OGG file ( 128kbps ) :", GroupBox2);
    place(Label2, 9, 25, 103, 13);
    Label2->adjustSize();
    SpeedButton5 = new SpeedButton("...", GroupBox2, SpeedButton::Look::Flat);
    place(SpeedButton5, 457, 21, 23, 21);
    Edit1 = new QLineEdit(GroupBox2);
    place(Edit1, 64, 72, 89, 21);
    paintCream(Edit1);
    Edit2 = new QLineEdit(GroupBox2);
    place(Edit2, 120, 22, 331, 21);
    paintCream(Edit2);
    // The user cannot type here: the file shown comes from Model.Edit2, which SpeedButton5's
    // dialog sets.
    Edit2->setReadOnly(true);

    ListBox2 = new QListWidget(this);
    place(ListBox2, 494, 213, 121, 97);
    ListBox3 = new QListWidget(this);
    place(ListBox3, 504, 152, 121, 97);

    GroupBox3 = new QGroupBox("  Soundtrack Name  ", this);
    place(GroupBox3, 8, 5, 490, 54);
    Label4 = new QLabel("Name :", GroupBox3);
    place(Label4, 9, 22, 34, 13);
    Label4->adjustSize();
    Edit3 = new QLineEdit(GroupBox3);
    place(Edit3, 49, 19, 431, 21);
    paintCream(Edit3);
    // This lifts the line edit's default length limit, so a long name is neither cut when typed
    // nor when shown.
    Edit3->setMaxLength(std::numeric_limits<int>::max());

    for (QListWidget* list : {ListBox1, ListBox2, ListBox3}) {
        setItemHeight(list, 13);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // With sorting off, rows stay in the order showList adds them, so a row number picked by
        // the user is the same index the model selects.
        list->setSortingEnabled(false);
    }
    // Invisible: they hold state the user does not see (and lie outside their parents' areas).
    for (QWidget* control : std::initializer_list<QWidget*>{Label1, Edit1, ListBox2, ListBox3}) {
        control->setVisible(false);
    }

    setTabOrder(ListBox1, Edit2);
    setTabOrder(Edit2, Edit3);
    // The first control of the tab order takes the focus when the window is first activated.
    ListBox1->setFocus();

    // Each control's object name is its field name, so it can be looked up by that name.
    const std::pair<QObject*, const char*> names[] = {
        {SpeedButton1, "SpeedButton1"},
        {SpeedButton2, "SpeedButton2"},
        {SpeedButton3, "SpeedButton3"},
        {SpeedButton4, "SpeedButton4"},
        {GroupBox1, "GroupBox1"},
        {ListBox1, "ListBox1"},
        {GroupBox2, "GroupBox2"},
        {Edit1, "Edit1"},
        {Edit2, "Edit2"},
        {Label1, "Label1"},
        {Label2, "Label2"},
        {SpeedButton5, "SpeedButton5"},
        {SpeedButton8, "SpeedButton8"},
        {ListBox2, "ListBox2"},
        {SpeedButton9, "SpeedButton9"},
        {SpeedButton10, "SpeedButton10"},
        {Label3, "Label3"},
        {ListBox3, "ListBox3"},
        {SpeedButton6, "SpeedButton6"},
        {GroupBox3, "GroupBox3"},
        {Label4, "Label4"},
        {Edit3, "Edit3"},
    };
    for (const auto& [object, name] : names) {
        object->setObjectName(name);
    }
}

void TForm1::runEvent(Handler handler, QObject* sender) {
    handleEvent(services_, Owner::Editor, [&] { (this->*handler)(sender); });
}

// The lambda holds button and handler by value, so each connection keeps its own pair after wire
// returns.
void TForm1::wire(QAbstractButton* button, Handler handler) {
    connect(button, &QAbstractButton::clicked, this, [=, this] { runEvent(handler, button); });
}

void TForm1::connectEvents(TForm2* owner) {
    wire(SpeedButton1, &TForm1::SpeedButton1Click);
    wire(SpeedButton2, &TForm1::SpeedButton2Click);
    wire(SpeedButton3, &TForm1::SpeedButton3Click);
    wire(SpeedButton4, &TForm1::SpeedButton4Click);
    wire(SpeedButton5, &TForm1::SpeedButton5Click);
    wire(SpeedButton6, &TForm1::SpeedButton6Click);
    wire(SpeedButton8, &TForm1::SpeedButton8Click);
    wire(SpeedButton9, &TForm1::SpeedButton9Click);
    wire(SpeedButton10, &TForm1::SpeedButton10Click);

    // Only the user's changes of the selection reach ListBox1Click; the program's filling of the
    // list does not raise it. A click below the last line keeps the selection.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        const int row = selectedRow(ListBox1);
        // No selected row while the model still has one means the click missed every line: the
        // list is redrawn from the model, which puts the old row back, and ListBox1Click is not
        // run.
        if (row == ListModel::kNoSelection && Model.ListBox1.hasSelection()) {
            showList(ListBox1, Model.ListBox1);
            return;
        }
        // The model takes the new row before the handler runs, so ListBox1Click sees the selection
        // the user just made.
        Model.ListBox1.select(row);
        runEvent(&TForm1::ListBox1Click, ListBox1);
    });
    // The filter is parented to ListBox1 and is destroyed with it; typed keys reach
    // ListBox1KeyPress through the same handleEvent path as the clicks.
    ListBox1->installEventFilter(new KeyPressFilter(ListBox1, [this](QChar& key) {
        handleEvent(services_, Owner::Editor, [&] { ListBox1KeyPress(ListBox1, key); });
    }));
    // The user types the soundtrack's name straight into the model.
    connect(Edit3, &QLineEdit::textEdited, this,
            [this](const QString& text) { Model.Edit3 = text.toStdString(); });

    // The manager's Ctrl+Q works while the editor is the active window too.
    if (owner != nullptr) {
        // The action stays owned by the manager; adding it here makes its shortcut active while
        // this window has the focus.
        addAction(owner->Exit1);
    }
}

// The hidden Edit1, ListBox2 and ListBox3 are refreshed too, so they always mirror the model's
// values.
void TForm1::syncWidgets() {
    showList(ListBox1, Model.ListBox1);
    showList(ListBox2, Model.ListBox2);
    showList(ListBox3, Model.ListBox3);
    showText(Edit1, Model.Edit1);
    showText(Edit2, Model.Edit2);
    showText(Edit3, Model.Edit3);
}

// The window is centred only on its first show; later shows leave it wherever it was moved.
void TForm1::showEvent(QShowEvent* event) {
    if (!shownBefore_) {
        shownBefore_ = true;
        centreOnDesktop(this);
    }
    QWidget::showEvent(event);
}

void TForm1::SpeedButton1Click(QObject*) {
    LoadCleanTrackList(services_.folder, Model);
}

void TForm1::SpeedButton2Click(QObject*) {
    BinaryInsertTest(services_.folder);
}

void TForm1::SpeedButton3Click(QObject*) {
    WriteNewTrackTemplate(services_.folder);
}

void TForm1::SpeedButton4Click(QObject*) {
    SnapshotMusicLibrary(services_.folder);
}

// TrackCount is reset before the backup; when BackupCleanResFile returns false the application is
// asked to end, and this method still returns normally.
void TForm1::FormCreate(QObject*) {
    Model.TrackCount = 0;
    if (!BackupCleanResFile(services_.folder, services_.dialogs)) {
        services_.terminate();
    }
}

void TForm1::ListBox1Click(QObject*) {
    ShowSelectedTrack(Model);
}

void TForm1::SpeedButton8Click(QObject*) {
    const WaitCursor wait;
    // The catalogue comes from Form2, so the manager window must exist when this runs.
    SaveSoundtrack(services_.folder, Model, Form2->ListBox1Items, services_.dialogs);
}

void TForm1::SpeedButton6Click(QObject*) {
    ReplaceSelectedTrack(Model, services_.dialogs);
}

void TForm1::SpeedButton5Click(QObject*) {
    // Model.Edit2 changes only when the dialog is accepted; cancelling keeps the file already
    // offered.
    OpenDialog1.setTitle("Select OGG file (128kbps)");
    if (OpenDialog1.execute(this)) {
        Model.Edit2 = OpenDialog1.fileName();
    }
}

void TForm1::SpeedButton10Click(QObject*) {
    const WaitCursor wait;
    RestoreCleanState(services_.folder, Model);
}

void TForm1::SpeedButton9Click(QObject*) {
    close();
}

// The key is not used: any typed character shows the selected track's file.
void TForm1::ListBox1KeyPress(QObject*, QChar&) {
    ShowSelectedTrackFile(Model);
}

}  // namespace stm::ui

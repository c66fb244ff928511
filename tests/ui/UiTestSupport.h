#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QListWidget>
#include <QString>

#include <gtest/gtest.h>

#include "GameFolderBuilder.h"
#include "ScratchFolder.h"
#include "ScriptedDialogs.h"
#include "ui/Application.h"
#include "ui/DocumentOpener.h"
#include "ui/OpenDialog.h"
#include "ui/UiServices.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

class QAbstractButton;

namespace stm::testing {

// Message boxes answered from a script, also noting whether the wait cursor was up when each
// box was asked for.
class CursorRecordingDialogs : public ScriptedDialogs {
  public:
    platform::Answer showMessage(const platform::Message& message) override;
    const std::vector<bool>& waitCursorAtMessage() const { return waitCursor_; }
    void forget() {
        ScriptedDialogs::forget();
        waitCursor_.clear();
    }

  private:
    std::vector<bool> waitCursor_;
};

// The browse dialog answered from a script: each run takes the next answer, a file name or
// std::nullopt for Cancel. A run with no answer left fails the test.
class ScriptedOpenDialog : public ui::OpenDialog {
  public:
    void chooseNext(std::optional<std::string> file) { answers_.push_back(std::move(file)); }
    void setTitle(const std::string& title) override { title_ = title; }
    bool execute(QWidget* owner) override;
    const std::string& fileName() const override { return fileName_; }

    const std::vector<std::string>& titlesShown() const { return titles_; }
    const std::vector<QWidget*>& owners() const { return owners_; }

  private:
    std::deque<std::optional<std::string>> answers_;
    std::string title_;
    std::string fileName_;
    std::vector<std::string> titles_;
    std::vector<QWidget*> owners_;
};

class RecordingDocumentOpener : public ui::DocumentOpener {
  public:
    void open(const std::filesystem::path& document) override { opened.push_back(document); }
    std::vector<std::filesystem::path> opened;
};

// A synthetic game folder with two saved soundtracks, and the program's two windows started on
// it the way the program starts them, with every dialog answered by the test.
class WindowsTest : public ::testing::Test {
  protected:
    static GameFolderOptions readyFolder();  // a clean game whose resource file is backed up

    // Lays out the folder (samples "Night Drive" and "Quiet Forest"), then creates the windows.
    void start(const GameFolderOptions& options = readyFolder());
    // Creates the windows on the folder already laid out.
    void startWindows();
    // Shows the manager as the event loop would, and waits until it can take input.
    void showManager();
    void TearDown() override;

    ui::TForm2& manager() { return *app->manager(); }
    ui::TForm1& editor() { return *app->editor(); }

    // The user's actions.
    static void click(QAbstractButton* button);
    static void clickLine(QListWidget* list, int row);
    void chooseMenu(QAction* item);
    // Selects a soundtrack in the manager's list by its name.
    void selectSoundtrack(const std::string& name);

    static QStringList lines(const QListWidget* list);
    std::vector<std::string> texts() const;  // the texts of the boxes shown so far
    std::filesystem::path gamePath(const std::string& relative) const { return game->path(relative); }

    ScratchFolder scratch;
    std::optional<GameFolderBuilder> game;
    CursorRecordingDialogs dialogs;
    ScriptedOpenDialog openDialog;
    RecordingDocumentOpener documents;
    std::unique_ptr<ui::UiServices> services;
    std::unique_ptr<ui::Application> app;
    std::vector<SoundtrackTrack> nightDrive;
};

// A few kilobytes that start like an Ogg stream.
std::string sampleAudio(const std::string& label, std::size_t length);

}  // namespace stm::testing

#pragma once

#include <string>

class QWidget;

namespace stm::ui {

// The editor's file-open dialog: a title, a modal run, and the file name it keeps between runs
// (the last confirmed file, offered again on the next run). Tests put a scripted one in its place.
class OpenDialog {
  public:
    virtual ~OpenDialog() = default;

    virtual void setTitle(const std::string& title) = 0;
    // Runs the dialog modally over `owner`; true when the user confirmed a file, which
    // fileName() then holds as a full path (UTF-8).
    virtual bool execute(QWidget* owner) = 0;
    virtual const std::string& fileName() const = 0;
};

// The real dialog: every file listed (no filter, no default extension), no starting folder, a
// file that does not exist may be named, the current folder of the process is left alone.
class QtOpenDialog : public OpenDialog {
  public:
    void setTitle(const std::string& title) override { title_ = title; }
    bool execute(QWidget* owner) override;
    const std::string& fileName() const override { return fileName_; }

  private:
    std::string title_;
    std::string fileName_;
};

}  // namespace stm::ui

#pragma once

#include <memory>

#include "ui/UiServices.h"

namespace stm::ui {

class TForm1;
class TForm2;

// Gives the application the classic control style that the windows' layout is drawn for.
void useClassicStyle();

// The start-up and the end of the program: creates the manager window and then the editor window
// (each running its creation handler, whose errors are reported while start-up goes on), shows
// the manager and runs the event loop until the application is told to end.
class Application {
  public:
    // `services.terminate` is set to this application's terminate().
    explicit Application(UiServices& services);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Start-up steps: the manager window (filling the soundtrack list), then the editor window,
    // hidden (resetting TrackCount and taking the start-up backup, which may end the program).
    void createForms();

    // Asks the program to end: the event loop stops, or does not start when asked before it.
    void terminate();
    bool terminated() const { return terminated_; }

    // Shows the manager window, centred, and processes events until terminate(); returns the exit
    // code. A program told to end during start-up ends here without showing anything.
    int run();

    TForm2* manager() const { return manager_.get(); }
    TForm1* editor() const { return editor_; }

  private:
    UiServices& services_;
    std::unique_ptr<TForm2> manager_;
    TForm1* editor_ = nullptr;  // owned by the manager window
    bool terminated_ = false;
    bool running_ = false;
};

}  // namespace stm::ui

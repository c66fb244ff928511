#include "ui/Application.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include "ui/EventGuard.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace stm::ui {

Application::Application(UiServices& services) : services_(services) {
    services_.terminate = [this] { terminate(); };
    useClassicStyle();
}

Application::~Application() {
    // The editor goes with its owner, the manager window.
    manager_.reset();
    services_.terminate = nullptr;
}

void useClassicStyle() {
    // The windows are designed for the classic, unthemed controls: group-box captions on the
    // frame line, raised buttons, sunken lists. Where the style is missing the default stays.
    if (QApplication::style()->name().compare("windows", Qt::CaseInsensitive) != 0) {
        if (QStyle* classic = QStyleFactory::create("Windows")) {
            QApplication::setStyle(classic);
        }
    }
}

void Application::createForms() {
    manager_ = std::make_unique<TForm2>(services_);
    handleEvent(services_, platform::Owner::Manager, [this] { manager_->FormCreate(manager_.get()); });
    editor_ = new TForm1(services_, manager_.get());
    handleEvent(services_, platform::Owner::Editor, [this] { editor_->FormCreate(editor_); });
}

void Application::terminate() {
    terminated_ = true;
    if (running_) {
        QCoreApplication::exit(0);
    }
}

int Application::run() {
    if (terminated_ || manager_ == nullptr) {
        return 0;
    }
    manager_->show();
    running_ = true;
    const int code = QCoreApplication::exec();
    running_ = false;
    return code;
}

}  // namespace stm::ui

/*
 * Hands a local file to the desktop's default handler through Qt's desktop services; whether that
 * succeeds is ignored.
 */
#include "ui/DocumentOpener.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/PathText.h"

namespace stm::ui {

void QtDocumentOpener::open(const std::filesystem::path& document) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(platform::pathToUtf8(document))));
}

}  // namespace stm::ui

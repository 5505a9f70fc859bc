#include "platform/ui/detail/DesktopClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/core/Pasteboard.h"

namespace ui::detail {

namespace {

// The clipboard's text, or none when it holds no text. Only the text is asked for: listing the formats the
// clipboard offers (as hasText() does) makes Qt load every picture format it has a reader for, to name the
// picture formats among them, which took milliseconds of the start.
std::optional<std::string> clipboardText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (data == nullptr) return std::nullopt;
    const QString text = data->text();
    if (text.isNull()) return std::nullopt;
    return text.toStdString();
}

}  // namespace

void DesktopClipboard::install() {
    static bool installed = false;
    if (installed || QGuiApplication::clipboard() == nullptr) return;
    installed = true;
    auto& pasteboard = core::Pasteboard::general();
    pasteboard.setStringFromHost(clipboardText());
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                     [] { core::Pasteboard::general().setStringFromHost(clipboardText()); });
    pasteboard.setChangeHandler([](const std::optional<std::string>& text) {
        if (text) {
            QGuiApplication::clipboard()->setText(QString::fromStdString(*text), QClipboard::Clipboard);
        } else {
            QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
        }
    });
}

}  // namespace ui::detail

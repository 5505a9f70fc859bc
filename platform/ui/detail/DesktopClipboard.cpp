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
std::optional<std::string> clipboardText(QClipboard::Mode mode) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    if (data == nullptr) return std::nullopt;
    const QString text = data->text();
    if (text.isNull()) return std::nullopt;
    return text.toStdString();
}

// The pasteboard and the desktop's clipboard of `mode` as one.
void mirror(core::Pasteboard& pasteboard, QClipboard::Mode mode) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    pasteboard.setHostReader([mode] { return clipboardText(mode); });
    QObject::connect(clipboard,
                     mode == QClipboard::Selection ? &QClipboard::selectionChanged : &QClipboard::dataChanged,
                     [&pasteboard, mode] { pasteboard.setStringFromHost(clipboardText(mode)); });
    pasteboard.setChangeHandler([mode](const std::optional<std::string>& text) {
        if (text) {
            QGuiApplication::clipboard()->setText(QString::fromStdString(*text), mode);
        } else {
            QGuiApplication::clipboard()->clear(mode);
        }
    });
}

}  // namespace

void DesktopClipboard::install() {
    static bool installed = false;
    if (installed || QGuiApplication::clipboard() == nullptr) return;
    installed = true;
    mirror(core::Pasteboard::general(), QClipboard::Clipboard);
    if (QGuiApplication::clipboard()->supportsSelection())
        mirror(core::Pasteboard::selection(), QClipboard::Selection);
}

}  // namespace ui::detail

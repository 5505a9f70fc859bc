/*
 * Stands in for an engine that runs in the page process: calls become messages carrying this
 * page's id, and reports come back through received(), which turns them into calls on the client.
 * Nothing here waits for a reply. Script results find their callback by number, and the history
 * state and address are kept from the last report. The page is registered with PageProcess from
 * construction to destruction.
 */
#include "platform/web/detail/RemotePage.h"

#include <QImage>
#include <QString>
#include <QUrl>
#include <cstring>

#include "platform/web/detail/ContentWire.h"
#include "platform/web/detail/PageProcess.h"

namespace web::detail {

// Opening only stores this object's address and queues a message; no report is read meanwhile, so
// none arrives at a half-built page.
RemotePage::RemotePage(PageEngineClient client, ui::Size size, const EngineSetup& setup)
    : client_(std::move(client)), id_(PageProcess::shared().open(*this, size, setup)) {}

// Once closed, the id finds no page, so reports still on their way do not reach the destroyed
// object.
RemotePage::~RemotePage() {
    PageProcess::shared().close(id_);
}

void RemotePage::call(wire::Kind kind) {
    PageProcess::shared().send(wire::Writer(kind) << id_);
}

void RemotePage::setSize(ui::Size size) {
    PageProcess::shared().send(wire::Writer(wire::Kind::SetSize) << id_ << size.width << size.height);
}

void RemotePage::load(const QUrl& url) {
    const QString address = url.toString(QUrl::FullyEncoded);
    // The address is set at once, so it is known before the process reports; the next History
    // report replaces it.
    url_ = address.toStdString();
    PageProcess::shared().send(wire::Writer(wire::Kind::Load) << id_ << address);
}

void RemotePage::loadHtml(const std::string& html, const QUrl& baseUrl) {
    PageProcess::shared().send(wire::Writer(wire::Kind::LoadHtml) << id_ << QString::fromStdString(html)
                                                                  << baseUrl.toString(QUrl::FullyEncoded));
}

void RemotePage::reload() {
    call(wire::Kind::Reload);
}

void RemotePage::stop() {
    call(wire::Kind::Stop);
}

void RemotePage::goBack() {
    call(wire::Kind::GoBack);
}

void RemotePage::goForward() {
    call(wire::Kind::GoForward);
}

// Each script gets its own number, 1 for the first and 2 for the second, so results may come back
// in any order and still meet their own callback.
void RemotePage::runScript(const std::string& script, std::function<void(const std::string& json)> done) {
    const quint32 id = ++lastScript_;
    scripts_[id] = std::move(done);
    PageProcess::shared().send(wire::Writer(wire::Kind::RunScript)
                               << id_ << id << QString::fromStdString(script));
}

void RemotePage::scrollTo(ui::Point offset) {
    PageProcess::shared().send(wire::Writer(wire::Kind::ScrollTo) << id_ << offset.x << offset.y);
}

void RemotePage::tap(ui::Point point) {
    PageProcess::shared().send(wire::Writer(wire::Kind::Tap) << id_ << point.x << point.y);
}

void RemotePage::setFocused(bool focused, ui::detail::FocusPassing::Way way) {
    PageProcess::shared().send(wire::Writer(wire::Kind::SetFocused)
                               << id_ << focused << static_cast<qint32>(way));
}

void RemotePage::pressKey(const ui::KeyPress& press) {
    PageProcess::shared().send(wire::Writer(wire::Kind::PressKey)
                               << id_ << static_cast<qint32>(press.key)
                               << QString::fromStdString(press.characters) << press.shift << press.control
                               << press.alt);
}

void RemotePage::act(std::uint32_t object, const std::string& action) {
    PageProcess::shared().send(wire::Writer(wire::Kind::Act)
                               << id_ << static_cast<quint32>(object) << QString::fromStdString(action));
}

// The kind and the page's id have already been read, so each case starts at its own first field
// and must read the fields in the order they were sent.
void RemotePage::received(wire::Reader& report) {
    using wire::Kind;
    switch (report.kind()) {
        case Kind::Started:
            client_.started();
            break;
        case Kind::Progressed:
            client_.progressed(report.read<double>());
            break;
        case Kind::Finished:
            client_.finished(report.read<bool>());
            break;
        case Kind::Titled:
            client_.titled(report.read<QString>().toStdString());
            break;
        case Kind::Drew: {
            const auto width = report.read<qint32>();
            const auto height = report.read<qint32>();
            const auto bytesPerLine = report.read<qint32>();
            const auto pixels = report.read<QByteArray>();
            const auto scale = report.read<double>();
            QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
            // Nothing is copied unless the image could be made and the bytes cover all rows: 50
            // rows of 400 bytes need at least 20000. Otherwise the report is dropped and the
            // client keeps what it had.
            if (picture.isNull() || !report.ok() || pixels.size() < qsizetype{bytesPerLine} * height) return;
            // The sender's rows and QImage's may be padded differently, so rows are copied one by
            // one, at the shorter of the two lengths. At 4 bytes a pixel, a row 100 pixels wide
            // holds 400 bytes of picture.
            const qsizetype row = std::min<qsizetype>(bytesPerLine, picture.bytesPerLine());
            for (int y = 0; y < height; ++y) {
                std::memcpy(picture.scanLine(y), pixels.constData() + qsizetype{bytesPerLine} * y,
                            static_cast<std::size_t>(row));
            }
            client_.drew(std::move(picture), scale);
            break;
        }
        case Kind::Sized: {
            // Width is read in a statement of its own, which keeps it ahead of the height.
            const auto width = report.read<double>();
            client_.sized({width, report.read<double>()});
            break;
        }
        case Kind::Scrolled: {
            const auto x = report.read<double>();
            client_.scrolled({x, report.read<double>()});
            break;
        }
        case Kind::History:
            canGoBack_ = report.read<bool>();
            canGoForward_ = report.read<bool>();
            url_ = report.read<QString>().toStdString();
            break;
        case Kind::ScriptDone: {
            const auto id = report.read<quint32>();
            const auto found = scripts_.find(id);
            // A number that is not waiting, such as one already answered, is ignored.
            if (found == scripts_.end()) return;
            auto done = std::move(found->second);
            // Taken out before it is called, so that a callback which runs another script can
            // change the map, and no callback runs twice.
            scripts_.erase(found);
            if (done) done(report.read<QString>().toStdString());
            break;
        }
        case Kind::LetFocusGo:
            if (client_.letFocusGo) client_.letFocusGo(report.read<bool>());
            break;
        case Kind::Content:
            // The client hears of the content only when the whole of it could be read and it asked
            // for such reports.
            if (auto content = wire::readContent(report); content && client_.content) {
                client_.content(std::move(*content));
            }
            break;
        default:
            break;
    }
}

}  // namespace web::detail

#include "platform/webengine/PageServer.h"

#include <poll.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <iterator>
#include <utility>

#include "platform/web/detail/ContentWire.h"
#include "platform/webengine/BrowserEngine.h"

namespace web::detail {

namespace {

// The calls that name only the page, and what each does to it.
constexpr std::pair<wire::Kind, void (PageEngine::*)()> kPageCalls[] = {
    {wire::Kind::Reload, &PageEngine::reload},
    {wire::Kind::Stop, &PageEngine::stop},
    {wire::Kind::GoBack, &PageEngine::goBack},
    {wire::Kind::GoForward, &PageEngine::goForward},
};

// Two numbers of a message as one value: a width and a height, or x and y.
template <typename Pair>
Pair readPair(wire::Reader& message) {
    const auto first = message.read<double>();
    return {first, message.read<double>()};
}

}  // namespace

PageServer::PageServer(int socket)
    : socket_(socket), notifier_(new QSocketNotifier(socket, QSocketNotifier::Read, this)) {
    QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { readable(); });
    // A certificate the engine does not know is checked against the program's own authorities.
    setup_.trustsChain = [this](const std::vector<std::string>& chain, const std::string& host) {
        QList<QByteArray> der;
        for (const std::string& certificate : chain) der.append(QByteArray::fromStdString(certificate));
        const quint32 id = nextQuestion();
        return ask(wire::Writer(wire::Kind::TrustsChain) << id << der << QString::fromStdString(host), id)
            .yes;
    };
}

PageServer::~PageServer() {
    pages_.clear();
    // The engines' views go later (BrowserEngine) and the event loop has ended: they go now, before the
    // engine itself ends with the application and finds pages of its profile still there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ::close(socket_);
}

void PageServer::readable() {
    if (!wire::readAvailable(socket_, in_)) {
        // The program closed its end: no page is left, or the program ended.
        notifier_->setEnabled(false);
        QCoreApplication::quit();
        return;
    }
    takeWhole();
    handleWaiting();
}

void PageServer::takeWhole() {
    QByteArray body;
    while (wire::takeMessage(in_, body)) waiting_.push_back(std::move(body));
}

void PageServer::handleWaiting() {
    // Not inside the handling of another message (an engine's question may run events meanwhile).
    if (handling_ > 0) return;
    while (!waiting_.empty()) {
        const QByteArray body = std::move(waiting_.front());
        waiting_.pop_front();
        ++handling_;
        handle(body);
        --handling_;
    }
}

void PageServer::send(const wire::Writer& message) {
    const QByteArray bytes = message.framed();
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t wrote =
            ::write(socket_, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent));
        if (wrote > 0) {
            sent += wrote;
            continue;
        }
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd fd{socket_, POLLOUT, 0};
            ::poll(&fd, 1, -1);
            continue;
        }
        return;  // the program has gone; the socket's end is read next
    }
}

wire::Answer PageServer::ask(const wire::Writer& question, quint32 id) {
    send(question);
    for (;;) {
        // Every whole message is taken, also those that came after the answer in the same read: the socket
        // tells of nothing it has already given, so a message left behind would wait for the next one.
        takeWhole();
        const auto found = std::find_if(waiting_.begin(), waiting_.end(), [id](const QByteArray& body) {
            wire::Reader message(body);
            return message.kind() == wire::Kind::Answer && message.read<quint32>() == id;
        });
        if (found != waiting_.end()) {
            wire::Reader message(*found);
            message.read<quint32>();
            wire::Answer answer;
            answer.yes = message.read<bool>();
            answer.text = message.read<QString>();
            waiting_.erase(found);
            // What came meanwhile is handled after the question's caller is done.
            if (!waiting_.empty()) QTimer::singleShot(0, this, [this] { handleWaiting(); });
            return answer;
        }
        pollfd fd{socket_, POLLIN, 0};
        ::poll(&fd, 1, -1);
        if (!wire::readAvailable(socket_, in_)) {
            // The program has gone: nothing more is loaded, and the process ends.
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
            return {};
        }
    }
}

PageEngine* PageServer::page(wire::PageId id) {
    const auto found = pages_.find(id);
    return found == pages_.end() ? nullptr : found->second.get();
}

void PageServer::sendHistory(wire::PageId id) {
    PageEngine* engine = page(id);
    if (engine == nullptr) return;
    wire::Writer history(wire::Kind::History);
    history << id << engine->canGoBack() << engine->canGoForward() << QString::fromStdString(engine->url());
    QByteArray framed = history.framed();
    QByteArray& last = historySent_[id];
    if (framed == last) return;
    last = framed;
    send(history);
}

void PageServer::make(wire::PageId id, ui::Size size) {
    // Each report goes to the program as it comes, with the page's history when it changed.
    const auto report = [this, id](const wire::Writer& message) {
        send(message);
        sendHistory(id);
    };
    PageEngineClient client;
    client.started = [report, id] { report(wire::Writer(wire::Kind::Started) << id); };
    client.progressed = [this, id](double progress) {
        send(wire::Writer(wire::Kind::Progressed) << id << progress);
    };
    client.finished = [report, id](bool ok) { report(wire::Writer(wire::Kind::Finished) << id << ok); };
    client.titled = [report, id](std::string title) {
        report(wire::Writer(wire::Kind::Titled) << id << QString::fromStdString(title));
    };
    client.drew = [this, id](QImage picture, double scale) {
        const QByteArray pixels(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
        send(wire::Writer(wire::Kind::Drew)
             << id << static_cast<qint32>(picture.width()) << static_cast<qint32>(picture.height())
             << static_cast<qint32>(picture.bytesPerLine()) << pixels << scale);
    };
    client.sized = [this, id](ui::Size contents) {
        send(wire::Writer(wire::Kind::Sized) << id << contents.width << contents.height);
    };
    client.scrolled = [this, id](ui::Point offset) {
        send(wire::Writer(wire::Kind::Scrolled) << id << offset.x << offset.y);
    };
    client.decide = [this, id](const std::string& url, EngineNavigation navigation, bool mainFrame,
                               bool afterTap) {
        const quint32 question = nextQuestion();
        return ask(wire::Writer(wire::Kind::Decide)
                       << question << id << QString::fromStdString(url) << static_cast<qint32>(navigation)
                       << mainFrame << afterTap,
                   question)
            .yes;
    };
    client.userAgent = [this, id](const std::string& scheme, const std::string& host,
                                  std::optional<int> port) {
        const quint32 question = nextQuestion();
        return ask(wire::Writer(wire::Kind::UserAgent)
                       << question << id << QString::fromStdString(scheme) << QString::fromStdString(host)
                       << static_cast<qint32>(port.value_or(-1)),
                   question)
            .text.toStdString();
    };
    client.loading = [this, id] {
        const quint32 question = nextQuestion();
        return ask(wire::Writer(wire::Kind::Loading) << question << id, question).yes;
    };
    client.letFocusGo = [this, id](bool forward) {
        send(wire::Writer(wire::Kind::LetFocusGo) << id << forward);
    };
    client.content = [this, id](ui::detail::EmbeddedContent content) {
        wire::Writer message(wire::Kind::Content);
        message << id;
        wire::writeContent(message, content);
        send(message);
    };
    auto& page = pages_[id] = std::make_unique<BrowserEngine>(setup_, std::move(client), size);
    if (reading_) page->startReading();
}

void PageServer::handle(const QByteArray& body) {
    using wire::Kind;
    wire::Reader message(body);
    if (message.kind() == Kind::Setup) {
        setup_.storageFolder = message.read<QString>().toStdString();
        for (const QString& scheme : message.read<QStringList>()) setup_.schemes.insert(scheme.toStdString());
        return;
    }
    if (message.kind() == Kind::Answer) return;  // to a question no longer waited on
    if (message.kind() == Kind::Read) {
        reading_ = true;
        for (const auto& [id, page] : pages_) page->startReading();
        return;
    }
    const auto id = message.read<wire::PageId>();
    if (message.kind() == Kind::Make) {
        make(id, readPair<ui::Size>(message));
        return;
    }
    if (message.kind() == Kind::Close) {
        pages_.erase(id);
        historySent_.erase(id);
        return;
    }
    PageEngine* engine = page(id);
    if (engine == nullptr || !message.ok()) return;
    const auto pageCall = std::find_if(std::begin(kPageCalls), std::end(kPageCalls),
                                       [&](const auto& call) { return call.first == message.kind(); });
    if (pageCall != std::end(kPageCalls)) (engine->*pageCall->second)();
    switch (message.kind()) {
        case Kind::SetSize:
            engine->setSize(readPair<ui::Size>(message));
            break;
        case Kind::Load:
            engine->load(QUrl(message.read<QString>(), QUrl::StrictMode));
            break;
        case Kind::LoadHtml: {
            const QString html = message.read<QString>();
            engine->loadHtml(html.toStdString(), QUrl(message.read<QString>(), QUrl::StrictMode));
            break;
        }
        case Kind::RunScript: {
            const auto script = message.read<quint32>();
            engine->runScript(message.read<QString>().toStdString(), [this, id,
                                                                      script](const std::string& json) {
                send(wire::Writer(wire::Kind::ScriptDone) << id << script << QString::fromStdString(json));
            });
            break;
        }
        case Kind::ScrollTo:
            engine->scrollTo(readPair<ui::Point>(message));
            break;
        case Kind::Tap:
            engine->tap(readPair<ui::Point>(message));
            break;
        case Kind::Act: {
            const auto object = message.read<quint32>();
            engine->act(object, message.read<QString>().toStdString());
            break;
        }
        case Kind::SetFocused: {
            const bool focused = message.read<bool>();
            engine->setFocused(focused, static_cast<ui::detail::FocusPassing::Way>(message.read<qint32>()));
            break;
        }
        case Kind::PressKey: {
            ui::KeyPress press;
            press.key = static_cast<ui::KeyPress::Key>(message.read<qint32>());
            press.characters = message.read<QString>().toStdString();
            press.shift = message.read<bool>();
            press.control = message.read<bool>();
            press.alt = message.read<bool>();
            engine->pressKey(press);
            break;
        }
        default:
            break;
    }
    sendHistory(id);
}

}  // namespace web::detail

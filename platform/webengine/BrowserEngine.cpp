#include "platform/webengine/BrowserEngine.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>
#include <cstdlib>
#include <thread>

#include "platform/ui/detail/QtKeys.h"
#include "platform/webengine/AgentInterceptor.h"
#include "platform/webengine/ContentReader.h"
#include "platform/webengine/EnginePage.h"
#include "platform/webengine/EngineProfile.h"

namespace web::detail {

namespace {

// The page is laid out at the web view's size in points and drawn at this many device pixels a point.
constexpr double kScale = 2.0;
// Refused navigations remembered until the engine reports them.
constexpr std::size_t kRefusedRemembered = 16;
// How often a page whose load the engine stopped reporting is asked whether its document is complete.
constexpr auto kReadyPoll = std::chrono::milliseconds(50);

// A key as the desktop's toolkit would have given it: its code and the text it types (the control characters
// of Return, Tab, Backspace and Delete included, as the toolkit gives them).
struct QtKey {
    int key;
    QString text;
};

// The control character the toolkit gives as the text of a key that edits; none for a key that moves.
QString controlText(ui::KeyPress::Key key) {
    using Key = ui::KeyPress::Key;
    switch (key) {
        case Key::Return:
            return QStringLiteral("\r");
        case Key::Tab:
            return QStringLiteral("\t");
        case Key::Backspace:
            return QStringLiteral("\b");
        case Key::Delete:
            return QStringLiteral("\x7f");
        default:
            return {};
    }
}

QtKey qtKey(const ui::KeyPress& press) {
    using Key = ui::KeyPress::Key;
    if (press.key == Key::Tab && press.shift) {
        return {Qt::Key_Backtab, QString()};
    }
    if (press.key != Key::Character) {
        // The first code of the key is the one the toolkit gives it.
        const auto found = std::find_if(ui::detail::kQtKeys.begin(), ui::detail::kQtKeys.end(),
                                        [&](const auto& known) { return known.second == press.key; });
        return {found != ui::detail::kQtKeys.end() ? found->first : static_cast<int>(Qt::Key_unknown),
                controlText(press.key)};
    }
    const QString characters = QString::fromStdString(press.characters);
    // A printable ASCII character's key is its code, a letter's that of its capital; other characters
    // have no key of their own and are known by their text.
    int key = Qt::Key_unknown;
    if (characters.size() == 1 && characters.at(0).unicode() >= 0x20 && characters.at(0).unicode() < 0x7f) {
        key = characters.at(0).toUpper().unicode();
    }
    return {key, press.control || press.alt ? QString() : characters};
}

// The engine's view, which tells when the page lets the keyboard's focus go (Tab past its last link) rather
// than pass it round to the view's own first child.
class EngineView : public QWebEngineView {
  public:
    explicit EngineView(std::function<void(bool forward)> letGo) : letGo_(std::move(letGo)) {}

  protected:
    bool focusNextPrevChild(bool next) override {
        if (letGo_) letGo_(next);
        return true;
    }

  private:
    std::function<void(bool forward)> letGo_;
};

Qt::KeyboardModifiers qtModifiers(const ui::KeyPress& press) {
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (press.shift) modifiers |= Qt::ShiftModifier;
    if (press.control) modifiers |= Qt::ControlModifier;
    if (press.alt) modifiers |= Qt::AltModifier;
    return modifiers;
}

}  // namespace

BrowserEngine::BrowserEngine(const EngineSetup& setup, PageEngineClient client, ui::Size size)
    : client_(std::move(client)) {
    if (const char* late = std::getenv("QV_PAGES_ASK_LATE_MS"))
        askLate_ = std::chrono::milliseconds(std::atoi(late));
    QWebEngineProfile* profile = EngineProfile::shared(setup);
    view_ = new EngineView([this](bool forward) {
        if (client_.letFocusGo) client_.letFocusGo(forward);
    });
    view_->setAttribute(Qt::WA_DontShowOnScreen);
    // The engine's own widget is never a window of the program: closing the program's window ends it even
    // while a page is open.
    view_->setAttribute(Qt::WA_QuitOnClose, false);
    page_ = new EnginePage(
        profile, view_,
        [this](const QUrl& url, EngineNavigation navigation, bool mainFrame) {
            if (askLate_.count() > 0) std::this_thread::sleep_for(askLate_);
            const bool afterTap = mainFrame && takeResidentsAct();
            const QString encoded = url.toString(QUrl::FullyEncoded);
            const bool load =
                client_.decide && client_.decide(encoded.toStdString(), navigation, mainFrame, afterTap);
            if (!load && mainFrame) {
                if (refused_.size() == kRefusedRemembered) refused_.pop_front();
                refused_.push_back(encoded);
            }
            return load;
        },
        setup.trustsChain);
    page_->setUrlRequestInterceptor(new AgentInterceptor(client_.userAgent, page_));
    page_->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    view_->setPage(page_);

    QObject::connect(page_, &QWebEnginePage::loadingChanged, this,
                     [this](const QWebEngineLoadingInfo& info) { loadingChanged(info); });
    QObject::connect(page_, &QWebEnginePage::loadProgress, this,
                     [this](int percent) { client_.progressed(percent / 100.0); });
    QObject::connect(page_, &QWebEnginePage::titleChanged, this,
                     [this](const QString& title) { client_.titled(title.toStdString()); });
    QObject::connect(page_, &QWebEnginePage::contentsSizeChanged, this, [this](const QSizeF& contents) {
        // Sizes and positions come in device pixels.
        client_.sized({contents.width() / kScale, contents.height() / kScale});
    });
    QObject::connect(page_, &QWebEnginePage::scrollPositionChanged, this, [this](const QPointF& position) {
        client_.scrolled({position.x() / kScale, position.y() / kScale});
    });
    setSize(size);
    view_->show();
    watchRenderer();
    reader_ = new ContentReader(
        *view_,
        [this](const QRect& rect) {
            // The objects give their rectangles in the engine view's logical pixels, from where the view
            // would be on the screen; the view shows the page's viewport at zoom() pixels a point.
            const QPoint origin = view_->mapToGlobal(QPoint(0, 0));
            const double zoom = this->zoom();
            return ui::Rect((rect.x() - origin.x()) / zoom, (rect.y() - origin.y()) / zoom,
                            rect.width() / zoom, rect.height() / zoom);
        },
        [this](ui::detail::EmbeddedContent content) {
            if (client_.content) client_.content(std::move(content));
        });
    reader_->setParent(this);
}

BrowserEngine::~BrowserEngine() {
    // The engine may be inside one of its own calls (a navigation decision that closed the page): it goes
    // away once that call has returned.
    QObject::disconnect(page_, nullptr, this, nullptr);
    page_->forgetDecisions();
    page_->triggerAction(QWebEnginePage::Stop);
    if (renderer_) {
        renderer_->removeEventFilter(this);
    }
    view_->deleteLater();
}

double BrowserEngine::zoom() const {
    return kScale / view_->devicePixelRatioF();
}

void BrowserEngine::setSize(ui::Size size) {
    const double zoom = this->zoom();
    if (view_->zoomFactor() != zoom) {
        view_->setZoomFactor(zoom);
    }
    const QSize pixels(std::max(1, static_cast<int>(size.width * zoom + 0.5)),
                       std::max(1, static_cast<int>(size.height * zoom + 0.5)));
    if (view_->size() != pixels) {
        view_->resize(pixels);
    }
}

void BrowserEngine::load(const QUrl& url) {
    view_->load(url);
}

void BrowserEngine::loadHtml(const std::string& html, const QUrl& baseUrl) {
    view_->setHtml(QString::fromStdString(html), baseUrl);
}

void BrowserEngine::reload() {
    view_->reload();
}

void BrowserEngine::stop() {
    view_->stop();
}

bool BrowserEngine::canGoBack() const {
    return page_->history()->canGoBack();
}

bool BrowserEngine::canGoForward() const {
    return page_->history()->canGoForward();
}

void BrowserEngine::goBack() {
    view_->back();
}

void BrowserEngine::goForward() {
    view_->forward();
}

std::string BrowserEngine::url() const {
    return page_->url().toString(QUrl::FullyEncoded).toStdString();
}

void BrowserEngine::runScript(const std::string& script, std::function<void(const std::string& json)> done) {
    page_->runJavaScript(QString::fromStdString(script), QWebEngineScript::MainWorld,
                         [done = std::move(done)](const QVariant& result) {
                             // One element of an array, so that a plain value is valid JSON text as well.
                             const QJsonArray wrapped{QJsonValue::fromVariant(result)};
                             done(QJsonDocument(wrapped).toJson(QJsonDocument::Compact).toStdString());
                         });
}

void BrowserEngine::scrollTo(ui::Point offset) {
    // In the application's world of scripts, so that the page's own scripts cannot change what it does.
    page_->runJavaScript(QStringLiteral("window.scrollTo(%1, %2)").arg(offset.x).arg(offset.y),
                         QWebEngineScript::ApplicationWorld);
}

void BrowserEngine::tap(ui::Point point) {
    watchRenderer();
    if (!renderer_) {
        return;
    }
    residentActed_ = true;
    const QPointF at(point.x * zoom(), point.y * zoom());
    const QPointF global = renderer_->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(renderer_, &press);
    QCoreApplication::sendEvent(renderer_, &release);
}

void BrowserEngine::setFocused(bool focused, ui::detail::FocusPassing::Way way) {
    watchRenderer();
    if (!renderer_) {
        return;
    }
    // The engine begins at the page's first focusable element for the focus that Tab brings, at its last for
    // Shift+Tab's, and otherwise where the page's focus was.
    Qt::FocusReason reason = Qt::OtherFocusReason;
    if (focused && way == ui::detail::FocusPassing::Way::Forward) reason = Qt::TabFocusReason;
    if (focused && way == ui::detail::FocusPassing::Way::Backward) reason = Qt::BacktabFocusReason;
    // What the resident did on a page they left is theirs no more.
    if (!focused) residentActed_ = false;
    QFocusEvent event(focused ? QEvent::FocusIn : QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(renderer_, &event);
}

void BrowserEngine::pressKey(const ui::KeyPress& press) {
    watchRenderer();
    if (!renderer_) {
        return;
    }
    const QtKey key = qtKey(press);
    const Qt::KeyboardModifiers modifiers = qtModifiers(press);
    // Return follows the focused link, Return and Space press the focused button.
    if (modifiers == Qt::NoModifier && (key.key == Qt::Key_Return || key.key == Qt::Key_Space)) {
        residentActed_ = true;
    }
    QKeyEvent down(QEvent::KeyPress, key.key, modifiers, key.text);
    QKeyEvent up(QEvent::KeyRelease, key.key, modifiers, key.text);
    QCoreApplication::sendEvent(renderer_, &down);
    QCoreApplication::sendEvent(renderer_, &up);
}

void BrowserEngine::act(std::uint32_t object, const std::string& action) {
    reader_->act(object, action);
}

void BrowserEngine::startReading() {
    reader_->start();
}

bool BrowserEngine::takeResidentsAct() {
    const bool acted = residentActed_;
    residentActed_ = false;
    return acted;
}

void BrowserEngine::loadingChanged(const QWebEngineLoadingInfo& info) {
    watchRenderer();
    const auto refused = std::find(refused_.begin(), refused_.end(), info.url().toString(QUrl::FullyEncoded));
    switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            if (refused == refused_.end()) client_.started();
            return;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            askForPicture();
            if (client_.loading && client_.loading()) client_.finished(true);
            return;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
        case QWebEngineLoadingInfo::LoadFailedStatus:
            if (refused != refused_.end()) {
                refused_.erase(refused);
                finishWhenPageLoaded();
                return;
            }
            askForPicture();
            client_.finished(false);
            return;
    }
}

void BrowserEngine::finishWhenPageLoaded() {
    page_->runJavaScript(QStringLiteral("document.readyState"), QWebEngineScript::ApplicationWorld,
                         [self = QPointer<BrowserEngine>(this)](const QVariant& state) {
                             if (!self || !self->client_.loading || !self->client_.loading()) return;
                             if (state.toString() == QStringLiteral("complete")) {
                                 self->askForPicture();
                                 self->client_.finished(true);
                                 return;
                             }
                             QTimer::singleShot(kReadyPoll, self.data(), [self] {
                                 if (self) self->finishWhenPageLoaded();
                             });
                         });
}

void BrowserEngine::watchRenderer() {
    // The engine draws into a child widget of its own, which it may replace when the page changes process.
    QWidget* renderer = view_->focusProxy();
    if (renderer == renderer_) {
        return;
    }
    if (renderer_) {
        renderer_->removeEventFilter(this);
    }
    renderer_ = renderer;
    if (renderer_) {
        renderer_->installEventFilter(this);
    }
}

bool BrowserEngine::eventFilter(QObject* watched, QEvent* event) {
    if (watched == renderer_ && event->type() == QEvent::Paint && !takingPicture_) {
        askForPicture();
    }
    return false;
}

void BrowserEngine::askForPicture() {
    if (pictureAsked_) {
        return;
    }
    pictureAsked_ = true;
    // After the engine's painting is over.
    QTimer::singleShot(0, this, [this] { takePicture(); });
}

void BrowserEngine::takePicture() {
    pictureAsked_ = false;
    takingPicture_ = true;
    QImage pixels = view_->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // In device pixels, 2 a point; the pixels' own ratio is the screen's, which the view tree does not use.
    pixels.setDevicePixelRatio(1.0);
    takingPicture_ = false;
    client_.drew(std::move(pixels), kScale);
    // What the page shows changed, and so may its objects.
    reader_->changed();
}

}  // namespace web::detail

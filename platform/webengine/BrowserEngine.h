#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <deque>

#include "platform/web/detail/PageEngine.h"

class QWebEngineLoadingInfo;
class QWebEngineView;
class QWidget;

namespace web::detail {

class ContentReader;
class EnginePage;

// The browser engine behind one web view: an engine view that is never shown on screen, sized and zoomed so
// that the page lays out at the web view's size in points (one CSS pixel a point) and draws at 2 pixels a
// point, whatever the screen's own scale (the engine view's logical pixels are the screen's device pixels
// divided by that scale). It reports loads, titles, sizes, scrolling and every new picture to its
// client, and takes taps, scrolling and scripts from it.
class BrowserEngine : public QObject, public PageEngine {
  public:
    BrowserEngine(const EngineSetup& setup, PageEngineClient client, ui::Size size);
    ~BrowserEngine() override;
    BrowserEngine(const BrowserEngine&) = delete;
    BrowserEngine& operator=(const BrowserEngine&) = delete;

    void setSize(ui::Size size) override;
    void load(const QUrl& url) override;
    void loadHtml(const std::string& html, const QUrl& baseUrl) override;
    void reload() override;
    void stop() override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    void goBack() override;
    void goForward() override;
    std::string url() const override;

    void runScript(const std::string& script, std::function<void(const std::string& json)> done) override;
    void scrollTo(ui::Point offset) override;
    void tap(ui::Point point) override;
    void setFocused(bool focused, ui::detail::FocusPassing::Way way) override;
    void pressKey(const ui::KeyPress& press) override;
    void act(std::uint32_t object, const std::string& action) override;

    // From now on the page's accessibility objects are reported to the client.
    void startReading();

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Engine-view (logical) pixels a point: 2 pixels a point divided by the screen's scale.
    double zoom() const;
    void loadingChanged(const QWebEngineLoadingInfo& info);
    // After the engine reported a refused navigation as the end of the load, the web view still loads:
    // the page's own load ends when its document is complete.
    void finishWhenPageLoaded();
    void watchRenderer();
    void askForPicture();
    void takePicture();
    // Whether the resident acted on the page (a tap, Return or Space) since its last main-frame navigation
    // was asked: a link the page follows then is the resident's, not a script's, however long the engine
    // took to ask. Asking uses the act up.
    bool takeResidentsAct();

    PageEngineClient client_;
    QWebEngineView* view_ = nullptr;
    ContentReader* reader_ = nullptr;
    EnginePage* page_ = nullptr;
    QPointer<QWidget> renderer_;
    bool pictureAsked_ = false;
    bool takingPicture_ = false;
    bool residentActed_ = false;
    // How long the engine takes to ask about a navigation (QV_PAGES_ASK_LATE_MS): none but in tests that
    // stand for a slow machine.
    std::chrono::milliseconds askLate_{0};
    // The main-frame navigations refused lately, until the engine reports them. The engine reports each as a
    // load that stops at once, even while the page's own load runs (and then never reports the end of that
    // one); such reports are not the page's.
    std::deque<QString> refused_;
};

}  // namespace web::detail

#include "platform/web/WebView.h"

#include <QUrl>
#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/detail/FocusPassing.h"
#include "platform/ui/detail/ImageData.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/web/detail/EngineLoader.h"
#include "platform/web/detail/PageView.h"

namespace web {

namespace {

QUrl toQt(const core::Url& url) {
    return QUrl(QString::fromStdString(url.string()), QUrl::StrictMode);
}

}  // namespace

WebView::WebView() {
    init();
}

WebView::WebView(const ui::Rect& frame) : View(frame) {
    init();
}

WebView::~WebView() = default;

void WebView::init() {
    setBackgroundColor(ui::Color::white());
    agents_ = std::make_shared<UserAgentPolicy>();
    scrollView_ = std::make_shared<ui::ScrollView>(bounds());
    scrollView_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    scrollView_->setAlwaysBounceVertical(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setContentSize(bounds().size);
    addSubview(scrollView_);
    pageView_ = std::make_shared<detail::PageView>(*this);
    pageView_->setFrame(bounds());
    scrollView_->addSubview(pageView_);
    scrollView_->addScrollObserver([this](ui::ScrollView&, ui::ScrollView::ScrollEvent event) {
        if (event != ui::ScrollView::ScrollEvent::DragEnded) {
            placePage();
        }
    });
}

detail::PageEngine& WebView::engine() {
    if (engine_) {
        return *engine_;
    }
    // Every report goes to this view while it exists.
    std::weak_ptr<WebView> weakSelf = std::static_pointer_cast<WebView>(sharedFromThis());
    auto report = [weakSelf](auto call) {
        return [weakSelf, call](auto... args) {
            if (const auto self = weakSelf.lock()) {
                call(*self, args...);
            }
        };
    };
    detail::PageEngineClient client;
    client.started = report([](WebView& self) { self.engineStarted(); });
    client.progressed = report([](WebView& self, double progress) { self.engineProgressed(progress); });
    client.finished = report([](WebView& self, bool ok) { self.engineFinished(ok); });
    client.titled = report([](WebView& self, std::string title) { self.engineTitled(std::move(title)); });
    client.drew = report([](WebView& self, QImage picture, double scale) {
        auto data = std::make_shared<ui::detail::ImageData>();
        data->pixels = std::make_shared<const ui::detail::ImagePixels>(std::move(picture));
        data->scale = scale;
        self.engineDrew(ui::Image(std::shared_ptr<const ui::detail::ImageData>(std::move(data))));
    });
    client.sized = report([](WebView& self, ui::Size contents) { self.engineSized(contents); });
    client.scrolled = report([](WebView& self, ui::Point offset) { self.engineScrolled(offset); });
    client.letFocusGo = report([](WebView& self, bool forward) { self.pageView_->letFocusGo(forward); });
    client.content = report([](WebView& self, ui::detail::EmbeddedContent content) {
        self.pageView_->setContent(std::move(content));
    });
    client.decide = [weakSelf](const std::string& url, EngineNavigation navigation, bool mainFrame,
                               bool afterTap) {
        const auto self = weakSelf.lock();
        const auto parsed = core::Url::parse(url);
        if (!self || !parsed) {
            return false;
        }
        const NavigationAction action{*parsed, mainFrame, NavigationPolicy::typeFor(navigation, afterTap)};
        return self->decideNavigation(action) == NavigationOutcome::Load;
    };
    client.userAgent = [agents = std::shared_ptr<const UserAgentPolicy>(agents_)](
                           const std::string& scheme, const std::string& host, std::optional<int> port) {
        return agents->agentFor(scheme, host, port);
    };
    client.loading = [weakSelf] {
        const auto self = weakSelf.lock();
        return self && self->isLoading();
    };
    engine_ = detail::EngineLoader::make(client, bounds().size);
    return *engine_;
}

void WebView::layoutSubviews() {
    View::layoutSubviews();
    const ui::Size size = bounds().size;
    const ui::Size content = scrollView_->contentSize();
    scrollView_->setContentSize({std::max(content.width, size.width), std::max(content.height, size.height)});
    if (engine_) {
        engine_->setSize(size);
    }
    placePage();
}

void WebView::loadUrl(const core::Url& url) {
    engine().load(toQt(url));
}

void WebView::loadFile(const std::string& path) {
    engine().load(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void WebView::loadHtmlString(const std::string& html, const core::Url& baseUrl) {
    engine().loadHtml(html, toQt(baseUrl));
}

void WebView::reload() {
    if (engine_) {
        engine_->reload();
    }
}

void WebView::stopLoading() {
    if (engine_) {
        engine_->stop();
    }
}

bool WebView::canGoBack() const {
    return engine_ && engine_->canGoBack();
}

bool WebView::canGoForward() const {
    return engine_ && engine_->canGoForward();
}

void WebView::goBack() {
    if (canGoBack()) {
        engine_->goBack();
    }
}

void WebView::goForward() {
    if (canGoForward()) {
        engine_->goForward();
    }
}

std::string WebView::url() const {
    return engine_ ? engine_->url() : std::string();
}

void WebView::evaluateJavaScript(const std::string& script, ScriptCompletion completion) {
    std::weak_ptr<View> weakSelf = sharedFromThis();
    engine().runScript(script, [weakSelf, completion = std::move(completion)](const std::string& json) {
        if (!completion || weakSelf.expired()) {
            return;
        }
        const nlohmann::json wrapped = nlohmann::json::parse(json, nullptr, false);
        completion(wrapped.is_array() && !wrapped.empty() ? wrapped[0] : nlohmann::json());
    });
}

NavigationOutcome WebView::decideNavigation(const NavigationAction& action) {
    // The delegate may close the page while it decides.
    const auto keepAlive = sharedFromThis();
    const bool allowed = delegate_ == nullptr || delegate_->shouldStartLoadWithRequest(*this, action);
    const NavigationOutcome outcome = NavigationPolicy::decide(action, allowed);
    if (outcome == NavigationOutcome::HandOff) {
        core::RunLoop::main().post([url = action.url] { core::Application::shared().openURL(url); });
    }
    return outcome;
}

const ui::Image& WebView::pagePicture() const {
    return pageView_->image();
}

void WebView::placePage() {
    // The page's picture stays in view while the page scrolls inside the engine; past either end it moves
    // with the scroll view (a pull on the top shows what lies above, such as a refresh header).
    const ui::Size size = bounds().size;
    const ui::Size content = scrollView_->contentSize();
    const ui::Point offset = scrollView_->contentOffset();
    const ui::Point page{std::clamp(offset.x, 0.0, std::max(0.0, content.width - size.width)),
                         std::clamp(offset.y, 0.0, std::max(0.0, content.height - size.height))};
    pageView_->setFrame({page, size});
    if (engine_ && page != engineScroll_) {
        engineScroll_ = page;
        scrollsAsked_.push_back(page);
        engine_->scrollTo(page);
    }
}

void WebView::tapPage(ui::Point point) {
    if (engine_) {
        engine_->tap(point);
    }
}

void WebView::focusPage(bool focused) {
    if (engine_) {
        engine_->setFocused(focused, ui::detail::FocusPassing::way());
    }
}

void WebView::actOnPage(std::uint32_t object, const std::string& action) {
    if (engine_) {
        engine_->act(object, action);
    }
}

bool WebView::pressPageKey(const ui::KeyPress& press) {
    if (!engine_) {
        return false;
    }
    engine_->pressKey(press);
    return true;
}

void WebView::engineStarted() {
    loading_ = true;
    progress_ = 0.0;
    if (delegate_) {
        delegate_->webViewDidStartLoad(*this);
    }
}

void WebView::engineProgressed(double progress) {
    progress_ = progress;
    if (delegate_) {
        delegate_->webViewDidChangeProgress(*this, progress);
    }
}

void WebView::engineFinished(bool ok) {
    loading_ = false;
    if (!delegate_) {
        return;
    }
    if (ok) {
        delegate_->webViewDidFinishLoad(*this);
    } else {
        delegate_->didFailLoadWithError(*this, "the page could not be loaded");
    }
}

void WebView::engineTitled(std::string title) {
    title_ = std::move(title);
}

void WebView::engineDrew(const ui::Image& picture) {
    ++picturesDrawn_;
    pageView_->setImage(picture);
}

void WebView::engineSized(ui::Size contents) {
    const ui::Size size = bounds().size;
    scrollView_->setContentSize(
        {std::max(contents.width, size.width), std::max(contents.height, size.height)});
    placePage();
}

void WebView::engineScrolled(ui::Point offset) {
    const auto asked = std::find(scrollsAsked_.begin(), scrollsAsked_.end(), offset);
    if (asked != scrollsAsked_.end()) {
        scrollsAsked_.erase(scrollsAsked_.begin(), asked + 1);
        return;
    }
    // The page scrolled itself (an anchor, a script): the scroll view follows unless a finger or a fling is
    // moving it.
    engineScroll_ = offset;
    if (!scrollView_->isTracking() && !scrollView_->isDragging() && !scrollView_->isDecelerating()) {
        scrollView_->setContentOffset(offset);
    }
}

}  // namespace web

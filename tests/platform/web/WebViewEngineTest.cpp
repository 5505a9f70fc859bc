#include <gtest/gtest.h>

#include <QAccessible>
#include <cstdlib>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/DataFolder.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/net/TrustedAuthorities.h"
#include "platform/ui/views/KeyPress.h"
#include "platform/ui/views/Window.h"
#include "platform/web/WebEngine.h"
#include "platform/web/WebView.h"
#include "platform/web/detail/PageView.h"
#include "tests/platform/net/TestHttpsServer.h"
#include "tests/support/ProgramExit.h"

// The browser engine itself: few tests, since each starts an engine.
namespace web {
namespace {

core::Url url(const std::string& text) {
    return *core::Url::parse(text);
}

class LoadRecorder : public WebViewDelegate {
  public:
    bool allowAll = true;
    std::vector<NavigationAction> asked;
    int started = 0;
    int finished = 0;
    int failed = 0;
    double lastProgress = 0.0;

    bool shouldStartLoadWithRequest(WebView&, const NavigationAction& action) override {
        asked.push_back(action);
        return allowAll || !NavigationPolicy::isWebScheme(action.url.scheme()) ||
               action.url.scheme() == "data";
    }
    void webViewDidStartLoad(WebView&) override { ++started; }
    void webViewDidFinishLoad(WebView&) override { ++finished; }
    void didFailLoadWithError(WebView&, const std::string&) override { ++failed; }
    void webViewDidChangeProgress(WebView&, double progress) override { lastProgress = progress; }

    std::vector<std::string> askedUrls() const {
        std::vector<std::string> urls;
        for (const auto& action : asked) urls.push_back(action.url.string());
        return urls;
    }
    const NavigationAction* find(const std::string& text) const {
        for (const auto& action : asked) {
            if (action.url.string() == text) return &action;
        }
        return nullptr;
    }
};

// The application's link scheme is known before the engine starts, as the program does at its start.
class WebViewEngine : public ::testing::Test {
  protected:
    void SetUp() override {
        // The engine's compositor thread may still run while the exit handlers destroy what it uses.
        testsupport::endWithoutExitHandlers();
        NavigationPolicy::addLinkScheme("quilvane");
        core::Application::shared().resetForTesting();
        core::Application::shared().registerHandler("tel", [](const core::Url&) { return true; });
    }
    void TearDown() override {
        core::Application::shared().resetForTesting();
        net::TrustedAuthorities::shared().reset();
    }
};

std::string writePage(const std::string& name, const std::string& html) {
    const std::string path = core::DataFolder::file(name);
    std::ofstream(path) << html;
    return path;
}

// What the page's script says now, as JSON.
nlohmann::json ask(WebView& webView, const std::string& script) {
    nlohmann::json result;
    bool answered = false;
    webView.evaluateJavaScript(script, [&](const nlohmann::json& value) {
        result = value;
        answered = true;
    });
    EXPECT_TRUE(WebEngine::waitUntil([&] { return answered; }));
    return result;
}

ui::KeyPress key(ui::KeyPress::Key which, std::string characters = {}, bool shift = false,
                 bool control = false) {
    ui::KeyPress press;
    press.key = which;
    press.characters = std::move(characters);
    press.shift = shift;
    press.control = control;
    return press;
}

ui::KeyPress typed(const std::string& characters) {
    return key(ui::KeyPress::Key::Character, characters);
}

// Waits until the engine's picture of the page shows the test pages' yellow at a pixel.
bool waitUntilYellowAt(const WebView& webView, int x, int y) {
    return WebEngine::waitUntil([&] {
        const ui::Image& picture = webView.pagePicture();
        return !picture.isEmpty() && picture.pixel(x, y).argb() == ui::Color::rgb255(255, 200, 0).argb();
    });
}

TEST_F(WebViewEngine, KeysReachThePagesOwnInputsOnceThePageHasTheFocus) {
    using K = ui::KeyPress::Key;
    auto webView = std::make_shared<WebView>(ui::Rect(0, 0, 375, 500));
    LoadRecorder delegate;
    webView->setDelegate(&delegate);
    webView->loadFile(
        writePage("form.html",
                  "<html><body style='margin:0'>"
                  "<form onsubmit=\"document.title = 'sent ' + a.value + '/' + b.value; return false\">"
                  "<input id='a' style='display:block;width:300px;height:80px;background:#ffc800;border:0'>"
                  "<input id='b' style='display:block;width:300px;height:80px;border:0'>"
                  "<button>提交</button></form></body></html>"));
    ASSERT_TRUE(WebEngine::waitUntil([&] { return delegate.finished == 1; }));
    auto window = std::make_shared<ui::Window>();
    window->addSubview(webView);
    window->makeKeyAndVisible();
    ASSERT_TRUE(waitUntilYellowAt(*webView, 100, 100));
    // Before the page has the focus no key is its.
    EXPECT_FALSE(window->sendKeyPress(typed("x")));

    // A tap in the first input: the page is the first responder and the input has the page's focus.
    ASSERT_TRUE(host::TestDriver::tapAt(*window, {100, 40}));
    ASSERT_TRUE(WebEngine::waitUntil([&] { return ask(*webView, "document.activeElement.id") == "a"; }));
    for (const ui::KeyPress& press : {typed("翠"), typed("a"), typed("b"), typed("c"), key(K::Backspace)}) {
        EXPECT_TRUE(window->sendKeyPress(press));
    }
    EXPECT_TRUE(WebEngine::waitUntil([&] { return ask(*webView, "a.value") == "翠ab"; }))
        << ask(*webView, "a.value");

    // Tab moves to the page's next input, Shift+Tab back; Ctrl+A selects the input's text for the next key.
    window->sendKeyPress(key(K::Tab));
    EXPECT_TRUE(WebEngine::waitUntil([&] { return ask(*webView, "document.activeElement.id") == "b"; }));
    window->sendKeyPress(typed("x"));
    window->sendKeyPress(key(K::Tab, "", true));
    EXPECT_TRUE(WebEngine::waitUntil([&] { return ask(*webView, "document.activeElement.id") == "a"; }));
    window->sendKeyPress(key(K::Character, "a", false, true));
    window->sendKeyPress(typed("z"));
    EXPECT_TRUE(WebEngine::waitUntil([&] { return ask(*webView, "a.value + '/' + b.value") == "z/x"; }))
        << ask(*webView, "a.value + '/' + b.value");

    // Return submits the page's form (a form with a submit button submits from any of its inputs).
    window->sendKeyPress(key(K::Return));
    EXPECT_TRUE(WebEngine::waitUntil([&] { return webView->title() == "sent z/x"; })) << webView->title();
}

TEST_F(WebViewEngine, LoadsALocalFileAndAnswersScripts) {
    auto webView = std::make_shared<WebView>(ui::Rect(0, 0, 375, 500));
    LoadRecorder delegate;
    webView->setDelegate(&delegate);
    const std::string path =
        writePage("page.html",
                  "<html><head><title>服务协议</title></head>"
                  "<body style='margin:0;background:#ffc800;height:2000px'>"
                  "<script>var answer = {count: 2, names: ['a', 'b']};</script></body></html>");
    webView->loadFile(path);
    ASSERT_TRUE(WebEngine::waitUntil([&] { return delegate.finished == 1; }));
    EXPECT_EQ(webView->title(), "服务协议");
    EXPECT_FALSE(webView->isLoading());
    EXPECT_DOUBLE_EQ(webView->estimatedProgress(), 1.0);
    ASSERT_FALSE(delegate.asked.empty());
    EXPECT_EQ(delegate.asked.front().url.scheme(), "file");
    EXPECT_TRUE(delegate.asked.front().mainFrame);
    // The page's height in points became the scroll view's content.
    ASSERT_TRUE(WebEngine::waitUntil([&] { return webView->scrollView().contentSize().height >= 2000; }));

    nlohmann::json result;
    bool answered = false;
    webView->evaluateJavaScript("answer.count += 3; answer", [&](const nlohmann::json& value) {
        result = value;
        answered = true;
    });
    ASSERT_TRUE(WebEngine::waitUntil([&] { return answered; }));
    EXPECT_EQ(result, nlohmann::json::parse(R"({"count": 5, "names": ["a", "b"]})"));
    answered = false;
    webView->evaluateJavaScript("undefined", [&](const nlohmann::json& value) {
        result = value;
        answered = true;
    });
    ASSERT_TRUE(WebEngine::waitUntil([&] { return answered; }));
    EXPECT_TRUE(result.is_null());

    // The engine's picture is the page: yellow, 2 pixels a point.
    ASSERT_TRUE(waitUntilYellowAt(*webView, 20, 20));
    EXPECT_EQ(webView->pagePicture().pixelWidth(), 750);
    EXPECT_EQ(webView->pagePicture().size().height, 500);
}

// The page's CSS pixels are the view's points on any screen: this test also runs on a screen of scale 2.
TEST_F(WebViewEngine, ThePageIsTheViewsSizeInPointsAtAnyScreenScale) {
    auto webView = std::make_shared<WebView>(ui::Rect(0, 0, 375, 500));
    LoadRecorder delegate;
    webView->setDelegate(&delegate);
    // A full-width yellow band whose right half is blue, and a page twice the view's height.
    webView->loadHtmlString(
        "<html><head><meta name='viewport' content='width=device-width'></head>"
        "<body style='margin:0;height:1000px'>"
        "<div style='width:100%;height:100px;background:#ffc800'>"
        "<div style='margin-left:50%;width:50%;height:100px;background:#0000ff'></div></div></body></html>",
        url("https://pages.example.test/"));
    ASSERT_TRUE(WebEngine::waitUntil([&] { return delegate.finished == 1; }));
    nlohmann::json width;
    bool answered = false;
    webView->evaluateJavaScript("[window.innerWidth, window.innerHeight]", [&](const nlohmann::json& value) {
        width = value;
        answered = true;
    });
    ASSERT_TRUE(WebEngine::waitUntil([&] { return answered; }));
    EXPECT_EQ(width, nlohmann::json::parse("[375, 500]"));
    ASSERT_TRUE(WebEngine::waitUntil([&] { return webView->scrollView().contentSize().height >= 1000; }));
    EXPECT_EQ(webView->scrollView().contentSize(), ui::Size(375, 1000));

    // Drawn at 2 pixels a point: yellow up to the middle, blue from there to the right edge.
    ASSERT_TRUE(WebEngine::waitUntil([&] {
        const ui::Image& picture = webView->pagePicture();
        return !picture.isEmpty() && picture.pixel(740, 20).argb() == ui::Color::rgb255(0, 0, 255).argb();
    }));
    const ui::Image& picture = webView->pagePicture();
    EXPECT_EQ(picture.pixelWidth(), 750);
    EXPECT_EQ(picture.size(), ui::Size(375, 500));
    EXPECT_EQ(picture.pixel(360, 20).argb(), ui::Color::rgb255(255, 200, 0).argb());
    EXPECT_EQ(picture.pixel(390, 20).argb(), ui::Color::rgb255(0, 0, 255).argb());

    // The page scrolling itself by 200 CSS pixels moves the scroll view by 200 points.
    webView->evaluateJavaScript("window.scrollTo(0, 200)");
    EXPECT_TRUE(WebEngine::waitUntil([&] { return webView->scrollView().contentOffset().y == 200; }))
        << webView->scrollView().contentOffset().y;
}

TEST_F(WebViewEngine, EveryNavigationOfPageAndFramesIsAskedFirst) {
    auto webView = std::make_shared<WebView>(ui::Rect(0, 0, 375, 500));
    LoadRecorder delegate;
    delegate.allowAll = false;  // data: and link schemes only; no page leaves the machine
    webView->setDelegate(&delegate);
    webView->loadHtmlString(
        "<html><body style='margin:0'>"
        "<a id='link' href='https://elsewhere.example.test/next.html' "
        "style='display:block;width:200px;height:100px;background:#ffc800'>next</a>"
        "<a href='tel:10086' style='display:block;width:200px;height:100px'>call</a>"
        "<iframe src='https://frames.example.test/ad.html'></iframe></body></html>",
        url("https://pages.example.test/h5/"));
    ASSERT_TRUE(WebEngine::waitUntil([&] { return delegate.find("https://frames.example.test/ad.html"); }));
    EXPECT_FALSE(delegate.find("https://frames.example.test/ad.html")->mainFrame);
    ASSERT_TRUE(WebEngine::waitUntil([&] { return delegate.finished + delegate.failed >= 1; }));

    // Scripts' links: asked every time (not only the first), never loaded; a script never starts a call.
    webView->evaluateJavaScript("location.href = 'quilvane://share?method=immediately&title=a'");
    ASSERT_TRUE(
        WebEngine::waitUntil([&] { return delegate.find("quilvane://share?method=immediately&title=a"); }));
    webView->evaluateJavaScript("location.href = 'quilvane://remind?method=query&timestamp=100'");
    ASSERT_TRUE(
        WebEngine::waitUntil([&] { return delegate.find("quilvane://remind?method=query&timestamp=100"); }));
    webView->evaluateJavaScript("location.href = 'tel:95555'");
    ASSERT_TRUE(WebEngine::waitUntil([&] { return delegate.find("tel:95555"); }));
    EXPECT_EQ(delegate.find("tel:95555")->type, NavigationType::Other);
    EXPECT_EQ(delegate.find("quilvane://share?method=immediately&title=a")->type, NavigationType::Other);

    // A tap on the link, through the window: the resident's link; refused, so the page stays.
    auto window = std::make_shared<ui::Window>();
    window->addSubview(webView);
    window->makeKeyAndVisible();
    // Once the page shows its link, the engine knows where it is.
    ASSERT_TRUE(waitUntilYellowAt(*webView, 100, 100));
    ASSERT_TRUE(host::TestDriver::tapAt(*window, {50, 50}));
    ASSERT_TRUE(
        WebEngine::waitUntil([&] { return delegate.find("https://elsewhere.example.test/next.html"); }));
    EXPECT_EQ(delegate.find("https://elsewhere.example.test/next.html")->type, NavigationType::LinkClicked);
    EXPECT_TRUE(delegate.find("https://elsewhere.example.test/next.html")->mainFrame);
    EXPECT_EQ(webView->url(), "https://pages.example.test/h5/");
    // A tap on the call link: the call leaves for the application, the page stays.
    ASSERT_TRUE(host::TestDriver::tapAt(*window, {50, 150}));
    ASSERT_TRUE(WebEngine::waitUntil([&] { return !core::Application::shared().openedURLs().empty(); }))
        << testing::PrintToString(delegate.askedUrls());
    EXPECT_EQ(core::Application::shared().openedURLs(), std::vector<std::string>{"tel:10086"});
    EXPECT_EQ(webView->url(), "https://pages.example.test/h5/");
}

// The engine asks about each navigation late, as on a loaded machine, while the test lasts.
class AskingLate {
  public:
    explicit AskingLate(int milliseconds) {
        setenv("QV_PAGES_ASK_LATE_MS", std::to_string(milliseconds).c_str(), 1);
    }
    ~AskingLate() { unsetenv("QV_PAGES_ASK_LATE_MS"); }
    AskingLate(const AskingLate&) = delete;
    AskingLate& operator=(const AskingLate&) = delete;
};

// A reader listens in the program while the test lasts: the page's objects come to its view.
class ReaderListening {
  public:
    ReaderListening() { QAccessible::setActive(true); }
    ~ReaderListening() { QAccessible::setActive(false); }
    ReaderListening(const ReaderListening&) = delete;
    ReaderListening& operator=(const ReaderListening&) = delete;
};

// A call link the resident follows leaves for the application however long the engine takes to ask about it
// (well past a second), whether they tap it, press Return on it or a screen reader presses it; a link the
// page's script follows with nobody acting is still the script's.
TEST_F(WebViewEngine, ALinkTheResidentFollowsIsTheirsHoweverLateTheEngineAsks) {
    using K = ui::KeyPress::Key;
    const AskingLate late(1500);
    auto webView = std::make_shared<WebView>(ui::Rect(0, 0, 375, 500));
    LoadRecorder delegate;
    webView->setDelegate(&delegate);
    webView->loadHtmlString(
        "<html><body style='margin:0'>"
        "<a href='tel:1001' style='display:block;width:200px;height:100px;background:#ffc800'>tapped</a>"
        "<a id='keyed' href='tel:1002' style='display:block;width:200px;height:100px'>keyed</a>"
        "<a href='tel:1003' style='display:block;width:200px;height:100px'>pressed</a></body></html>",
        url("https://pages.example.test/h5/"));
    ASSERT_TRUE(WebEngine::waitUntil([&] { return delegate.finished + delegate.failed >= 1; }));
    auto window = std::make_shared<ui::Window>();
    window->addSubview(webView);
    window->makeKeyAndVisible();
    ASSERT_TRUE(waitUntilYellowAt(*webView, 100, 100));
    // Once the page process runs, it hears that a reader listens.
    const ReaderListening reader;
    const auto opened = [](std::size_t count) {
        return WebEngine::waitUntil([&] { return core::Application::shared().openedURLs().size() == count; });
    };

    ASSERT_TRUE(host::TestDriver::tapAt(*window, {50, 50}));
    ASSERT_TRUE(opened(1)) << testing::PrintToString(delegate.askedUrls());

    webView->evaluateJavaScript("document.getElementById('keyed').focus()");
    ASSERT_TRUE(WebEngine::waitUntil([&] { return ask(*webView, "document.activeElement.id") == "keyed"; }));
    EXPECT_TRUE(window->sendKeyPress(key(K::Return)));
    ASSERT_TRUE(opened(2)) << testing::PrintToString(delegate.askedUrls());

    // The reader presses the link's object, as it finds it inside the page's view.
    auto* page = host::TestDriver::find<detail::PageView>(*webView);
    ASSERT_NE(page, nullptr);
    const auto link = [&]() -> const ui::detail::EmbeddedObject* {
        for (const auto& object : page->embeddedContent().objects()) {
            if (object.role == QAccessible::Link && object.name == "pressed") return &object;
        }
        return nullptr;
    };
    ASSERT_TRUE(WebEngine::waitUntil([&] { return link() != nullptr; }));
    page->pressEmbedded(link()->id);
    ASSERT_TRUE(opened(3)) << testing::PrintToString(delegate.askedUrls());
    EXPECT_EQ(core::Application::shared().openedURLs(),
              (std::vector<std::string>{"tel:1001", "tel:1002", "tel:1003"}));

    // With nobody acting, the page's own script is asked, and refused.
    webView->evaluateJavaScript("location.href = 'tel:1004'");
    ASSERT_TRUE(WebEngine::waitUntil([&] { return delegate.find("tel:1004"); }));
    EXPECT_EQ(delegate.find("tel:1004")->type, NavigationType::Other);
    WebEngine::waitUntil([] { return false; }, 0.5);
    EXPECT_EQ(core::Application::shared().openedURLs().size(), 3u);
    EXPECT_EQ(webView->url(), "https://pages.example.test/h5/");
}

// A local HTTPS server that records which user agent each of its pages and pictures was asked with.
class AgentServer {
  public:
    explicit AgentServer(const nettest::TestTls& tls) : server_(tls) {
        server_.server().Get("/page", [this](const httplib::Request& request, httplib::Response& response) {
            record(request);
            // The picture comes from the same server under another name: the address instead of "localhost".
            response.set_content("<html><body><img src='" + server_.origin() + "/pixel.png'></body></html>",
                                 "text/html");
        });
        server_.server().Get("/pixel.png",
                             [this](const httplib::Request& request, httplib::Response& response) {
                                 record(request);
                                 response.set_content("", "image/png");
                             });
        // One answer a connection, and connections that stay silent are dropped soon: the engine's spare
        // connections would otherwise hold the server's workers for seconds.
        server_.server().set_read_timeout(0, 200000);
        server_.server().set_keep_alive_max_count(1);
        server_.start();
    }
    int port() const { return std::stoi(server_.origin().substr(server_.origin().rfind(':') + 1)); }
    std::map<std::string, std::string> agents() {
        std::lock_guard lock(mutex_);
        return agents_;
    }

  private:
    void record(const httplib::Request& request) {
        std::lock_guard lock(mutex_);
        agents_[request.path] = request.get_header_value("User-Agent");
    }
    nettest::TestHttpsServer server_;
    std::mutex mutex_;
    std::map<std::string, std::string> agents_;
};

TEST_F(WebViewEngine, TheTokenAgentGoesToTheChosenHostOnlyOverCheckedHttps) {
    const auto tls = nettest::TestTls::make("web view test authority");
    AgentServer server(tls);
    auto webView = std::make_shared<WebView>(ui::Rect(0, 0, 375, 500));
    LoadRecorder delegate;
    webView->setDelegate(&delegate);
    webView->userAgents().setDefaultAgent("Quilvane/1.0 (token ; joker1 d1)");
    const auto page = url("https://localhost:" + std::to_string(server.port()) + "/page");
    webView->userAgents().setAgentForOrigin(page, "Quilvane/1.0 (token T0K3N; joker1 d1)");

    // An authority nobody trusts: the page does not load.
    net::TrustedAuthorities::shared().reset();
    webView->loadUrl(page);
    ASSERT_TRUE(WebEngine::waitUntil([&] { return delegate.failed == 1; }));
    EXPECT_TRUE(server.agents().empty());

    // Once it is one of ours, it does; the token goes to "localhost" and not to the other name.
    net::TrustedAuthorities::shared().addPem(tls.caPem, {"localhost", "127.0.0.1"});
    webView->loadUrl(page);
    ASSERT_TRUE(WebEngine::waitUntil([&] { return server.agents().count("/pixel.png") == 1; }));
    const auto agents = server.agents();
    EXPECT_EQ(agents.at("/page"), "Quilvane/1.0 (token T0K3N; joker1 d1)");
    EXPECT_EQ(agents.at("/pixel.png"), "Quilvane/1.0 (token ; joker1 d1)");
}

// A page that sends the application a link while it is still loading (the product's pages do, to set up their
// share button): the link is the application's to handle and the engine's to drop, and the page's own load
// still ends as a success.
TEST_F(WebViewEngine, ALinkRefusedWhileThePageLoadsDoesNotFailTheLoad) {
    const auto tls = nettest::TestTls::make("web view test authority");
    nettest::TestHttpsServer server(tls);
    server.server().Get("/campaign", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            "<html><body><script>location.href = 'quilvane://share?method=immediately';</script>"
            "<img src='/slow.png'><p>campaign</p></body></html>",
            "text/html");
    });
    server.server().Get("/slow.png", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the page is still loading meanwhile
        res.set_content("", "image/png");
    });
    server.start();
    net::TrustedAuthorities::shared().addPem(tls.caPem, {"127.0.0.1"});
    auto webView = std::make_shared<WebView>(ui::Rect(0, 0, 375, 500));
    LoadRecorder delegate;
    webView->setDelegate(&delegate);
    webView->loadUrl(url(server.origin() + "/campaign"));
    ASSERT_TRUE(WebEngine::waitUntil(
        [&] { return delegate.finished + delegate.failed > 0 && !webView->isLoading(); }));
    EXPECT_NE(delegate.find("quilvane://share?method=immediately"), nullptr);
    EXPECT_EQ(delegate.failed, 0);
    EXPECT_EQ(delegate.finished, 1);
    EXPECT_EQ(delegate.started, 1);

    // Once loaded, a link sent from the page neither starts nor fails a load.
    webView->evaluateJavaScript("location.href = 'quilvane://showcart'", {});
    ASSERT_TRUE(WebEngine::waitUntil([&] { return delegate.find("quilvane://showcart") != nullptr; }));
    WebEngine::waitUntil([] { return false; }, 0.5);
    EXPECT_EQ(delegate.failed, 0);
    EXPECT_FALSE(webView->isLoading());
    EXPECT_EQ(webView->url(), server.origin() + "/campaign");
}

}  // namespace
}  // namespace web

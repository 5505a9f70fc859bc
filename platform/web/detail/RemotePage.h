#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/web/detail/EngineWire.h"
#include "platform/web/detail/PageEngine.h"

namespace web::detail {

// A page's engine as the program sees it: its calls go to the page process (PageProcess), its reports come
// back from there to the web view's client. What the web view asks at any time (the history, the address)
// is kept from the process's reports, so that the program never waits on the process.
class RemotePage : public PageEngine {
  public:
    RemotePage(PageEngineClient client, ui::Size size, const EngineSetup& setup);
    ~RemotePage() override;
    RemotePage(const RemotePage&) = delete;
    RemotePage& operator=(const RemotePage&) = delete;

    void setSize(ui::Size size) override;
    void load(const QUrl& url) override;
    void loadHtml(const std::string& html, const QUrl& baseUrl) override;
    void reload() override;
    void stop() override;
    bool canGoBack() const override { return canGoBack_; }
    bool canGoForward() const override { return canGoForward_; }
    void goBack() override;
    void goForward() override;
    std::string url() const override { return url_; }

    void runScript(const std::string& script, std::function<void(const std::string& json)> done) override;
    void scrollTo(ui::Point offset) override;
    void tap(ui::Point point) override;
    void setFocused(bool focused, ui::detail::FocusPassing::Way way) override;
    void pressKey(const ui::KeyPress& press) override;
    void act(std::uint32_t object, const std::string& action) override;

    // A report of the page process about this page.
    void received(wire::Reader& report);
    const PageEngineClient& client() const { return client_; }

  private:
    // A call that names only the page.
    void call(wire::Kind kind);

    PageEngineClient client_;
    wire::PageId id_;
    bool canGoBack_ = false;
    bool canGoForward_ = false;
    std::string url_;
    quint32 lastScript_ = 0;
    std::map<quint32, std::function<void(const std::string& json)>> scripts_;
};

}  // namespace web::detail

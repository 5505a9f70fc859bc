#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/Foundation/Widgets/QRCodeReaderView.h"
#include "app/Foundation/ZOPBaseViewController.h"

namespace ui {
class AlertView;
}

// The general QR scanner ("扫一扫"): reads codes with the camera or from a picture of the album and decides
// where a text leads. The application's own links and the product's own web pages go to the router, other web
// pages may open in the browser, anything else may be copied. It does not ask for camera access itself: the
// screen that opens it does. It scans only while shown; a code that was answered is not read again until it
// has left the camera's view or the screen is shown anew, and the question it asks goes with the screen.
class ZOPQRCodeViewController : public ZOPBaseViewController {
  public:
    static constexpr const char* kTitle = "扫一扫";
    static constexpr const char* kScanEvent = "kUMScan";
    static constexpr const char* kAlbumTitle = "相册";
    static constexpr const char* kAlertTitle = "您扫描的内容是";
    static constexpr const char* kCopyTitle = "复制";
    static constexpr const char* kBrowserTitle = "浏览器打开";
    static constexpr const char* kNoCodeText = "没有二维码啊";

    enum class Decision { Route, Browser, Copy };
    // Where a scanned text leads: schemes are compared exactly as written, and a web page is the product's
    // own only when its host is the product's domain or a host under it.
    static Decision decisionFor(const std::string& text);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void handleScanResult(const std::string& text);
    void showCopyAlert(const std::string& text, const std::string& okStr, std::function<void()> action);
    void myAlbum();

    QRCodeReaderView& reader() const { return *reader_; }

  private:
    void albumPicked(const std::optional<std::string>& image);
    // Leaves the scanner without animation; what runs afterwards must not touch the screen.
    void leave();
    // Scans again after a question was answered, while the screen is shown.
    void resume();

    std::shared_ptr<QRCodeReaderView> reader_;
    std::weak_ptr<ui::AlertView> question_;
    bool shown_ = false;
};

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/drawing/Image.h"

namespace ui {

class PageControl;
class ScrollView;

// Pictures the resident pages through sideways before the application starts, once per build of the
// application; a tap on the last page goes on into the application.
class IntroPager : public ViewController {
  public:
    // The user default that holds the build version the pages were last shown for.
    static constexpr const char* kShownVersionKey = "IntroPagerShownVersion";

    // Whether the pages may show now: yes once per build version (the bundle's build number). Answering yes
    // records the version, so a later start of the same build shows none, even when this one is quit while
    // the pages show.
    static bool shouldShow();

    // `enter` runs once, when the last page is tapped.
    IntroPager(std::vector<Image> pages, std::function<void()> enter);
    ~IntroPager() override;

    std::size_t numberOfPages() const { return pages_.size(); }
    std::int64_t currentPage() const;

    void loadView() override;
    void viewDidLayoutSubviews() override;
    bool prefersStatusBarHidden() const override { return true; }

  private:
    void tapped();

    std::vector<Image> pages_;
    std::function<void()> enter_;
    std::shared_ptr<ScrollView> scrollView_;
    std::shared_ptr<PageControl> pageControl_;
};

}  // namespace ui

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/drawing/Image.h"

namespace ui {

class Button;
class PageControl;
class ScrollView;

// Pictures the resident pages through sideways before the application starts, once per build of the
// application; a tap on the last page goes on into the application. A screen reader reads each page by the
// texts its picture shows and finds the way on as a button, where the application says what they are.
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

    // What the pictures show, for a screen reader (set before the view loads): each page's texts, in page
    // order, and the title of the way on that the last page draws in `area` (in fractions of the page's width
    // and height), where a button of that name goes on as a tap on the last page does.
    void setPageTexts(std::vector<std::string> texts) { pageTexts_ = std::move(texts); }
    void setEnterButton(std::string title, const Rect& area);

    std::size_t numberOfPages() const { return pages_.size(); }
    std::int64_t currentPage() const;

    void loadView() override;
    void viewDidLayoutSubviews() override;
    bool prefersStatusBarHidden() const override { return true; }

  private:
    void nameAfterCurrentPage();
    void tapped();

    std::vector<Image> pages_;
    std::vector<std::string> pageTexts_;
    std::string enterTitle_;
    Rect enterArea_;
    std::function<void()> enter_;
    std::shared_ptr<Button> enterButton_;
    std::shared_ptr<ScrollView> scrollView_;
    std::shared_ptr<PageControl> pageControl_;
};

}  // namespace ui

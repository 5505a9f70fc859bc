#include <gtest/gtest.h>

#include <QAccessible>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/driver/TestDriver.h"
#include "platform/ui/detail/EmbeddedContent.h"
#include "platform/ui/views/KeyPress.h"
#include "platform/web/WebView.h"
#include "platform/web/detail/PageView.h"

// The caret a reader reads a page by: no engine is started, the page's objects are given as a reader would
// get them.
namespace web {
namespace {

using Key = ui::KeyPress::Key;

struct Made {
    std::uint32_t id;
    QAccessible::Role role;
    std::string name;
    ui::Rect rect;
    std::size_t holds = 0;
    QAccessible::State state = {};
};

ui::detail::EmbeddedContent contentOf(const std::vector<Made>& made) {
    std::vector<ui::detail::EmbeddedObject> objects;
    std::vector<std::size_t> counts;
    for (const Made& m : made) {
        ui::detail::EmbeddedObject object;
        object.id = m.id;
        object.role = m.role;
        object.name = m.name;
        object.rect = m.rect;
        std::memcpy(&object.states, &m.state, sizeof object.states);
        objects.push_back(object);
        counts.push_back(m.holds);
    }
    return *ui::detail::EmbeddedContent::fromTreeOrder(std::move(objects), counts);
}

// The rules page as the engine reports it in a view 500 points high, scrolled to its top: its last rule lies
// below what the view shows.
std::vector<Made> rules(double scrolled = 0) {
    return {
        {1, QAccessible::WebDocument, "活动规则", {0, 0, 375, 500}, 4},
        {2, QAccessible::Heading, "活动规则", {10, 10 - scrolled, 355, 30}},
        {3, QAccessible::Paragraph, "1. 活动商品数量有限，售完即止。", {10, 50 - scrolled, 355, 20}},
        {4, QAccessible::Paragraph, "2. 每位居民每日限购，以购物车提示为准。", {10, 300 - scrolled, 355, 20}},
        {5, QAccessible::Paragraph, "4. 开抢前可设置提醒。", {10, 900 - scrolled, 355, 20}},
    };
}

ui::KeyPress key(Key which, bool shift = false) {
    ui::KeyPress press;
    press.key = which;
    press.shift = shift;
    return press;
}

class PageCaret : public ::testing::Test {
  protected:
    void SetUp() override {
        webView = std::make_shared<WebView>(ui::Rect(0, 0, 375, 500));
        webView->scrollView().setContentSize({375, 1200});
        page = host::TestDriver::find<detail::PageView>(*webView);
        ASSERT_NE(page, nullptr);
    }

    double scrolled() const { return webView->scrollView().contentOffset().y; }

    std::shared_ptr<WebView> webView;
    detail::PageView* page = nullptr;
};

TEST_F(PageCaret, TheArrowsMoveTheDocumentsCaretALineAndShowIt) {
    page->setContent(contentOf(rules()));
    EXPECT_EQ(page->embeddedCaretLine(), 0u);
    // At the start, Up keeps the caret where it is; the keys are the caret's all the same.
    EXPECT_TRUE(page->pressKey(key(Key::Up)));
    EXPECT_EQ(page->embeddedCaretLine(), 0u);
    EXPECT_TRUE(page->pressKey(key(Key::Down)));
    EXPECT_EQ(page->embeddedCaretLine(), 1u);
    EXPECT_TRUE(page->pressKey(key(Key::Down)));
    EXPECT_EQ(page->embeddedCaretLine(), 2u);
    EXPECT_EQ(scrolled(), 0) << "a line the view shows is not scrolled to";

    // The last rule, below the view: the page scrolls until its line shows at the bottom.
    EXPECT_TRUE(page->pressKey(key(Key::Down)));
    EXPECT_EQ(page->embeddedCaretLine(), 3u);
    EXPECT_EQ(scrolled(), 420);
    EXPECT_TRUE(page->pressKey(key(Key::Down)));
    EXPECT_EQ(page->embeddedCaretLine(), 3u) << "the caret stays on the last line";
    EXPECT_EQ(scrolled(), 420);

    // Back up before the engine has told where its objects went: the scroll already made counts.
    EXPECT_TRUE(page->pressKey(key(Key::Up)));
    EXPECT_EQ(page->embeddedCaretLine(), 2u);
    EXPECT_EQ(scrolled(), 300);
    page->setContent(contentOf(rules(300)));
    EXPECT_TRUE(page->pressKey(key(Key::Up)));
    EXPECT_TRUE(page->pressKey(key(Key::Up)));
    EXPECT_EQ(page->embeddedCaretLine(), 0u);
    EXPECT_EQ(scrolled(), 10);
}

TEST_F(PageCaret, TheEnginesKeysStayItsWhereThereIsNoCaretToMove) {
    // No reader listens: the page has no objects, and the arrows are the page's own.
    EXPECT_FALSE(page->pressKey(key(Key::Down)));
    page->setContent(contentOf(rules()));
    // Not the arrows alone.
    EXPECT_FALSE(page->pressKey(key(Key::Down, true)));
    EXPECT_FALSE(page->pressKey(key(Key::Left)));
    EXPECT_EQ(page->embeddedCaretLine(), 0u);

    // An input of the page has the focus: its arrows.
    QAccessible::State focused;
    focused.focusable = true;
    focused.focused = true;
    focused.editable = true;
    auto withInput = rules();
    withInput.front().holds = 5;
    withInput.push_back({6, QAccessible::EditableText, "", {10, 100, 355, 30}, 0, focused});
    page->setContent(contentOf(withInput));
    EXPECT_FALSE(page->pressKey(key(Key::Down)));
    EXPECT_EQ(page->embeddedCaretLine(), 0u);
}

TEST_F(PageCaret, AnotherDocumentHasItsCaretAtItsStart) {
    page->setContent(contentOf(rules()));
    page->pressKey(key(Key::Down));
    page->pressKey(key(Key::Down));
    // The same document reported again (its objects moved): the caret stays.
    page->setContent(contentOf(rules(5)));
    EXPECT_EQ(page->embeddedCaretLine(), 2u);
    auto next = rules();
    next.front().id = 100;
    page->setContent(contentOf(next));
    EXPECT_EQ(page->embeddedCaretLine(), 0u);
}

}  // namespace
}  // namespace web

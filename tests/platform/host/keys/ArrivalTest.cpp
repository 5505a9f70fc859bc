#include "platform/host/keys/Arrival.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/keys/KeyInput.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/host/reading/ViewTree.h"
#include "platform/host/window/GuiApplication.h"
#include "platform/ui/controllers/IntroPager.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/ScreenTransition.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/feedback/ProgressHud.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextFieldDelegate.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Keyboard.h"
#include "platform/ui/views/Window.h"
#include "platform/ui/views/WindowRoot.h"
#include "tests/platform/host/support/NumberedRows.h"

namespace {

using host::Arrival;
using host::KeyFocus;
using host::TestDriver;

// A button that does nothing, at a place of a screen.
std::shared_ptr<ui::Button> button(const std::string& title, const ui::Rect& frame) {
    auto b = std::make_shared<ui::Button>(frame);
    b->setTitle(title);
    b->addAction(ui::TouchUpInside, [](ui::Control&) {});
    return b;
}

// A screen with a title and one button in its view.
class Screen : public ui::ViewController {
  public:
    Screen(std::string title, std::string button) : title_(std::move(button)) { setTitle(std::move(title)); }
    void viewDidLoad() override {
        button = ::button(title_, ui::Rect(20, 200, 200, 44));
        view()->addSubview(button);
    }
    std::shared_ptr<ui::Button> button;

  private:
    std::string title_;
};

// A search screen: its field takes the keyboard as it appears.
class SearchScreen : public ui::ViewController {
  public:
    SearchScreen() { setTitle("搜索"); }
    void viewDidLoad() override {
        field = std::make_shared<ui::TextField>(ui::Rect(20, 100, 300, 40));
        field->setPlaceholder("请输入地址");
        view()->addSubview(field);
    }
    void viewDidAppear(bool animated) override {
        ui::ViewController::viewDidAppear(animated);
        field->becomeFirstResponder();
    }
    std::shared_ptr<ui::TextField> field;
};

// A pop-up over the screens that closes on Escape, with a close button.
class PopUp : public ui::View {
  public:
    explicit PopUp(const ui::Rect& frame) : ui::View(frame) {
        close = button("关闭", ui::Rect(150, 400, 60, 40));
        addSubview(close);
    }
    bool accessibilityPerformEscape() override {
        removeFromSuperview();
        return true;
    }
    std::shared_ptr<ui::Button> close;
};

class ArrivalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host::ensureGuiApplication();
        ui::Keyboard::shared().resetForTesting();
        KeyFocus::pointerPressed();
        Arrival::reset();
        window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
        home = std::make_shared<Screen>("首页", "去结算");
        cart = std::make_shared<Screen>("购物车", "结算");
        homeStack = std::make_shared<ui::NavigationController>(home);
        cartStack = std::make_shared<ui::NavigationController>(cart);
        tabs = std::make_shared<ui::TabBarController>();
        tabs->setViewControllers({homeStack, cartStack});
        ui::WindowRoot::setRootViewController(*window, tabs);
        settle();
    }
    void TearDown() override {
        window->endEditing(true);
        ui::Keyboard::shared().resetForTesting();
        ui::WindowRoot::setRootViewController(*window, nullptr);
        Arrival::reset();
    }

    // Time passes and frames are drawn, as the window draws them. (Screens move without animation: a test
    // before may have left the run loop in real time.)
    void settle() {
        for (int i = 0; i < 10; ++i) {
            TestDriver::advance(0.1);
            Arrival::follow(*window);
        }
    }

    static std::string focusedName() {
        ui::View* focused = KeyFocus::focused();
        return focused == nullptr ? "(none)" : host::ViewRoles::name(*focused);
    }

    // The keyboard on a control, as Tab puts it there.
    void focusOn(ui::View& view) {
        ASSERT_TRUE(KeyFocus::focus(view, true));
        settle();
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<Screen> home;
    std::shared_ptr<Screen> cart;
    std::shared_ptr<ui::NavigationController> homeStack;
    std::shared_ptr<ui::NavigationController> cartStack;
    std::shared_ptr<ui::TabBarController> tabs;
};

TEST_F(ArrivalTest, TheFocusMovesIntoWhatComesInFrontAndBackToItsOpener) {
    EXPECT_EQ(focusedName(), "首页") << "the first screen's title has the focus from the start";
    struct Case {
        const char* what;
        std::function<void()> open;
        std::string arrivedAt;  // what has the focus once it is in front
        std::function<void()> close;
    };
    std::shared_ptr<ui::AlertView> alert;
    std::shared_ptr<ui::ActionSheet> sheet;
    std::shared_ptr<PopUp> popUp;
    const std::vector<Case> cases = {
        {"a pushed screen: its title; popped",
         [&] { homeStack->pushViewController(std::make_shared<Screen>("确认订单", "确认"), false); },
         "确认订单", [&] { homeStack->popViewController(false); }},
        {"a presented screen: its title; dismissed",
         [&] {
             home->presentViewController(
                 std::make_shared<ui::NavigationController>(std::make_shared<Screen>("登录", "获取验证码")),
                 false);
         },
         "登录", [&] { home->dismissViewController(false); }},
        {"an alert: its default answer; Escape",
         [&] {
             alert = std::make_shared<ui::AlertView>("确定要退出登录?", "", "取消",
                                                     std::vector<std::string>{"确定"});
             alert->show();
         },
         "确定", [&] { EXPECT_TRUE(host::KeyInput::goBack(*window)); }},
        {"an action sheet: its first choice; Escape",
         [&] {
             sheet = std::make_shared<ui::ActionSheet>("", "取消", "",
                                                       std::vector<std::string>{"拍照", "从相册选择"});
             sheet->showInView(window.get());
         },
         "拍照", [&] { EXPECT_TRUE(host::KeyInput::goBack(*window)); }},
        {"a pop-up over the screens: its first control; Escape",
         [&] {
             popUp = std::make_shared<PopUp>(window->bounds());
             window->addSubview(popUp);
         },
         "关闭", [&] { EXPECT_TRUE(host::KeyInput::goBack(*window)); }},
        {"a pop-up the screen lays over its own content, dimming it: its first control; Escape",
         [&] {
             popUp = std::make_shared<PopUp>(window->bounds());
             auto dim = std::make_shared<ui::View>(window->bounds());
             dim->setBackgroundColor(ui::Color(0, 0, 0, 0.5));
             popUp->insertSubviewBelow(dim, popUp->close.get());
             home->view()->addSubview(popUp);
         },
         "关闭", [&] { EXPECT_TRUE(host::KeyInput::goBack(*window)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        focusOn(*home->button);
        c.open();
        settle();
        EXPECT_EQ(focusedName(), c.arrivedAt);
        c.close();
        settle();
        EXPECT_EQ(KeyFocus::focused(), home->button.get()) << "the focus is on " << focusedName();
    }
}

TEST_F(ArrivalTest, BackPastSeveralScreensTheFocusReturnsWhereItLeftTheFirst) {
    focusOn(*home->button);
    auto order = std::make_shared<Screen>("确认订单", "确认");
    homeStack->pushViewController(order, false);
    settle();
    focusOn(*order->button);
    homeStack->pushViewController(std::make_shared<Screen>("支付结果", "查看订单"), false);
    settle();
    EXPECT_EQ(focusedName(), "支付结果");
    homeStack->popToRootViewController(false);
    settle();
    EXPECT_EQ(KeyFocus::focused(), home->button.get()) << "the focus is on " << focusedName();
}

TEST_F(ArrivalTest, ATabIsArrivedAtByItsTitleBothWays) {
    focusOn(*home->button);
    tabs->selectByTap(1);
    settle();
    EXPECT_EQ(focusedName(), "购物车");
    tabs->selectByTap(0);
    settle();
    EXPECT_EQ(focusedName(), "首页") << "a tab chosen again is arrived at, not gone back to";
}

TEST_F(ArrivalTest, TheTitleKeepsTheFocusWhileTheScreenChangesItsButtons) {
    auto order = std::make_shared<Screen>("确认订单", "确认");
    homeStack->pushViewController(order, false);
    settle();
    ASSERT_EQ(focusedName(), "确认订单");
    ui::View* title = KeyFocus::focused();
    order->navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle("编辑"));
    settle();
    EXPECT_EQ(KeyFocus::focused(), title);
    // A title view of the screen's own that holds a control: the control is where the focus arrives.
    auto custom = std::make_shared<Screen>("", "确认");
    auto selector = std::make_shared<ui::Button>(ui::Rect(0, 0, 160, 30));
    selector->setTitle("翠苑一区");
    selector->addAction(ui::TouchUpInside, [](ui::Control&) {});
    custom->navigationItem().setTitleView(selector);
    homeStack->pushViewController(custom, false);
    settle();
    EXPECT_EQ(KeyFocus::focused(), selector.get()) << "the focus is on " << focusedName();
}

// A title view the screen shows while it waits (a label beside a spinner), then gives up for a title of text,
// long after it arrived or at once (the wait was short), with the focus where the person had put it on the
// screen before or nowhere: the focus goes from the label that went to the new title, so that a screen reader
// reads what the bar shows now, not the label that went.
TEST_F(ArrivalTest, ATitleViewGivenUpForATitleHandsTheFocusOnToIt) {
    struct Case {
        const char* what;
        bool focusBefore;
        int framesBetween;
    };
    for (const Case& c :
         std::vector<Case>{{"long after, the focus nowhere before", false, 300},
                           {"at once, the person's focus on the screen before", true, 1},
                           {"long after, the person's focus on the screen before", true, 300}}) {
        SCOPED_TRACE(c.what);
        if (c.focusBefore) focusOn(*home->button);
        auto locating = std::make_shared<Screen>("定位失败", "重新定位");
        auto waiting = std::make_shared<ui::View>(ui::Rect(0, 0, 120, 44));
        auto label = std::make_shared<ui::Label>(ui::Rect(35, 0, 76, 44));
        label->setText("正在定位");
        waiting->addSubview(label);
        locating->navigationItem().setTitleView(waiting);
        homeStack->pushViewController(locating, false);
        for (int i = 0; i < c.framesBetween; ++i) {
            TestDriver::advance(0.1);
            Arrival::follow(*window);
        }
        ASSERT_EQ(KeyFocus::focused(), label.get()) << "the focus is on " << focusedName();
        // A notice on the screen says why, as the title changes.
        auto notice = ui::ProgressHud::forView(*locating->view());
        notice->setMode(ui::ProgressHud::Mode::Text);
        notice->setLabelText("尚未开通服务");
        locating->view()->addSubview(notice);
        notice->show(true);
        notice->hide(true, 1.5);
        locating->navigationItem().setTitleView(nullptr);
        locating->setTitle("芳草小区");
        for (int i = 0; i < 3; ++i) settle();
        EXPECT_EQ(focusedName(), "芳草小区");
        homeStack->popViewController(false);
        settle();
    }
}

// A screen whose content comes later: nothing in its view at first (an item page before its item has come).
class LateScreen : public ui::ViewController {
  public:
    void comes() { view()->addSubview(button("烟台红富士苹果", ui::Rect(20, 200, 200, 44))); }
};

TEST_F(ArrivalTest, WhereTheFocusArrivesComingLaterTakesItUnlessThePersonMovedIt) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<ui::ViewController>()> make;
        std::function<void(ui::ViewController&)> comes;
        std::string arrivedAfter;
    };
    const std::vector<Case> cases = {
        {"a web page's title, its document's once it has loaded",
         [] { return std::make_shared<Screen>("", "了解更多"); },
         [](ui::ViewController& page) { page.setTitle("合作洽谈"); }, "合作洽谈"},
        {"a screen's content, where at first only its bar could take the focus",
         [] { return std::make_shared<LateScreen>(); },
         [](ui::ViewController& page) { static_cast<LateScreen&>(page).comes(); }, "烟台红富士苹果"},
    };
    for (const Case& c : cases) {
        for (const bool moved : {false, true}) {
            SCOPED_TRACE(std::string(c.what) +
                         (moved ? ", the focus moved first" : ", left where it arrived"));
            focusOn(*home->button);
            auto page = c.make();
            homeStack->pushViewController(page, false);
            settle();
            ui::View* arrived = KeyFocus::focused();
            ASSERT_NE(arrived, nullptr);
            if (moved) {
                ASSERT_TRUE(KeyFocus::advance(*window, true));
                settle();
                ASSERT_NE(KeyFocus::focused(), arrived);
            }
            ui::View* before = KeyFocus::focused();
            // It takes its time to come: the screen has long stopped moving.
            for (int i = 0; i < 30; ++i) settle();
            c.comes(*page);
            settle();
            if (moved) {
                EXPECT_EQ(KeyFocus::focused(), before) << "the focus is on " << focusedName();
            } else {
                EXPECT_EQ(focusedName(), c.arrivedAfter);
            }
            homeStack->popViewController(false);
            settle();
        }
    }
}

TEST_F(ArrivalTest, AFieldTheNewScreenChoseKeepsTheKeyboard) {
    focusOn(*home->button);
    auto search = std::make_shared<SearchScreen>();
    homeStack->pushViewController(search, false);
    settle();
    EXPECT_TRUE(search->field->isFirstResponder());
    EXPECT_EQ(KeyFocus::focused(), search->field.get());
    // A person moves the focus: arrival leaves it where they put it.
    focusOn(*search->field);
    KeyFocus::advance(*window, true);
    ui::View* moved = KeyFocus::focused();
    settle();
    EXPECT_EQ(KeyFocus::focused(), moved);
}

TEST_F(ArrivalTest, AnOpenerTurnedAwayMeanwhileIsNotGoneBackTo) {
    // A carousel on home turns by itself: its page that opened a pop-up is out of sight when it closes, and
    // the page that shows in its place takes the focus.
    auto carousel = std::make_shared<ui::ScrollView>(ui::Rect(0, 300, 375, 100));
    carousel->setPagingEnabled(true);
    carousel->setContentSize(ui::Size(750, 100));
    std::vector<std::shared_ptr<ui::Button>> pages;
    for (const char* title : {"团购", "秒杀"}) {
        pages.push_back(button(title, ui::Rect(375.0 * static_cast<double>(pages.size()), 0, 375, 100)));
        carousel->addSubview(pages.back());
    }
    home->view()->addSubview(carousel);
    focusOn(*pages[0]);
    auto popUp = std::make_shared<PopUp>(window->bounds());
    window->addSubview(popUp);
    settle();
    ASSERT_EQ(focusedName(), "关闭");
    carousel->setContentOffset(ui::Point(375, 0));
    EXPECT_TRUE(host::KeyInput::goBack(*window));
    settle();
    EXPECT_EQ(focusedName(), "秒杀") << "the focus is on what lies in its place now";
    EXPECT_FALSE(KeyFocus::ringRect().isEmpty()) << "the focus has its ring";
    EXPECT_EQ(carousel->contentOffset().x, 375) << "the carousel is not turned back";
}

TEST_F(ArrivalTest, AControlBuiltAnewWhereTheFocusWasTakesIt) {
    // As a list reloads a row or a bar replaces its button: the focused control goes, another comes.
    struct Case {
        const char* what;
        std::string replacement;
        ui::Rect at;
        std::string focusedAfter;
    };
    const ui::Rect place(20, 300, 200, 44);
    const std::vector<Case> cases = {
        {"named alike where it was", "微信支付", place, "微信支付"},
        {"named alike a row further down", "微信支付", ui::Rect(20, 400, 200, 44), "微信支付"},
        {"named anew where it was (编辑 turned 完成)", "完成", place, "完成"},
        {"named anew elsewhere: nothing stands for it", "完成", ui::Rect(20, 500, 200, 44), "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto before = button("微信支付", place);
        home->view()->addSubview(before);
        focusOn(*before);
        before->removeFromSuperview();
        auto after = button(c.replacement, c.at);
        home->view()->addSubview(after);
        settle();
        EXPECT_EQ(focusedName(), c.focusedAfter);
        after->removeFromSuperview();
        KeyFocus::pointerPressed();
        settle();
    }
    // Where a tap took the focus away, nothing gives it back.
    auto before = button("微信支付", place);
    home->view()->addSubview(before);
    focusOn(*before);
    KeyFocus::pointerPressed();
    before->removeFromSuperview();
    home->view()->addSubview(button("微信支付", place));
    settle();
    EXPECT_EQ(focusedName(), "(none)");
}

// As a cart emptied of its lines: its bar of buttons slides out of the window below the list, and the list
// shows why it is empty where the bar was. The focus was on the bar's button, or on it when an alert it
// opened did that.
TEST_F(ArrivalTest, WhereTheFocusedControlWentWhatCameToLieThereTakesTheFocus) {
    struct Case {
        const char* what;
        std::function<void(ui::View& bar)> take;  // what happens to the bar (on the screen's view)
        bool placeholder;                         // the list says why it is empty, where the bar was
        bool throughAlert;                        // the bar's button opened an alert that did it
        std::string focusedAfter;
    };
    const auto slideAway = [](ui::View& bar) { bar.setFrame(ui::Rect(0, 700, 375, 49)); };
    const auto hide = [](ui::View& bar) { bar.setHidden(true); };
    const std::vector<Case> cases = {
        {"slid out of the window, the list's placeholder there", slideAway, true, false, "空空如也"},
        {"hidden, the list's placeholder there", hide, true, false, "空空如也"},
        {"slid away while an alert it opened showed", slideAway, true, true, "空空如也"},
        {"slid away, nothing but the screen there", slideAway, false, false, "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto list = std::make_shared<ui::View>(ui::Rect(0, 64, 375, 554));
        home->view()->addSubview(list);
        auto bar = std::make_shared<ui::View>(ui::Rect(0, 554, 375, 49));
        home->view()->addSubview(bar);
        auto remove = button("删除", ui::Rect(275, 0, 100, 49));
        bar->addSubview(remove);
        focusOn(*remove);
        std::shared_ptr<ui::AlertView> alert;
        if (c.throughAlert) {
            alert = std::make_shared<ui::AlertView>("确认删除这些商品?", "", "取消",
                                                    std::vector<std::string>{"确定"});
            alert->show();
            settle();
            ASSERT_EQ(focusedName(), "确定");
        }
        c.take(*bar);
        list->setFrame(ui::Rect(0, 64, 375, 603));
        if (c.placeholder) {
            auto placeholder = std::make_shared<ui::View>(list->bounds());
            auto why = std::make_shared<ui::Label>(ui::Rect(100, 300, 175, 20));
            why->setText("空空如也");
            ui::setAccessibilityTraits(*why, ui::AccessibilityTraitSummaryElement);
            placeholder->addSubview(why);
            list->addSubview(placeholder);
        }
        if (alert) alert->dismissWithClickedButtonIndex(1, false);
        settle();
        EXPECT_EQ(focusedName(), c.focusedAfter);
        list->removeFromSuperview();
        bar->removeFromSuperview();
        KeyFocus::pointerPressed();
        settle();
    }
}

TEST_F(ArrivalTest, BackAtAListThatGaveTheOpenersRowToAnotherItemTheItemsRowHasTheFocus) {
    auto first = button("我的订单", ui::Rect(20, 200, 200, 44));
    auto last = button("关于我们", ui::Rect(20, 400, 200, 44));
    home->view()->addSubview(first);
    home->view()->addSubview(last);
    focusOn(*last);
    homeStack->pushViewController(std::make_shared<Screen>("关于我们", "合作洽谈"), false);
    settle();
    ASSERT_EQ(focusedName(), "关于我们");
    // The list reloads as its screen comes back: the opener's row now shows the first item, another row the
    // opener's.
    last->setTitle("我的订单");
    first->setTitle("关于我们");
    homeStack->popViewController(false);
    settle();
    EXPECT_EQ(KeyFocus::focused(), first.get()) << "the focus is on " << focusedName();
}

// A menu that reloads its rows each time it appears (their counts may have changed meanwhile).
class MenuScreen : public ui::ViewController {
  public:
    MenuScreen() { setTitle("我的"); }
    void viewDidLoad() override {
        list = std::make_shared<ui::TableView>(ui::Rect(0, 100, 375, 400));
        list->setDataSource(&rows);
        view()->addSubview(list);
    }
    void viewWillAppear(bool animated) override {
        ui::ViewController::viewWillAppear(animated);
        list->reloadData();
    }
    qvtest::NumberedRows rows{"菜单", 6};
    std::shared_ptr<ui::TableView> list;
};

TEST_F(ArrivalTest, BackAtAListThatReloadedItsRowsTheOpenersPlaceInItHasTheFocus) {
    // The menu reloads as it comes back; its rows may read otherwise then.
    struct Case {
        const char* what;
        std::string wordAfter;
    };
    const std::vector<Case> cases = {
        {"the rows read as before", "菜单"},
        {"the rows read anew (their counts came)", "订单"},
    };
    const ui::IndexPath opener{0, 4};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto menu = std::make_shared<MenuScreen>();
        homeStack->pushViewController(menu, false);
        settle();
        focusOn(*menu->list->cellForRow(opener));
        ASSERT_EQ(focusedName(), "菜单 5");
        homeStack->pushViewController(std::make_shared<Screen>("关于我们", "合作洽谈"), false);
        settle();
        ASSERT_EQ(focusedName(), "关于我们");
        menu->rows.setWord(c.wordAfter);
        // The menu slides back under the screen that slides away, the rows covered until it has gone.
        homeStack->popViewController(true);
        settle();
        EXPECT_EQ(KeyFocus::focused(), menu->list->cellForRow(opener).get())
            << "the focus is on " << focusedName();
        // The list reloads again while the focus is on the row: it stays on the row.
        menu->list->reloadData();
        settle();
        EXPECT_EQ(KeyFocus::focused(), menu->list->cellForRow(opener).get())
            << "the focus is on " << focusedName();
        homeStack->popViewController(false);
        settle();
    }
}

// A screen with no title: a long page of buttons, scrolled down to its middle.
class LongPage : public ui::ViewController {
  public:
    void viewDidLoad() override {
        scroller = std::make_shared<ui::ScrollView>(view()->bounds());
        scroller->setContentSize(ui::Size(view()->bounds().width(), 3000));
        for (int i = 0; i < 30; ++i)
            scroller->addSubview(
                button("第" + std::to_string(i + 1) + "行", ui::Rect(20, 20 + 100.0 * i, 200, 44)));
        view()->addSubview(scroller);
        scroller->setContentOffset(ui::Point(0, 1000));
    }
    std::shared_ptr<ui::ScrollView> scroller;
};

// A screen whose title is a search field that, when it would begin editing, opens a search screen instead.
class SearchTitleScreen : public ui::ViewController, public ui::TextFieldDelegate {
  public:
    SearchTitleScreen() {
        field = std::make_shared<ui::TextField>(ui::Rect(0, 0, 240, 30));
        field->setPlaceholder("请输入地址");
        field->setDelegate(this);
        navigationItem().setTitleView(field);
    }
    bool textFieldShouldBeginEditing(ui::TextField&) override {
        navigationController()->pushViewController(std::make_shared<SearchScreen>(), false);
        return false;
    }
    std::shared_ptr<ui::TextField> field;
};

TEST_F(ArrivalTest, TheFocusArrivesWhereTheContentLiesWithoutMovingOrOpeningIt) {
    const ui::Size size = window->bounds().size;
    // An intro's way on is a button on its last page.
    const auto intro = [&](std::vector<std::string> texts) {
        auto pager = std::make_shared<ui::IntroPager>(
            std::vector<ui::Image>(3, ui::Image::solid(ui::Color::white(), size)), [] {});
        pager->setPageTexts(std::move(texts));
        pager->setEnterButton("立即体验", ui::Rect(0.3, 0.8, 0.4, 0.1));
        return pager;
    };
    struct Case {
        const char* what;
        std::shared_ptr<ui::ViewController> root;
        std::string arrivedAt;
        std::function<void()> check;
    };
    auto read = intro({"家门口的好物", "邻里团购", "社区生活"});
    auto pictures = intro({});
    auto page = std::make_shared<LongPage>();
    auto search = std::make_shared<SearchTitleScreen>();
    auto searchStack = std::make_shared<ui::NavigationController>(search);
    const std::vector<Case> cases = {
        {"an intro read page by page: its first page, not turned", read, "家门口的好物",
         [&] { EXPECT_EQ(read->currentPage(), 0); }},
        {"an intro of pictures alone: nothing in sight to reach, the way on not turned to", pictures,
         "(none)", [&] { EXPECT_EQ(pictures->currentPage(), 0); }},
        {"a page scrolled down: its first button in sight, not scrolled", page, "第11行",
         [&] { EXPECT_EQ(page->scroller->contentOffset().y, 1000); }},
        {"a search field for a title: held, the search it opens not opened", searchStack, "请输入地址",
         [&] {
             EXPECT_EQ(searchStack->viewControllers().size(), 1u);
             EXPECT_FALSE(search->field->isFirstResponder());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Arrival::reset();
        KeyFocus::pointerPressed();
        ui::WindowRoot::setRootViewController(*window, c.root);
        settle();
        EXPECT_EQ(focusedName(), c.arrivedAt);
        c.check();
    }
}

// A screen of text inputs over a button, below `choices` buttons that choose something: `filled` holds the
// texts the inputs show as it opens (an empty one is still to fill), 50 points apart; the first may be a
// search field.
class FormScreen : public ui::ViewController {
  public:
    FormScreen(std::vector<std::string> filled, int choices, bool search = false)
        : filled_(std::move(filled)), choices_(choices), search_(search) {
        setTitle("兑换优惠码");
    }
    void viewDidLoad() override {
        double y = 100;
        for (int i = 0; i < choices_; ++i, y += 50)
            view()->addSubview(button("选择原因 " + std::to_string(i + 1), ui::Rect(20, y, 300, 44)));
        for (const std::string& text : filled_) {
            auto field = std::make_shared<ui::TextField>(ui::Rect(20, y, 300, 40));
            field->setPlaceholder("请输入兑换码");
            field->setText(text);
            if (search_ && fields.empty()) field->setReturnKeyType(ui::ReturnKeyType::Search);
            view()->addSubview(field);
            fields.push_back(field);
            y += 50;
        }
        view()->addSubview(button("兑换", ui::Rect(20, y, 300, 44)));
    }
    std::vector<std::shared_ptr<ui::TextField>> fields;

  private:
    std::vector<std::string> filled_;
    int choices_;
    bool search_;
};

// A form opens with the keyboard in its first field to fill, as a desktop dialog does: what is typed from
// the start lands there, and the title is said all the same, as the form's. A screen read from its title
// keeps it: a search field (it opens a search), a field below two choices (a message below an order's
// address and time).
TEST_F(ArrivalTest, AFormTakesWhatIsTypedInItsFirstFieldToFillAndSaysItsTitle) {
    struct Case {
        const char* what;
        std::vector<std::string> filled;
        int choices;
        bool search;
        int field;  // the field that takes the typing, or -1: the title keeps the focus
    };
    const Case cases[] = {
        {"a form", {"", ""}, 0, false, 0},
        {"a form whose first field is filled", {"13800000002", ""}, 0, false, 1},
        {"a reason to choose above the field", {""}, 1, false, 0},
        {"every field filled", {"13800000002", "AB"}, 0, false, -1},
        {"a search field", {""}, 0, true, -1},
        {"a field below two choices", {""}, 2, false, -1},
    };
    static QWindow hostWindow;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        focusOn(*home->button);
        ui::detail::takeAnnouncements();
        auto form = std::make_shared<FormScreen>(c.filled, c.choices, c.search);
        homeStack->pushViewController(form, false);
        settle();
        const std::vector<std::string> said = ui::detail::takeAnnouncements();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_8, Qt::NoModifier, "8");
        host::KeyInput::handle(hostWindow, *window, key);
        settle();
        if (c.field < 0) {
            EXPECT_EQ(focusedName(), "兑换优惠码");
            EXPECT_NE(host::ViewRoles::kind(*form->view()), host::AccessKind::Form);
            for (std::size_t i = 0; i < form->fields.size(); ++i)
                EXPECT_EQ(form->fields[i]->text(), c.filled[i]);
        } else {
            const auto& field = *form->fields[static_cast<std::size_t>(c.field)];
            EXPECT_EQ(KeyFocus::focused(), &field);
            EXPECT_EQ(KeyFocus::moved(), &field) << "the ring shows where the typing goes";
            EXPECT_EQ(field.text(), c.filled[static_cast<std::size_t>(c.field)] + "8");
            // The title is said as the form's the field lies in, as a reader tells where the focus entered.
            const ui::View* around = host::ViewTree::container(field);
            ASSERT_NE(around, nullptr);
            EXPECT_EQ(host::ViewRoles::kind(*around), host::AccessKind::Form);
            EXPECT_EQ(host::ViewRoles::name(*around), "兑换优惠码");
            EXPECT_TRUE(said.empty()) << said.front();
        }
        window->endEditing(true);
        homeStack->popToRootViewController(false);
        settle();
    }
}

// A form whose first field starts further in than a wide box for a remark below it: sliding in from the
// side, the box comes into sight first.
class SlidingForm : public ui::ViewController {
  public:
    SlidingForm() { setTitle("新建收货地址"); }
    void viewDidLoad() override {
        field = std::make_shared<ui::TextField>(ui::Rect(100, 100, 250, 40));
        field->setPlaceholder("请输入收货人姓名");
        view()->addSubview(field);
        box = std::make_shared<ui::TextView>(ui::Rect(5, 200, 365, 76));
        view()->addSubview(box);
    }
    std::shared_ptr<ui::TextField> field;
    std::shared_ptr<ui::TextView> box;
};

// The focus goes into a screen that slides in once it stands in the window, as the window draws it frame by
// frame: a form is then entered at its first field to fill, not at what came into sight first.
TEST_F(ArrivalTest, AFormSlidingInIsEnteredAtItsFirstFieldOnceItStands) {
    core::RunLoop::main().setRealTime(false);
    focusOn(*home->button);
    auto form = std::make_shared<SlidingForm>();
    homeStack->pushViewController(form, true);
    for (int frame = 0; frame < 60; ++frame) {
        TestDriver::advance(ui::ScreenTransition::kFrame);
        Arrival::follow(*window);
    }
    EXPECT_EQ(KeyFocus::focused(), form->field.get()) << focusedName();
    static QWindow hostWindow;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_8, Qt::NoModifier, "8");
    host::KeyInput::handle(hostWindow, *window, key);
    settle();
    EXPECT_EQ(form->field->text(), "8");
    EXPECT_EQ(form->box->text(), "");
    window->endEditing(true);
    homeStack->popToRootViewController(false);
    settle();
}

}  // namespace

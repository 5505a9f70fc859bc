// Alerts and sheets by keys, in a window with a screen and its navigation bar: where the focus arrives as
// one opens (its default answer, never a button that throws work away; a sheet's wheel), what Return and
// Escape answer, that Tab stays inside it (never the bar of the screen it lies over, nor a pop-up it hides),
// and that the focus goes back to its opener, with its ring, as it closes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/Arrival.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/host/window/GuiApplication.h"
#include "platform/host/window/HostWindow.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/detail/PickerWheel.h"
#include "platform/ui/drawing/Layer.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/feedback/ProgressHud.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Keyboard.h"
#include "platform/ui/views/Window.h"
#include "platform/ui/views/WindowRoot.h"
#include "tests/platform/host/support/TitledWheel.h"

namespace {

using host::Arrival;
using host::KeyFocus;
using host::TestDriver;

std::shared_ptr<ui::Button> button(
    const std::string& title, const ui::Rect& frame, std::function<void()> action = [] {}) {
    auto b = std::make_shared<ui::Button>(frame);
    b->setTitle(title);
    b->addAction(ui::TouchUpInside, [action = std::move(action)](ui::Control&) { action(); });
    return b;
}

// A screen with a title, a back button in its bar and one button that opens what a case shows.
class Screen : public ui::ViewController {
  public:
    Screen() { setTitle("申请退款"); }
    void viewDidLoad() override {
        opener = button("退款原因", ui::Rect(0, 200, 375, 44));
        view()->addSubview(opener);
    }
    std::shared_ptr<ui::Button> opener;
};

// A sheet that asks for a choice on a wheel, as the program's pickers do: 取消 and 确定 over the wheel (a
// hint between them where one is given), a clear or dimmed shade over the rest of what it covers, Escape as
// 取消, Return on the wheel as 确定. Each answer is written down and closes it, sliding its panel away below
// the window's edge. Its wheel is narrower than the panel, in its middle.
class WheelSheet : public ui::View {
  public:
    WheelSheet(const ui::Rect& frame, std::string name, ui::Color shade, std::vector<std::string>& answers,
               const std::string& hint = "")
        : ui::View(frame), answers_(answers) {
        setBackgroundColor(shade);
        ui::setAccessibilityTraits(*this, ui::AccessibilityTraitDialog);
        ui::setAccessibilityLabel(*this, std::move(name));
        panel_ = std::make_shared<ui::View>(ui::Rect(0, frame.height() - 260, frame.width(), 260));
        panel_->setBackgroundColor(ui::Color::white());
        addSubview(panel_);
        panel_->addSubview(button("取消", ui::Rect(10, 10, 40, 25), [this] { answer("取消"); }));
        if (!hint.empty()) {
            auto label = std::make_shared<ui::Label>(ui::Rect(60, 10, frame.width() - 120, 25));
            label->setText(hint);
            panel_->addSubview(label);
        }
        panel_->addSubview(button("确定", ui::Rect(frame.width() - 50, 10, 40, 25), [this] { confirm(); }));
        picker = std::make_shared<ui::PickerView>(ui::Rect(0, 45, frame.width(), 215));
        wheel_.onReturn = [this] { confirm(); };
        picker->setDataSource(&wheel_);
        picker->setDelegate(&wheel_);
        panel_->addSubview(picker);
    }
    bool accessibilityPerformEscape() override {
        answer("取消");
        return true;
    }
    // Its panel rises from below the window's edge to its place over `seconds`.
    void rise(double seconds) {
        const ui::Rect place = panel_->frame();
        ui::ViewAnimation::performWithoutAnimation(
            [&] { panel_->setFrame(place.offsetBy(0, place.height())); });
        ui::ViewAnimation::animate(seconds, [this, place] { panel_->setFrame(place); });
    }
    // Whether its panel is still drawn elsewhere than it lies, on its way.
    bool rising() const {
        return !(panel_->layer().presentation().frame() == panel_->layer().model().frame());
    }
    std::shared_ptr<ui::PickerView> picker;

  private:
    // The wheel's rows, and Return on it taken as 确定.
    struct Wheel : qvtest::TitledWheel {
        Wheel() : qvtest::TitledWheel({"不想买了", "信息填写错误", "其他原因"}) {}
        std::optional<double> pickerViewWidthForComponent(ui::PickerView&, std::int64_t) override {
            return 200;
        }
        bool pickerViewShouldReturn(ui::PickerView&) override {
            onReturn();
            return true;
        }
        std::function<void()> onReturn;
    };
    void confirm() {
        answer("确定 " + wheel_.titles[static_cast<std::size_t>(picker->selectedRowInComponent(0))]);
    }
    Wheel wheel_;
    void answer(const std::string& what) {
        answers_.push_back(what);
        auto self = sharedFromThis();
        ui::ViewAnimation::animate(
            0.3, [this] { panel_->setFrame(panel_->frame().offsetBy(0, panel_->frame().height())); },
            [self](bool) { self->removeFromSuperview(); });
    }
    std::vector<std::string>& answers_;
    std::shared_ptr<ui::View> panel_;
};

// A pop-up over the whole window read as a dialog, with a close button and a picture pressed for what it
// shows; Escape closes it as its close button does.
class PopUp : public ui::View {
  public:
    PopUp(const ui::Rect& frame, const std::string& name, std::vector<std::string>& answers)
        : ui::View(frame), answers_(answers), name_(name) {
        setBackgroundColor(ui::Color(0, 0, 0, 0.5));
        ui::setAccessibilityTraits(*this, ui::AccessibilityTraitDialog);
        ui::setAccessibilityLabel(*this, name);
        addSubview(button(name + "关闭", ui::Rect(290, 150, 40, 40), [this] { close(); }));
        addSubview(button(name + "详情", ui::Rect(40, 200, 290, 300), [this] { close(); }));
    }
    bool accessibilityPerformEscape() override {
        close();
        return true;
    }

  private:
    void close() {
        answers_.push_back(name_ + " closed");
        removeFromSuperview();
    }
    std::vector<std::string>& answers_;
    std::string name_;
};

class AlertsAndSheetsByKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        host::ensureGuiApplication();
        ui::Keyboard::shared().resetForTesting();
        window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
        screen = std::make_shared<Screen>();
        auto below = std::make_shared<ui::ViewController>();
        below->setTitle("订单详情");
        stack = std::make_shared<ui::NavigationController>(below);
        stack->pushViewController(screen, false);
        ui::WindowRoot::setRootViewController(*window, stack);
        hostWindow = std::make_unique<host::HostWindow>(window);
        KeyFocus::pointerPressed();
        settle();
    }
    void TearDown() override {
        window->endEditing(true);
        ui::Keyboard::shared().resetForTesting();
        hostWindow.reset();
        ui::WindowRoot::setRootViewController(*window, nullptr);
        Arrival::reset();
    }

    // A second passes and frames are drawn, as the window draws them while something moves: sixty a second.
    void settle() {
        for (int i = 0; i < 60; ++i) {
            TestDriver::advance(1.0 / 60);
            Arrival::follow(*window);
        }
    }
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, mods);
        QCoreApplication::sendEvent(hostWindow.get(), &event);
        settle();
    }
    static std::string focusedName() {
        ui::View* focused = KeyFocus::focused();
        if (focused == nullptr) return "(none)";
        if (dynamic_cast<ui::detail::PickerWheel*>(focused) != nullptr) return "wheel";
        return host::ViewRoles::name(*focused);
    }
    // The names Tab goes through from where the focus is, once round.
    std::vector<std::string> tabRound() {
        std::vector<std::string> names;
        const std::string start = focusedName();
        for (int i = 0; i < 12; ++i) {
            press(Qt::Key_Tab);
            names.push_back(focusedName());
            if (names.back() == start) break;
        }
        return names;
    }
    void focusOnOpener() {
        ASSERT_TRUE(KeyFocus::focus(*screen->opener, true));
        settle();
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<Screen> screen;
    std::shared_ptr<ui::NavigationController> stack;
    std::unique_ptr<host::HostWindow> hostWindow;
};

TEST_F(AlertsAndSheetsByKeys, TheFocusArrivesAtTheDefaultAnswerReturnKeepsTheWorkAndTheKeysStayInside) {
    std::vector<std::string> answers;
    // An alert whose buttons write down their answer.
    const auto alert = [&](std::string cancel, std::vector<std::string> others, std::int64_t destructive) {
        return [&answers, cancel, others, destructive] {
            auto a = std::make_shared<ui::AlertView>("您有尚未保存的地址信息", "", cancel, others);
            for (std::int64_t i = 0; i < a->numberOfButtons(); ++i)
                a->setButtonBlock(i,
                                  [&answers, title = a->buttonTitleAtIndex(i)] { answers.push_back(title); });
            a->setDestructiveButtonIndex(destructive);
            a->show();
        };
    };
    const auto actionSheet = [&] {
        auto sheet = std::make_shared<ui::ActionSheet>("", "取消", "删除", std::vector<std::string>{"保留"});
        // The cancel button is made as the sheet shows.
        sheet->showInView(nullptr);
        for (std::int64_t i = 0; i < sheet->numberOfButtons(); ++i)
            sheet->setButtonBlock(
                i, [&answers, title = sheet->buttonTitleAtIndex(i)] { answers.push_back(title); });
    };
    const auto inScreen = [&](ui::Color shade) {
        return [this, &answers, shade] {
            screen->view()->addSubview(
                std::make_shared<WheelSheet>(screen->view()->bounds(), "选择退款原因", shade, answers));
        };
    };
    const auto onWindow = [&] {
        window->addSubview(
            std::make_shared<WheelSheet>(window->bounds(), "标签", ui::Color(0, 0, 0, 0.4), answers));
    };
    struct Case {
        const char* what;
        std::function<void()> open;
        std::string arrivedAt;
        std::set<std::string> tabReaches;
        std::string returnAnswers;
        std::string escapeAnswers;
    };
    const std::vector<Case> cases = {
        {"an alert whose other answer throws the typing away: on the cancel button, which keeps it",
         alert("继续编辑", {"退出编辑"}, 1),
         "继续编辑",
         {"继续编辑", "退出编辑"},
         "继续编辑",
         "继续编辑"},
        {"an alert with a harmless answer: on it",
         alert("取消", {"确定"}, -1),
         "确定",
         {"取消", "确定"},
         "确定",
         "取消"},
        {"an alert with one button", alert("知道了", {}, -1), "知道了", {"知道了"}, "知道了", "知道了"},
        {"an action sheet: on its first choice, not the destructive one",
         actionSheet,
         "保留",
         {"删除", "保留", "取消"},
         "保留",
         "取消"},
        {"a sheet with a clear shade in the screen's own content: its wheel; the bar's 返回 out of reach",
         inScreen(ui::Color::clear()),
         "wheel",
         {"取消", "确定", "wheel"},
         "确定 不想买了",
         "取消"},
        {"the same sheet dimming the screen",
         inScreen(ui::Color(0, 0, 0, 0.5)),
         "wheel",
         {"取消", "确定", "wheel"},
         "确定 不想买了",
         "取消"},
        {"a sheet over the window", onWindow, "wheel", {"取消", "确定", "wheel"}, "确定 不想买了", "取消"},
    };
    for (const Case& c : cases) {
        for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
            SCOPED_TRACE(std::string(c.what) + (key == Qt::Key_Return ? ", Return" : ", Escape"));
            focusOnOpener();
            answers.clear();
            c.open();
            settle();
            EXPECT_EQ(focusedName(), c.arrivedAt);
            if (key == Qt::Key_Return) {
                const std::vector<std::string> round = tabRound();
                EXPECT_EQ(std::set<std::string>(round.begin(), round.end()), c.tabReaches);
                EXPECT_EQ(round.back(), c.arrivedAt) << "Tab went round and did not come back";
                // Shift+Tab goes back the other way to where the focus arrived.
                press(Qt::Key_Tab, Qt::ShiftModifier);
                press(Qt::Key_Tab);
                EXPECT_EQ(focusedName(), c.arrivedAt);
            }
            press(key);
            settle();
            EXPECT_EQ(answers,
                      std::vector<std::string>{key == Qt::Key_Return ? c.returnAnswers : c.escapeAnswers});
            EXPECT_EQ(KeyFocus::focused(), screen->opener.get()) << "the focus is on " << focusedName();
            EXPECT_EQ(KeyFocus::moved(), screen->opener.get()) << "the ring is not drawn around the opener";
            EXPECT_EQ(stack->topViewController(), screen.get()) << "the keys went back under it";
        }
    }
}

// A sheet with a wheel that slides in: the focus arrives on its wheel, with its ring, once it stands in the
// window, not on what comes into sight first as it comes (the bar at the top of a rising panel, the 取消 at
// the left of a screen sliding in from the right, a hint read while the rest waits under what says it
// loads); meanwhile nothing of it takes the focus. Return then takes the choice.
TEST_F(AlertsAndSheetsByKeys, ASheetSlidingInGivesTheFocusToItsWheelOnceItStands) {
    core::RunLoop::main().setRealTime(false);
    std::vector<std::string> answers;
    std::shared_ptr<WheelSheet> sheet;
    std::shared_ptr<ui::ProgressHud> hud;
    struct Case {
        const char* what;
        std::function<void()> open;
        // Whether it still comes: nothing of it may have the focus meanwhile.
        std::function<bool()> coming;
    };
    const std::vector<Case> cases = {
        {"a panel rising from the foot of the window",
         [&] {
             sheet = std::make_shared<WheelSheet>(window->bounds(), "标签", ui::Color::clear(), answers);
             window->addSubview(sheet);
             sheet->rise(0.5);
         },
         [&] { return sheet->rising(); }},
        {"a sheet a screen raises over its content as it slides in with its stack",
         [&] {
             auto raising = std::make_shared<ui::ViewController>();
             raising->setTitle("详细户号");
             sheet = std::make_shared<WheelSheet>(window->bounds(), "苑/区", ui::Color::clear(), answers);
             raising->view()->addSubview(sheet);
             stack->pushViewController(raising, true);
         },
         [&] { return stack->isTransitioning(); }},
        {"a sheet under what says it loads, its hint alone in reach",
         [&] {
             sheet = std::make_shared<WheelSheet>(window->bounds(), "选择上门时间", ui::Color::clear(),
                                                  answers, "至少提前30分钟预约");
             window->addSubview(sheet);
             hud = ui::ProgressHud::forView(*window);
             window->addSubview(hud);
             hud->show(false);
             for (int i = 0; i < 30; ++i) {
                 TestDriver::advance(1.0 / 60);
                 Arrival::follow(*window);
             }
             EXPECT_FALSE(KeyFocus::focused() != nullptr && KeyFocus::focused()->isDescendantOf(sheet.get()))
                 << "under what says it loads, the focus is on " << focusedName();
             hud->hide(false);
         },
         [] { return false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        focusOnOpener();
        answers.clear();
        c.open();
        std::string early;
        for (int frame = 0; frame < 60 && c.coming(); ++frame) {
            TestDriver::advance(1.0 / 60);
            Arrival::follow(*window);
            ui::View* focused = KeyFocus::focused();
            if (early.empty() && c.coming() && focused != nullptr && focused->isDescendantOf(sheet.get()))
                early = "frame " + std::to_string(frame) + ": " + focusedName();
        }
        EXPECT_FALSE(c.coming());
        EXPECT_EQ(early, "") << "the focus was in the sheet while it still came";
        settle();
        EXPECT_EQ(focusedName(), "wheel");
        EXPECT_EQ(KeyFocus::moved(), KeyFocus::focused()) << "no ring on " << focusedName();
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        EXPECT_EQ(answers, std::vector<std::string>{"确定 信息填写错误"});
        if (stack->topViewController() != screen.get()) stack->popViewController(false);
        settle();
    }
}

TEST_F(AlertsAndSheetsByKeys, APopUpUnderAnotherWaitsForTheOneInFront) {
    std::vector<std::string> answers;
    focusOnOpener();
    window->addSubview(std::make_shared<PopUp>(window->bounds(), "广告", answers));
    settle();
    // The one in front lies a little lower, as a picture of another size does: the close button of the one
    // under it lies beside it, out of its reach but not out of sight.
    ui::Rect lower = window->bounds();
    lower.origin.y += 200;
    window->addSubview(std::make_shared<PopUp>(lower, "新人礼", answers));
    settle();
    EXPECT_EQ(focusedName(), "新人礼关闭");
    const std::vector<std::string> round = tabRound();
    EXPECT_EQ(std::set<std::string>(round.begin(), round.end()),
              (std::set<std::string>{"新人礼关闭", "新人礼详情"}));
    press(Qt::Key_Escape);
    EXPECT_EQ(answers, std::vector<std::string>{"新人礼 closed"});
    EXPECT_EQ(focusedName(), "广告关闭") << "the focus went on into the one under it";
    press(Qt::Key_Escape);
    EXPECT_EQ(answers, (std::vector<std::string>{"新人礼 closed", "广告 closed"}));
    EXPECT_EQ(KeyFocus::focused(), screen->opener.get()) << "the focus is on " << focusedName();
}

}  // namespace

namespace {

// A sheet of choices (the ways to pay) by its arrows, as a desktop menu: Down and Up go from choice to choice
// and round, Return takes the one the focus is on.
TEST_F(AlertsAndSheetsByKeys, DownAndUpGoThroughTheChoicesOfASheet) {
    std::vector<std::string> answers;
    focusOnOpener();
    auto sheet = std::make_shared<ui::ActionSheet>("选择支付方式", "取消");
    sheet->addButton("支付宝", [&answers] { answers.push_back("支付宝"); });
    sheet->addButton("微信支付", [&answers] { answers.push_back("微信支付"); });
    sheet->showInView(nullptr);
    settle();
    ASSERT_EQ(focusedName(), "支付宝");
    const std::vector<std::pair<int, std::string>> steps = {
        {Qt::Key_Down, "微信支付"}, {Qt::Key_Down, "取消"},   {Qt::Key_Down, "支付宝"},
        {Qt::Key_Up, "取消"},       {Qt::Key_Up, "微信支付"},
    };
    for (const auto& [key, name] : steps) {
        press(key);
        EXPECT_EQ(focusedName(), name);
        EXPECT_EQ(KeyFocus::moved(), KeyFocus::focused()) << "no ring on " << name;
    }
    EXPECT_TRUE(answers.empty()) << "an arrow chose";
    press(Qt::Key_Return);
    EXPECT_EQ(answers, std::vector<std::string>{"微信支付"});
    EXPECT_EQ(KeyFocus::focused(), screen->opener.get());
}

}  // namespace

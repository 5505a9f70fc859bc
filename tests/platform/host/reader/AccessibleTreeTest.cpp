#include "platform/host/reader/AccessibleTree.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFocusEvent>
#include <QGuiApplication>
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/Arrival.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/keys/KeyInput.h"
#include "platform/host/reader/ScreenPixels.h"
#include "platform/host/reading/FormScreens.h"
#include "platform/host/reading/ViewTree.h"
#include "platform/host/window/GuiApplication.h"
#include "platform/host/window/HostWindow.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/feedback/ProgressHud.h"
#include "platform/ui/feedback/StatusBarNotification.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Window.h"
#include "tests/platform/host/support/NumberedRows.h"
#include "tests/platform/host/support/TitledWheel.h"

namespace {

// A window on the desktop as the program shows it, read through the accessibility objects a screen reader
// gets from Qt's bridge.
class AccessibleTreeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host::ensureGuiApplication();
        window = std::make_shared<ui::Window>();
        content = std::make_shared<ui::View>(window->bounds());
        window->setRootView(content);
        hostWindow = std::make_unique<host::HostWindow>(window);
    }

    QAccessibleInterface* root() { return QAccessible::queryAccessibleInterface(hostWindow.get()); }

    QAccessibleInterface* objectOf(const ui::View& view) { return host::AccessibleTree::interfaceFor(&view); }

    template <typename T>
    std::shared_ptr<T> add(const ui::Rect& frame, ui::View* parent = nullptr) {
        auto view = std::make_shared<T>(frame);
        (parent != nullptr ? parent : content.get())->addSubview(view);
        return view;
    }

    // The names of the objects right inside `node`.
    static std::vector<std::string> childNames(QAccessibleInterface* node) {
        std::vector<std::string> names;
        for (int i = 0; i < node->childCount(); ++i)
            names.push_back(node->child(i)->text(QAccessible::Name).toStdString());
        return names;
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::View> content;
    std::unique_ptr<host::HostWindow> hostWindow;
};

TEST_F(AccessibleTreeTest, ViewsAreReadByTheirKindAndText) {
    auto label = add<ui::Label>({10, 100, 200, 20});
    label->setText("定位中");
    auto button = add<ui::Button>({10, 130, 100, 40});
    button->setTitle(std::string("重新定位"));
    auto icon = add<ui::Button>({120, 130, 40, 40});
    ui::setAccessibilityLabel(*icon, "购物车");
    auto picture = add<ui::Button>({170, 130, 40, 40});
    picture->setImage(ui::Image::named("icon_back"));
    auto drawn = add<ui::Button>({215, 130, 40, 40});  // its picture in an image view of its own
    add<ui::ImageView>({0, 0, 40, 40}, drawn.get())->setImage(ui::Image::named("icon_shop_car"));
    auto backed = add<ui::Button>({260, 130, 40, 40});
    backed->setBackgroundImage(ui::Image::named("icon_back"));
    // A field is read by its hint while it holds nothing; what it holds shows in the hint's place.
    auto empty = add<ui::TextField>({220, 180, 100, 30});
    empty->setPlaceholder("手机号码");
    auto field = add<ui::TextField>({10, 180, 200, 30});
    field->setPlaceholder("手机号码");
    field->setText("138");
    auto secret = add<ui::TextField>({10, 220, 200, 30});
    secret->setPlaceholder("密码");
    secret->setSecureTextEntry(true);
    secret->setText("abc");
    auto toggle = add<ui::Switch>({10, 260, 51, 31});
    toggle->setOn(true);
    add<ui::Label>({10, 300, 100, 20});  // no text: nothing to read
    // A blank kept in a bar's place, showing nothing and doing nothing: room, not a button.
    add<ui::Button>({300, 300, 12, 44})->setTitle(std::string());
    // A control of the application's own that writes what it is in labels (a rating row).
    auto row = add<ui::Control>({10, 330, 200, 60});
    row->addAction(ui::ValueChanged, [](ui::Control&) {});
    add<ui::Label>({0, 0, 200, 20}, row.get())->setText("您对配送服务的评价");
    add<ui::Label>({0, 40, 200, 20}, row.get())->setText("非常满意");

    struct Case {
        ui::View* view;
        QAccessible::Role role;
        std::string name;
        std::string value;
    };
    const std::vector<Case> cases{
        {label.get(), QAccessible::StaticText, "定位中", ""},
        {button.get(), QAccessible::Button, "重新定位", ""},
        {icon.get(), QAccessible::Button, "购物车", ""},
        // A picture's file name says nothing: a button that shows only one is unnamed until given a label.
        {picture.get(), QAccessible::Button, "", ""},
        {drawn.get(), QAccessible::Button, "", ""},
        {backed.get(), QAccessible::Button, "", ""},
        {empty.get(), QAccessible::EditableText, "手机号码", ""},
        {field.get(), QAccessible::EditableText, "", "138"},
        {secret.get(), QAccessible::EditableText, "", "\u2022\u2022\u2022"},
        {toggle.get(), QAccessible::CheckBox, "", ""},
        {row.get(), QAccessible::Button, "您对配送服务的评价 非常满意", ""},
    };
    ASSERT_EQ(root()->childCount(), static_cast<int>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        QAccessibleInterface* object = root()->child(static_cast<int>(i));
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(object, objectOf(*cases[i].view));
        EXPECT_EQ(object->role(), cases[i].role);
        EXPECT_EQ(object->text(QAccessible::Name).toStdString(), cases[i].name);
        EXPECT_EQ(object->text(QAccessible::Value).toStdString(), cases[i].value);
        EXPECT_EQ(object->parent(), root());
        EXPECT_EQ(root()->indexOfChild(object), static_cast<int>(i));
    }
    EXPECT_TRUE(objectOf(*toggle)->state().checked);
    EXPECT_TRUE(objectOf(*secret)->state().passwordEdit);
}

// The traits a screen gives a view (what it is and the state it shows) as a desktop control's role and
// states.
TEST_F(AccessibleTreeTest, TraitsGiveTheRoleAndStatesOfADesktopControl) {
    struct States {
        bool focusable, pressable, checkable, checked, selected, disabled;
    };
    struct Case {
        std::string what;
        std::shared_ptr<ui::View> view;
        unsigned traits;
        QAccessible::Role role;
        States states;
    };
    const auto text = [](const char* shown) {
        auto label = std::make_shared<ui::Label>(ui::Rect{0, 0, 100, 20});
        label->setText(shown);
        return label;
    };
    // A text a tap answers (the keys stop only where a tap does something).
    const auto pressableText = [&text](const char* shown) {
        auto label = text(shown);
        label->setUserInteractionEnabled(true);
        label->addGestureRecognizer(
            std::make_shared<ui::TapGestureRecognizer>([](ui::GestureRecognizer&) {}));
        return label;
    };
    const auto tick = [](const char* name, bool selected) {
        auto button = std::make_shared<ui::Button>(ui::Rect{0, 0, 40, 40});
        button->addAction(ui::TouchUpInside, [](ui::Control&) {});
        button->setImage(ui::Image::named("order_selected"));
        button->setSelected(selected);
        ui::setAccessibilityLabel(*button, name);
        return button;
    };
    auto disabled = tick("加入购物车", false);
    disabled->setEnabled(false);
    auto dots = std::make_shared<ui::PageControl>(ui::Rect{0, 0, 80, 20});
    dots->setNumberOfPages(4);
    dots->setCurrentPage(1);
    using namespace ui;
    const std::vector<Case> cases{
        // A text no stop reads is read in its turn.
        {"a text",
         text("配送费"),
         AccessibilityTraitNone,
         QAccessible::StaticText,
         {true, false, false, false, false, false}},
        {"a pressable text",
         pressableText("特卖到家"),
         AccessibilityTraitButton,
         QAccessible::Button,
         {true, true, false, false, false, false}},
        {"a text that leads somewhere",
         pressableText("杭州"),
         AccessibilityTraitLink,
         QAccessible::Link,
         {true, true, false, false, false, false}},
        {"a section's heading",
         text("推荐商品"),
         AccessibilityTraitHeader,
         QAccessible::Heading,
         {true, false, false, false, false, false}},
        {"a total",
         text("合计: ¥12.00"),
         AccessibilityTraitSummaryElement,
         QAccessible::StaticText,
         {true, false, false, false, false, false}},
        {"a greyed text",
         text("已结束"),
         AccessibilityTraitNotEnabled,
         QAccessible::StaticText,
         {true, false, false, false, false, true}},
        {"a ticked box (the control's own state)",
         tick("选择 苹果", true),
         AccessibilityTraitToggle,
         QAccessible::CheckBox,
         {true, true, true, true, true, false}},
        {"an unticked box",
         tick("选择 梨", false),
         AccessibilityTraitToggle,
         QAccessible::CheckBox,
         {true, true, true, false, false, false}},
        {"the chosen way to pay (the screen's state)",
         tick("支付宝", false),
         AccessibilityTraitOption | AccessibilityTraitSelected,
         QAccessible::RadioButton,
         {true, true, true, true, true, false}},
        {"another way to pay",
         tick("微信支付", false),
         AccessibilityTraitOption,
         QAccessible::RadioButton,
         {true, true, true, false, false, false}},
        {"a greyed plus that still explains",
         tick("增加 苹果", false),
         AccessibilityTraitNotEnabled,
         QAccessible::Button,
         {true, true, false, false, false, true}},
        // A greyed control is a stop read as unavailable; nothing presses it.
        {"a disabled button",
         disabled,
         AccessibilityTraitNone,
         QAccessible::Button,
         {true, false, false, false, false, true}},
        {"a selected tab's button",
         tick("首页", false),
         AccessibilityTraitSelected,
         QAccessible::Button,
         {true, true, false, false, true, false}},
        {"page dots", dots, AccessibilityTraitNone, QAccessible::StaticText, {}},
    };
    double y = 70;
    for (const Case& c : cases) {
        ui::Rect frame = c.view->frame();
        frame.origin = {10, y};
        c.view->setFrame(frame);
        y += 42;
        content->addSubview(c.view);
        ui::setAccessibilityTraits(*c.view, c.traits);
    }
    const auto chain = host::KeyFocus::chain(*window);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QAccessibleInterface* object = objectOf(*c.view);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->role(), c.role);
        const QAccessible::State state = object->state();
        EXPECT_EQ(state.focusable, c.states.focusable);
        EXPECT_EQ(std::count(chain.begin(), chain.end(), c.view.get()), c.states.focusable ? 1 : 0);
        const auto* actions = object->actionInterface();
        EXPECT_EQ(actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
                  c.states.pressable);
        EXPECT_EQ(state.checkable, c.states.checkable);
        EXPECT_EQ(state.checked, c.states.checked);
        EXPECT_EQ(state.selected, c.states.selected);
        EXPECT_EQ(state.disabled, c.states.disabled);
    }
    EXPECT_EQ(objectOf(*dots)->text(QAccessible::Name).toStdString(), "第 2 页，共 4 页");
}

// A small view its own tap answers that writes what it is in labels (a shop's head, a goods tile) is read
// as one button by its texts, as a row is, not text by text; a row made only of such parts is their
// container, not a stop of its own. A view whose tap holds a control of its own keeps its texts apart.
TEST_F(AccessibleTreeTest, AViewItsOwnTapAnswersIsReadAsOneButtonByItsTexts) {
    int taps = 0;
    const auto tappable = [&](const ui::Rect& frame, ui::View& parent) {
        auto view = add<ui::View>(frame, &parent);
        view->addGestureRecognizer(
            std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer& tap) {
                if (tap.state() == ui::GestureState::Ended) ++taps;
            }));
        return view;
    };
    const auto text = [&](const ui::Rect& frame, ui::View& parent, const char* shown) {
        auto label = add<ui::Label>(frame, &parent);
        label->setText(shown);
        return label;
    };
    auto shop = std::make_shared<ui::TableViewCell>();
    shop->setFrame({0, 70, 375, 200});
    content->addSubview(shop);
    auto head = tappable({0, 0, 375, 75}, shop->contentView());
    auto name = text({75, 10, 100, 16}, *head, "鲜果坊");
    text({180, 10, 30, 16}, *head, "到家");
    text({75, 32, 100, 14}, *head, "08:00-20:00");
    auto goods = tappable({10, 85, 110, 110}, shop->contentView());
    add<ui::ImageView>({0, 0, 110, 60}, goods.get());
    text({0, 70, 110, 16}, *goods, "苹果");
    text({0, 90, 110, 16}, *goods, "¥5.00");
    // A row with a text of its own beside a tile is read as their container; it is no stop, as no list
    // selects it on a tap.
    auto titled = std::make_shared<ui::TableViewCell>();
    titled->setFrame({0, 280, 375, 120});
    content->addSubview(titled);
    auto liked = text({10, 0, 200, 20}, titled->contentView(), "猜你喜欢");
    auto pear = tappable({10, 70, 110, 40}, titled->contentView());
    text({0, 10, 110, 16}, *pear, "梨");
    // A card whose tap holds a button of its own: an item, read as one button by its texts, holding the
    // button, which is read after it.
    auto card = tappable({0, 420, 375, 60}, *content);
    auto offer = text({10, 20, 200, 20}, *card, "可领5元红包");
    auto claim = add<ui::Button>({300, 10, 60, 40}, card.get());
    claim->setTitle(std::string("领取"));
    claim->addAction(ui::TouchUpInside, [](ui::Control&) {});

    struct Case {
        ui::View* view;
        std::string name;
    };
    for (const Case& c : {Case{head.get(), "鲜果坊 到家 08:00-20:00"}, Case{goods.get(), "苹果 ¥5.00"},
                          Case{pear.get(), "梨"}}) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* object = objectOf(*c.view);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->role(), QAccessible::Button);
        EXPECT_EQ(object->text(QAccessible::Name).toStdString(), c.name);
        EXPECT_EQ(object->childCount(), 0) << "its texts are its name, not objects";
    }
    EXPECT_FALSE(host::ViewTree::isObject(*name));
    QAccessibleInterface* item = objectOf(*card);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::Button);
    EXPECT_EQ(item->text(QAccessible::Name).toStdString(), "可领5元红包");
    ASSERT_EQ(item->childCount(), 1) << "its text is its name; its button is an object of its own";
    EXPECT_EQ(item->child(0)->text(QAccessible::Name).toStdString(), "领取");
    EXPECT_FALSE(host::ViewTree::isObject(*offer));
    const auto chain = host::KeyFocus::chain(*window);
    // The row's own text, which no stop reads, is read in its turn.
    const std::vector<ui::View*> stops{head.get(), goods.get(), liked.get(),
                                       pear.get(), card.get(),  claim.get()};
    EXPECT_EQ(chain, stops);
    EXPECT_TRUE(host::ViewTree::isObject(*shop)) << "the row is still read, as their container";

    auto* actions = objectOf(*goods)->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(taps, 1);
}

// A picture the program names (a stamp over goods, an address's tag) is read with the row or tile that draws
// it, in its place among the texts; a picture without a name adds nothing.
TEST_F(AccessibleTreeTest, ANamedPictureIsReadWithTheRowThatDrawsIt) {
    auto address = std::make_shared<ui::TableViewCell>();
    address->setFrame({0, 70, 375, 60});
    ui::setAccessibilityChoice(*address, false);
    content->addSubview(address);
    add<ui::Label>({20, 10, 60, 18}, &address->contentView())->setText("李小明");
    auto tag = add<ui::ImageView>({20, 31, 23, 12}, &address->contentView());
    tag->setImage(ui::Image::named("icon_company"));
    ui::setAccessibilityLabel(*tag, "公司");
    add<ui::Label>({48, 28, 200, 18}, &address->contentView())->setText("三墩新苑西苑12栋");

    auto tile = add<ui::View>({10, 150, 110, 110});
    tile->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([](ui::GestureRecognizer&) {}));
    auto picture = add<ui::ImageView>({0, 0, 110, 60}, tile.get());
    auto stamp = add<ui::ImageView>({30, 10, 50, 40}, picture.get());
    stamp->setImage(ui::Image::named("vuz_small_sold_out"));
    ui::setAccessibilityLabel(*stamp, "已抢光");
    add<ui::ImageView>({0, 0, 20, 20}, picture.get())->setImage(ui::Image::named("icon_back"));
    add<ui::Label>({0, 70, 110, 16}, tile.get())->setText("赣南脐橙");

    EXPECT_EQ(objectOf(*address)->role(), QAccessible::RadioButton);
    EXPECT_EQ(objectOf(*address)->text(QAccessible::Name).toStdString(), "李小明 公司 三墩新苑西苑12栋");
    EXPECT_EQ(objectOf(*tile)->role(), QAccessible::Button);
    EXPECT_EQ(objectOf(*tile)->text(QAccessible::Name).toStdString(), "已抢光 赣南脐橙");
    // Gone with what it says, it is no longer read.
    stamp->setHidden(true);
    EXPECT_EQ(objectOf(*tile)->text(QAccessible::Name).toStdString(), "赣南脐橙");
}

TEST_F(AccessibleTreeTest, PlainViewsAreLookedThroughAndHiddenOnesLeftOut) {
    auto card = add<ui::View>({0, 100, 375, 200});
    auto inner = add<ui::View>({0, 0, 375, 100}, card.get());
    add<ui::Label>({10, 10, 100, 20}, inner.get())->setText("李小明");
    auto hidden = add<ui::View>({0, 100, 375, 100}, card.get());
    add<ui::Label>({10, 10, 100, 20}, hidden.get())->setText("隐藏");
    hidden->setHidden(true);
    auto button = add<ui::Button>({10, 150, 100, 40}, card.get());
    button->setTitle(std::string("保存"));
    // A button's own title label is the button's name, not an object of its own.
    EXPECT_EQ(childNames(root()), (std::vector<std::string>{"李小明", "保存"}));
    EXPECT_EQ(objectOf(*button)->childCount(), 0);
}

// A list that pages (a carousel) holds the pages beside the one that shows, not its items: it is read as a
// pane of pages in their order, never as a list of as many items as it happens to hold.
TEST_F(AccessibleTreeTest, AListThatPagesIsReadAsPanesOfPagesInTheirOrder) {
    qvtest::NumberedRows pages("page", 4);
    auto list = add<ui::TableView>({0, 100, 375, 100});
    list->setRowHeight(100);
    list->setDataSource(&pages);
    list->reloadData();
    EXPECT_EQ(objectOf(*list)->role(), QAccessible::List);

    list->setPagingEnabled(true);
    for (const double offset : {100.0, 300.0, 0.0}) {
        list->setContentOffset({0, offset});
        list->layoutIfNeeded();
        const std::vector<std::string> names = childNames(objectOf(*list));
        SCOPED_TRACE(offset);
        EXPECT_EQ(objectOf(*list)->role(), QAccessible::Pane);
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << ::testing::PrintToString(names);
        EXPECT_NE(std::find(names.begin(), names.end(),
                            "page " + std::to_string(static_cast<int>(offset / 100) + 1)),
                  names.end());
    }
}

// What a reader's own words leave out is told after the name: which tab shows (a reader reads a tab's name,
// role and place only), and which page of a strip of pages a page is, as the strip's dots count them.
TEST_F(AccessibleTreeTest, TheShownTabAndAPagesPlaceAreToldAfterTheirNames) {
    auto bar = add<ui::View>({0, 618, 375, 49});
    ui::setAccessibilityTraits(*bar, ui::AccessibilityTraitTabBar);
    std::vector<std::shared_ptr<ui::Button>> tabs;
    for (const char* title : {"首页", "购物车", "我的"}) {
        auto tab = add<ui::Button>({125.0 * static_cast<double>(tabs.size()), 0, 125, 49}, bar.get());
        tab->setTitle(std::string(title));
        tabs.push_back(tab);
    }
    tabs[2]->setSelected(true);
    ui::setAccessibilityValue(*tabs[2], "未读");

    auto strip = add<ui::ScrollView>({0, 0, 375, 600});
    strip->setPagingEnabled(true);
    std::vector<std::shared_ptr<ui::ImageView>> pages;
    for (int i = 0; i < 3; ++i) {
        pages.push_back(add<ui::ImageView>({375.0 * i, 0, 375, 600}, strip.get()));
        ui::setAccessibilityLabel(*pages.back(), "第" + std::to_string(i) + "张");
    }
    strip->setContentSize({375 * 3, 600});
    auto dots = add<ui::PageControl>({0, 560, 375, 20});
    dots->setNumberOfPages(3);

    const auto told = [&](const ui::View& view) {
        return objectOf(view)->text(QAccessible::Description).toStdString();
    };
    EXPECT_EQ(objectOf(*tabs[0])->role(), QAccessible::PageTab);
    EXPECT_EQ(told(*tabs[0]), "");
    EXPECT_EQ(told(*tabs[1]), "");
    EXPECT_EQ(told(*tabs[2]), "已选中 未读");
    tabs[2]->setSelected(false);
    tabs[0]->setSelected(true);
    EXPECT_EQ(told(*tabs[0]), "已选中");
    EXPECT_EQ(told(*tabs[2]), "未读");

    EXPECT_EQ(told(*pages[0]), "第 1 页，共 3 页");
    EXPECT_EQ(told(*pages[2]), "第 3 页，共 3 页");
    // Without dots nothing counts the pages.
    dots->removeFromSuperview();
    EXPECT_EQ(told(*pages[1]), "");
}

TEST_F(AccessibleTreeTest, WhatABarCoversOrTheWindowCutsOffIsNotShowing) {
    auto bar = add<ui::NavigationBar>({0, 20, 375, 44});
    auto under = add<ui::Label>({10, 30, 100, 20});
    under->setText("收货人");
    content->insertSubviewBelow(under, bar.get());
    auto below = add<ui::Label>({10, 80, 100, 20});
    below->setText("联系电话");
    auto outside = add<ui::Label>({10, 700, 100, 20});
    outside->setText("保存");

    EXPECT_FALSE(objectOf(*below)->state().offscreen);
    EXPECT_TRUE(objectOf(*under)->state().offscreen);
    EXPECT_FALSE(objectOf(*under)->state().invisible);
    EXPECT_TRUE(objectOf(*outside)->state().offscreen);
    EXPECT_EQ(objectOf(*bar)->role(), QAccessible::ToolBar);
    // The rectangle is on the screen, where the window is, in the screen's pixels (twice the points at a
    // scale of 2).
    const QRect rect = objectOf(*below)->rect();
    const qreal scale = hostWindow->devicePixelRatio();
    EXPECT_EQ(rect.topLeft(), hostWindow->mapToGlobal(QPoint(10, 80)) * scale);
    EXPECT_EQ(rect.size(), QSize(100, 20) * scale);
}

// A screen reader reads rectangles in the screen's pixels; the window's coordinates are device-independent.
TEST(ScreenPixels, RectanglesScaleByTheWindowsPixelRatio) {
    struct Case {
        qreal ratio;
        QRect rect, expected;
    };
    const Case cases[] = {
        {1.0, {10, 80, 100, 20}, {10, 80, 100, 20}},
        {2.0, {10, 80, 100, 20}, {20, 160, 200, 40}},
        {2.0, {-5, 0, 1, 1}, {-10, 0, 2, 2}},
        // Edges are scaled, not sizes: neighbours at 1.5 still meet without a gap or an overlap.
        {1.5, {0, 0, 3, 3}, {0, 0, 5, 5}},
        {1.5, {3, 3, 3, 3}, {5, 5, 4, 4}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host::ScreenPixels::scaled(c.rect, c.ratio), c.expected) << c.ratio;
    }
}

TEST_F(AccessibleTreeTest, PressingTapsTheMiddleOfTheViewAsAFingerWould) {
    int taps = 0;
    auto button = add<ui::Button>({10, 100, 100, 40});
    button->setTitle(std::string("登录"));
    button->addAction(ui::TouchUpInside, [&](ui::Control&) { ++taps; });
    auto* actions = objectOf(*button)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(taps, 1);

    // Disabled: nothing to press. Covered by a view in front: the tap lands on that view.
    button->setEnabled(false);
    EXPECT_FALSE(objectOf(*button)->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    button->setEnabled(true);
    auto cover = add<ui::View>({0, 90, 375, 60});
    cover->setBackgroundColor(ui::Color::white());
    objectOf(*button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(taps, 1);
}

TEST_F(AccessibleTreeTest, AWheelScrolledByTheReaderChoosesTheRowItStopsAt) {
    qvtest::TitledWheel days({"今天", "明天", "后天", "12月16日", "12月17日", "12月18日", "12月19日"});
    auto picker = add<ui::PickerView>({0, 400, 375, 216});
    picker->setDataSource(&days);
    picker->setDelegate(&days);
    window->layoutIfNeeded();
    auto* wheel = host::TestDriver::find<ui::ScrollView>(*picker);
    ASSERT_NE(wheel, nullptr);
    auto* actions = objectOf(*wheel)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::scrollDownAction()));
    actions->doAction(QAccessibleActionInterface::scrollDownAction());
    host::TestDriver::advance(1.0);
    // The row that shows in the middle is the one chosen, and the picker's owner hears of it.
    const std::int64_t chosen = picker->selectedRowInComponent(0);
    EXPECT_GT(chosen, 0);
    ASSERT_FALSE(days.told.empty());
    EXPECT_EQ(days.told.back(), chosen);
    picker->removeFromSuperview();  // before its data source goes
}

TEST_F(AccessibleTreeTest, TextIsTypedIntoTheField) {
    auto field = add<ui::TextField>({10, 100, 200, 30});
    field->setPlaceholder("姓名");
    field->setText("李");
    int edits = 0;
    field->addAction(ui::EditingChanged, [&](ui::Control&) { ++edits; });
    QAccessibleInterface* object = objectOf(*field);
    ASSERT_NE(object->editableTextInterface(), nullptr);
    object->editableTextInterface()->replaceText(0, object->textInterface()->characterCount(), "王小红");
    EXPECT_EQ(field->text(), "王小红");
    // A reader speaks what was typed run by run of attributes: the field's one run holds all of it.
    int start = -1;
    int end = -1;
    object->textInterface()->attributes(1, &start, &end);
    EXPECT_EQ(object->textInterface()->text(start, end), "王小红");
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(object->state().focused);
    EXPECT_GE(edits, 1);
    object->editableTextInterface()->insertText(3, "2");
    EXPECT_EQ(field->text(), "王小红2");
    object->editableTextInterface()->deleteText(0, 4);
    EXPECT_EQ(field->text(), "");
}

// What the bridge is told, as a screen reader hears it: the event, the role and name of its object, and
// the ids of the object and of the object holding it (what the bridge reads when it passes the event on).
struct Told {
    QAccessible::Event type;
    QAccessible::Role role;
    std::string name;
    QAccessible::Id object = 0;
    QAccessible::Id parent = 0;
};

std::vector<Told> follow() {
    std::vector<Told> told;
    host::AccessibleTree::follow([&told](QAccessibleEvent& event) {
        QAccessibleInterface* object = event.accessibleInterface();
        if (object == nullptr) {
            told.push_back({event.type(), QAccessible::NoRole, ""});
            return;
        }
        QAccessibleInterface* parent = object->parent();
        told.push_back({event.type(), object->role(), object->text(QAccessible::Name).toStdString(),
                        QAccessible::uniqueId(object),
                        parent != nullptr ? QAccessible::uniqueId(parent) : 0});
    });
    return told;
}

// The names of the objects the bridge was told show, for a notification, which a reader reads out.
std::vector<std::string> announced(const std::vector<Told>& told) {
    std::vector<std::string> names;
    for (const Told& t : told) {
        if (t.type == QAccessible::ObjectShow && t.role == QAccessible::Notification) names.push_back(t.name);
    }
    return names;
}

// The events of `type` among `told`.
std::vector<Told> only(const std::vector<Told>& told, QAccessible::Event type) {
    std::vector<Told> found;
    std::copy_if(told.begin(), told.end(), std::back_inserter(found),
                 [type](const Told& t) { return t.type == type; });
    return found;
}

// An object that leaves the tree (its view gone, hidden or taken out of the window) is told gone from the
// object that held it, is never handed over again while it is out, and its id still answers; a view shown
// again comes back under the same id.
TEST_F(AccessibleTreeTest, AnObjectThatLeavesIsToldGoneAndItsIdStillAnswers) {
    follow();
    auto list = add<ui::ScrollView>({0, 100, 375, 300});
    auto removed = add<ui::Label>({10, 10, 100, 20}, list.get());
    removed->setText("首页");
    auto hidden = add<ui::Label>({10, 40, 100, 20}, list.get());
    hidden->setText("分类");
    auto destroyed = add<ui::Label>({10, 70, 100, 20}, list.get());
    destroyed->setText("购物车");
    EXPECT_EQ(only(follow(), QAccessible::ObjectCreated).size(), 4u);
    const QAccessible::Id listId = QAccessible::uniqueId(objectOf(*list));

    struct Case {
        std::string name;
        std::function<void()> leave;
        QAccessible::Id id;
    };
    std::vector<Case> cases{
        {"taken out", [&] { removed->removeFromSuperview(); }, QAccessible::uniqueId(objectOf(*removed))},
        {"hidden", [&] { hidden->setHidden(true); }, QAccessible::uniqueId(objectOf(*hidden))},
        {"gone",
         [&] {
             destroyed->removeFromSuperview();
             destroyed.reset();
         },
         QAccessible::uniqueId(objectOf(*destroyed))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.leave();
        const auto gone = only(follow(), QAccessible::ObjectDestroyed);
        ASSERT_EQ(gone.size(), 1u);
        EXPECT_EQ(gone[0].object, c.id);
        EXPECT_EQ(gone[0].parent, listId);
        QAccessibleInterface* object = QAccessible::accessibleInterface(c.id);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->isValid());
        EXPECT_TRUE(object->state().invisible);
        EXPECT_EQ(object->parent(), root());
        EXPECT_EQ(object->childCount(), 0);
        EXPECT_EQ(objectOf(*list)->indexOfChild(object), -1);
    }
    EXPECT_EQ(objectOf(*list)->childCount(), 0);
    // Nothing more is told of what already went.
    EXPECT_TRUE(only(follow(), QAccessible::ObjectDestroyed).empty());

    hidden->setHidden(false);
    const auto back = only(follow(), QAccessible::ObjectCreated);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].object, cases[1].id);
    EXPECT_EQ(objectOf(*hidden), QAccessible::accessibleInterface(cases[1].id));
    // A new view never takes the id of one that is gone.
    auto fresh = add<ui::Label>({10, 70, 100, 20}, list.get());
    fresh->setText("我的");
    EXPECT_NE(QAccessible::uniqueId(objectOf(*fresh)), cases[2].id);
}

// A screen's content that becomes a form (its keys went into its first field): a reader keeps each object's
// parent as it was told it, so what moved into the form comes anew inside it (the old objects told gone,
// answering as out of the tree), and the field is told focused only then: the reader finds the form around
// it and says its name.
TEST_F(AccessibleTreeTest, WhatMovesIntoANewObjectComesAnewInsideIt) {
    auto screen = add<ui::View>({0, 64, 375, 603});
    auto list = add<ui::ScrollView>({0, 0, 375, 300}, screen.get());
    auto field = add<ui::TextField>({10, 10, 300, 40}, list.get());
    field->setPlaceholder("补充说明");
    follow();
    const QAccessible::Id oldList = QAccessible::uniqueId(objectOf(*list));
    const QAccessible::Id oldField = QAccessible::uniqueId(objectOf(*field));

    host::FormScreens::mark(*screen, "申请退款");
    ASSERT_TRUE(host::KeyFocus::arriveAt(*field, true));
    std::vector<std::pair<QAccessible::Event, std::string>> told;
    for (const Told& t : follow()) {
        if (t.type != QAccessible::StateChanged) told.emplace_back(t.type, t.name);
    }
    const std::vector<std::pair<QAccessible::Event, std::string>> expected{
        {QAccessible::ObjectCreated, "申请退款"}, {QAccessible::ObjectCreated, ""},
        {QAccessible::ObjectCreated, "补充说明"}, {QAccessible::Focus, "补充说明"},
        {QAccessible::ObjectDestroyed, ""},       {QAccessible::ObjectDestroyed, ""}};
    EXPECT_EQ(told, expected);
    EXPECT_EQ(objectOf(*screen)->role(), QAccessible::Form);
    EXPECT_EQ(objectOf(*list)->parent(), objectOf(*screen));
    EXPECT_NE(QAccessible::uniqueId(objectOf(*list)), oldList);
    EXPECT_NE(QAccessible::uniqueId(objectOf(*field)), oldField);
    QAccessibleInterface* old = QAccessible::accessibleInterface(oldField);
    ASSERT_NE(old, nullptr);
    EXPECT_TRUE(old->state().invisible);
    EXPECT_EQ(old->childCount(), 0);
    EXPECT_TRUE(follow().empty()) << "told again while nothing changed";
}

// A field that becomes a button (what it opens was chosen meanwhile): a reader keeps each object's role as it
// was told it, so the button comes as an object of its own and the field's is told gone.
TEST_F(AccessibleTreeTest, AViewOfAnotherRoleNowComesAnew) {
    auto box = add<ui::TextField>({10, 100, 300, 40});
    box->setPlaceholder("楼 栋 单元");
    follow();
    const QAccessible::Id field = QAccessible::uniqueId(objectOf(*box));
    ASSERT_EQ(objectOf(*box)->role(), QAccessible::EditableText);

    ui::setAccessibilityTrait(*box, ui::AccessibilityTraitButton, true);
    std::vector<std::pair<QAccessible::Event, std::string>> told;
    for (const Told& t : follow()) told.emplace_back(t.type, t.name);
    const std::vector<std::pair<QAccessible::Event, std::string>> expected{
        {QAccessible::ObjectCreated, "楼 栋 单元"}, {QAccessible::ObjectDestroyed, ""}};
    EXPECT_EQ(told, expected);
    EXPECT_EQ(objectOf(*box)->role(), QAccessible::Button);
    EXPECT_NE(QAccessible::uniqueId(objectOf(*box)), field);
    EXPECT_TRUE(follow().empty()) << "told again while nothing changed";

    // Changed back while out of the tree (under a screen pushed over it): it comes back anew.
    const QAccessible::Id button = QAccessible::uniqueId(objectOf(*box));
    box->setHidden(true);
    follow();
    ui::setAccessibilityTrait(*box, ui::AccessibilityTraitButton, false);
    box->setHidden(false);
    follow();
    EXPECT_EQ(objectOf(*box)->role(), QAccessible::EditableText);
    EXPECT_NE(QAccessible::uniqueId(objectOf(*box)), button);
}

// A pop-up laid inside a form (a reason picker over a refund form) is read inside the form, which it does not
// hide: what else the form holds is under the pop-up, each on its own.
TEST_F(AccessibleTreeTest, APopUpLaidInsideAFormIsReadInsideIt) {
    auto screen = add<ui::View>({0, 64, 375, 603});
    auto reason = add<ui::Button>({10, 10, 300, 44}, screen.get());
    reason->setTitle(std::string("选择退款原因"));
    reason->addAction(ui::TouchUpInside, [](ui::Control&) {});
    host::FormScreens::mark(*screen, "申请退款");
    auto backdrop = add<ui::View>(screen->bounds(), screen.get());
    backdrop->setBackgroundColor(ui::Color(0, 0, 0, 0.4));
    auto answer = add<ui::Button>({100, 400, 100, 40}, backdrop.get());
    answer->setTitle(std::string("确定"));
    answer->addAction(ui::TouchUpInside, [](ui::Control&) {});
    follow();
    EXPECT_TRUE(host::ViewTree::isObject(*screen));
    EXPECT_TRUE(host::ViewTree::isObject(*answer));
    EXPECT_EQ(objectOf(*answer)->parent(), objectOf(*screen));
    EXPECT_FALSE(host::ViewTree::isObject(*reason));
}

// What lies under an alert, an action sheet or a pop-up's dimmed backdrop is out of the tree (the reader
// reads the pop-up alone, as the phone's reader does); a see-through band that does not dim, or one narrower
// than the window, hides nothing.
TEST_F(AccessibleTreeTest, WhatAPopUpCoversIsOutOfTheTree) {
    auto under = add<ui::Button>({10, 300, 100, 40});
    under->setTitle(std::string("加入购物车"));
    const ui::Rect whole = window->bounds();
    struct Case {
        std::string name;
        std::function<std::shared_ptr<ui::View>()> make;
        bool hides;
    };
    const std::vector<Case> cases{
        {"dimmed backdrop",
         [&] {
             auto v = std::make_shared<ui::View>(whole);
             v->setBackgroundColor(ui::Color(0, 0, 0, 0.4));
             return v;
         },
         true},
        {"black view half transparent",
         [&] {
             auto v = std::make_shared<ui::View>(whole);
             v->setBackgroundColor(ui::Color::black());
             v->setAlpha(0.5);
             return v;
         },
         true},
        {"action sheet",
         [&] {
             auto v = std::make_shared<ui::ActionSheet>("", "取消");
             v->setFrame(whole);
             return v;
         },
         true},
        {"light band",
         [&] {
             auto v = std::make_shared<ui::View>(whole);
             v->setBackgroundColor(ui::Color(1, 1, 1, 0.9));
             return v;
         },
         false},
        {"narrow dark strip",
         [&] {
             auto v = std::make_shared<ui::View>(ui::Rect{0, 0, 200, whole.height()});
             v->setBackgroundColor(ui::Color(0, 0, 0, 0.4));
             return v;
         },
         false},
        {"backdrop that lets touches through",
         [&] {
             auto v = std::make_shared<ui::View>(whole);
             v->setBackgroundColor(ui::Color(0, 0, 0, 0.4));
             v->setUserInteractionEnabled(false);
             return v;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto popUp = c.make();
        auto inside = add<ui::Button>({100, 400, 100, 40}, popUp.get());
        inside->setTitle(std::string("确定"));
        window->addSubview(popUp);
        const std::vector<std::string> names = childNames(root());
        const bool underListed = std::find(names.begin(), names.end(), "加入购物车") != names.end();
        EXPECT_EQ(underListed, !c.hides);
        EXPECT_EQ(host::ViewTree::isObject(*under), !c.hides);
        EXPECT_TRUE(host::ViewTree::isObject(*inside));
        popUp->removeFromSuperview();
        EXPECT_TRUE(host::ViewTree::isObject(*under));
    }
}

// A list counts as its items what scrolling can bring into view: a pull-to-refresh header above the content
// is no object of the tree until it is pulled into view (the list's inset then shows it); a row below what
// shows now is.
TEST_F(AccessibleTreeTest, WhatNoScrollingBringsIntoViewIsOutOfTheTree) {
    auto list = add<ui::ScrollView>({0, 100, 375, 300});
    list->setContentSize({375, 600});
    const auto label = [&](double y, const char* text) {
        auto l = add<ui::Label>({0, y, 375, 30}, list.get());
        l->setText(text);
        return l;
    };
    label(-50, "下拉可以刷新");
    label(0, "第一行");
    label(500, "最后一行");
    label(650, "再往下");
    EXPECT_EQ(childNames(objectOf(*list)), (std::vector<std::string>{"第一行", "最后一行"}));
    list->setContentInset({50, 0, 0, 0});
    EXPECT_EQ(childNames(objectOf(*list)), (std::vector<std::string>{"下拉可以刷新", "第一行", "最后一行"}));
}

TEST_F(AccessibleTreeTest, NoticesAreReadOutAsTheyShowAndWithEachNewText) {
    window->makeKeyAndVisible();
    follow();
    // The HUD: a toast, then its text replaced; a spinner without text says nothing.
    auto hud = ui::ProgressHud::forView(*window);
    window->addSubview(hud);
    hud->show(false);
    EXPECT_TRUE(announced(follow()).empty()) << "a spinner alone is read out";
    hud->setMode(ui::ProgressHud::Mode::Text);
    hud->setLabelText("该商品每天限购2份");
    EXPECT_EQ(announced(follow()), std::vector<std::string>{"该商品每天限购2份"});
    EXPECT_TRUE(announced(follow()).empty()) << "read out again while nothing changed";
    hud->setLabelText("请先登录");
    EXPECT_EQ(announced(follow()), std::vector<std::string>{"请先登录"});
    hud->hide(false);
    hud->removeFromSuperview();
    follow();
    // The banner over the status bar.
    ui::StatusBarNotification::showWithStatus("手机号或密码错误", 1.5,
                                              ui::StatusBarNotification::Style::Error);
    EXPECT_EQ(announced(follow()), std::vector<std::string>{"手机号或密码错误"});
    ui::StatusBarNotification::dismiss(false);
    host::TestDriver::advance(1.0);
    follow();
}

// A reader that starts while the program runs asks the window for its focused object from the top down and
// reads the first it finds: the window is focused itself only while nothing in it is.
TEST_F(AccessibleTreeTest, AReaderThatStartsLateFindsTheFocusedObjectNotTheWindow) {
    window->makeKeyAndVisible();
    hostWindow->show();
    hostWindow->requestActivate();
    QGuiApplication::processEvents();
    ASSERT_TRUE(hostWindow->isActive());
    auto button = add<ui::Button>({10, 300, 200, 40});
    button->setTitle("登录");
    button->addAction(ui::TouchUpInside, [](ui::Control&) {});
    EXPECT_TRUE(root()->state().focused);

    ASSERT_TRUE(host::KeyFocus::focus(*button, true));
    EXPECT_TRUE(root()->state().active);
    EXPECT_FALSE(root()->state().focused);
    EXPECT_EQ(root()->focusChild(), objectOf(*button));
    EXPECT_TRUE(objectOf(*button)->state().focused);
}

// A reader ignores a focus told while another window is active: on a busy desktop the program's first focus
// comes before the window manager activates its window. Once it is active, the focus is told again, once.
TEST_F(AccessibleTreeTest, TheFocusIsToldAgainWhenTheWindowBecomesActive) {
    window->makeKeyAndVisible();
    auto button = add<ui::Button>({10, 300, 200, 40});
    button->setTitle("登录");
    button->addAction(ui::TouchUpInside, [](ui::Control&) {});
    ASSERT_TRUE(host::KeyFocus::focus(*button, true));
    const auto focusesIn = [](const std::vector<Told>& told) {
        std::vector<std::string> names;
        for (const Told& t : told)
            if (t.type == QAccessible::Focus) names.push_back(t.name);
        return names;
    };
    EXPECT_EQ(focusesIn(follow()), std::vector<std::string>{"登录"});
    EXPECT_TRUE(focusesIn(follow()).empty()) << "the same focus is told once";
    QFocusEvent activated(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(hostWindow.get(), &activated);
    EXPECT_EQ(focusesIn(follow()), std::vector<std::string>{"登录"});
    EXPECT_TRUE(focusesIn(follow()).empty());
}

// What the program announces (a count a press changed, the focus staying put) is read out as a notice that
// shows with each text, in turn, and once.
TEST_F(AccessibleTreeTest, AnnouncementsAreReadOutInTurn) {
    window->makeKeyAndVisible();
    follow();
    ui::accessibilityAnnounce("1");
    ui::accessibilityAnnounce("2");
    EXPECT_EQ(announced(follow()), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(announced(follow()).empty()) << "read out again";
    ui::accessibilityAnnounce("");
    EXPECT_TRUE(announced(follow()).empty()) << "nothing is read out for an empty text";
}

// What a reader that falls behind hears of the notices it was told show among `told`: it asks each for its
// text only now, when it gets to the events, after the program went on.
std::vector<std::string> heardLate(const std::vector<Told>& told) {
    std::vector<std::string> names;
    for (const Told& t : told) {
        if (t.type != QAccessible::ObjectShow || t.role != QAccessible::Notification) continue;
        QAccessibleInterface* object = QAccessible::accessibleInterface(t.object);
        names.push_back(object != nullptr ? object->text(QAccessible::Name).toStdString() : "(gone)");
    }
    return names;
}

// Each notice is heard with the text it showed, even by a reader that gets to the events after the text
// changed: a HUD that says it is loading and then that the form went, and two things the program said at
// once.
TEST_F(AccessibleTreeTest, ALateReaderHearsEachNoticeWithTheTextItShowed) {
    window->makeKeyAndVisible();
    follow();
    auto hud = ui::ProgressHud::forView(*window);
    window->addSubview(hud);
    hud->setLabelText("加载中...");
    hud->show(false);
    std::vector<Told> told = follow();
    hud->setMode(ui::ProgressHud::Mode::Text);
    hud->setLabelText("提交成功");
    const std::vector<Told> renamed = follow();
    told.insert(told.end(), renamed.begin(), renamed.end());
    EXPECT_EQ(heardLate(told), (std::vector<std::string>{"加载中...", "提交成功"}));

    ui::accessibilityAnnounce("1");
    ui::accessibilityAnnounce("2");
    EXPECT_EQ(heardLate(follow()), (std::vector<std::string>{"1", "2"}));
}

TEST_F(AccessibleTreeTest, AnAlertTakesTheFocusAndIsReadWhole) {
    window->makeKeyAndVisible();
    auto opener = add<ui::Button>({10, 300, 200, 40});
    opener->setTitle("退出登录");
    opener->addAction(ui::TouchUpInside, [](ui::Control&) {});
    host::Arrival::reset();
    host::Arrival::follow(*window);
    ASSERT_TRUE(host::KeyFocus::focus(*opener, true));
    host::Arrival::follow(*window);
    follow();
    auto alert =
        std::make_shared<ui::AlertView>("提示", "确定要退出登录?", "取消", std::vector<std::string>{"确定"});
    alert->show();
    host::TestDriver::advance(1.0);
    host::Arrival::follow(*window);
    const std::vector<Told> told = follow();
    // The reader is told the focus is on the default answer, inside the alert, which it reads whole: its
    // title, its message and its answers.
    const auto focus =
        std::find_if(told.begin(), told.end(), [](const Told& t) { return t.type == QAccessible::Focus; });
    ASSERT_NE(focus, told.end());
    EXPECT_EQ(focus->name, "确定");
    QAccessibleInterface* focused = root()->focusChild();
    ASSERT_NE(focused, nullptr);
    QAccessibleInterface* box = objectOf(*alert);
    EXPECT_EQ(focused->parent(), box);
    EXPECT_EQ(box->role(), QAccessible::AlertMessage);
    EXPECT_EQ(box->text(QAccessible::Name).toStdString(), "提示");
    EXPECT_EQ(box->text(QAccessible::Description).toStdString(), "确定要退出登录?");
    EXPECT_EQ(childNames(box), (std::vector<std::string>{"提示", "确定要退出登录?", "取消", "确定"}));
    // Escape answers it; the focus is back on the button that opened it.
    host::KeyInput::goBack(*window);
    host::Arrival::follow(*window);
    EXPECT_EQ(host::KeyFocus::focused(), opener.get());
    host::Arrival::reset();
}

}  // namespace

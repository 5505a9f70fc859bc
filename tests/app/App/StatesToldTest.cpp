// A view whose look shows a state (a step reached and the current one, a message unread, the tab shown, the
// segment chosen, the way to pay chosen, the stars given, a button greyed, a coupon's stamp, a good's sale
// state drawn by its stamp or its add button's picture) tells that state to a screen reader. Each such view
// is found on its real screen in both of its looks, and what a reader is told of it differs between them: of
// every object at it or inside it that the keyboard stops at, its role, name, description and value and the
// states a reader says of that object, as its AT-SPI object gives them. Where the state has words of its own
// (a good's 即将开始), every such object tells them in the second look and none in the first.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Account/ZOPMessageTableViewController.h"
#include "app/Account/ZOPNoticeCell.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Orders/ZOPOrderStepsCell.h"
#include "app/Orders/ZOPStarRatingView.h"
#include "app/Shared/ZOPRedEnvelopeCell.h"
#include "gateway/lib/Database.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/reader/AccessibleTree.h"
#include "platform/host/reader/AccessibleView.h"
#include "platform/host/reading/FocusChain.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/host/reading/ViewTree.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/SlidingSegmentedSwitch.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/views/Window.h"
#include "tests/app/App/support/TourScreens.h"

namespace {

using host::TestDriver;
using host::ViewRoles;

// The states a reader says of an object: checked where it can be checked, selected where it can be chosen
// (a label marked selected is read as a label all the same), and greyed.
std::string saidStates(const QAccessible::State& state) {
    std::string out;
    if (state.checkable) out += state.checked ? " checked" : " not checked";
    if (state.selectable && state.selected) out += " selected";
    if (state.disabled) out += " grayed";
    return out;
}

std::string toldOf(QAccessibleInterface& object) {
    return std::to_string(object.role()) + " '" + object.text(QAccessible::Name).toStdString() + "' '" +
           object.text(QAccessible::Description).toStdString() + "' '" +
           object.text(QAccessible::Value).toStdString() + "'" + saidStates(object.state());
}

void collectTold(const ui::View& view, std::string& out) {
    if (host::ViewTree::isObject(view) && host::FocusChain::takesFocus(view)) {
        if (QAccessibleInterface* object = host::AccessibleTree::interfaceFor(&view))
            out += toldOf(*object) + "\n";
    }
    for (const ui::View* inside : host::ViewTree::children(view)) collectTold(*inside, out);
}

// What a reader is told of `view` where the keys go: of each object at it or inside it that the keyboard
// stops at, in order.
std::string told(const ui::View* view) {
    if (view == nullptr) return "(not found)";
    std::string out;
    collectTold(*view, out);
    return out;
}

class StatesTold : public shelltest::TourScreens {
  protected:
    // The screen `className` opened by `steps` from the first tab's root.
    bool openBy(const std::string& className, std::vector<Step> way) {
        return open(Way{className, 0, std::move(way)}) != nullptr;
    }

    // The first view shown in the window that `match` takes.
    ui::View* find(const std::function<bool(ui::View&)>& match) {
        for (ui::View* view : TestDriver::findAll(window(), match)) {
            if (TestDriver::isVisible(*view)) return view;
        }
        return nullptr;
    }
    template <typename T>
    T* findShown() {
        return static_cast<T*>(find([](ui::View& v) { return dynamic_cast<T*>(&v) != nullptr; }));
    }
    // A row or a button whose reader's name holds `text`.
    template <typename T>
    ui::View* findNamed(const std::string& text) {
        return find([&](ui::View& v) {
            return dynamic_cast<T*>(&v) != nullptr && ViewRoles::name(v).find(text) != std::string::npos;
        });
    }

    // The row of the resident's 周末红包 in 我的红包 once the coupon's stored state is `status` (0 usable, 1
    // used, 2 expired), on the tab that lists it: 可用红包 while usable, else 历史红包.
    std::string weekendCoupon(int status) {
        gateway().withDatabase([status](gw::Database& db) {
            db.run(
                "UPDATE user_coupons SET status = ? WHERE coupon_id = 7 AND user_id = (SELECT id FROM users "
                "WHERE mobile = '13800000002')",
                {static_cast<int64_t>(status)});
        });
        std::vector<Step> way = {link("quilvane://hongbao")};
        if (status != 0) way.push_back(press("历史红包"));
        if (!openBy("ZOPRedEnvelopeViewController", std::move(way))) return {};
        return told(findNamed<ZOPRedEnvelopeCell>("周末红包"));
    }

    // What a reader is told of the good whose name holds `title` (its row or tile, read as one) on the screen
    // in front, its list scrolled until it shows.
    std::string toldOfGood(const std::string& title) {
        std::string out;
        scrolledThrough([&] {
            if (!out.empty()) return;
            if (ui::View* good = find([&](ui::View& v) {
                    const host::AccessKind kind = ViewRoles::kind(v);
                    return (kind == host::AccessKind::Cell || kind == host::AccessKind::Item) &&
                           ViewRoles::name(v).find(title) != std::string::npos;
                }))
                out = told(good);
        });
        return out.empty() ? "(not found)" : out;
    }

    // The flash-sale shop's apples (a row with a stepper) and bananas (a tile) as the shop shows them, both
    // on sale, then changed by `sets` (SQL assignments to their rows; none: left on sale).
    std::string flashSaleGoods(const std::string& sets) {
        gateway().withDatabase([&](gw::Database& db) {
            const std::string both =
                " WHERE id IN (" + std::to_string(kApples) + ", " + std::to_string(kBananas) + ")";
            db.exec(
                "UPDATE teams SET begin_time = strftime('%s', 'now') - 86400, expire_time = strftime('%s', "
                "'now') + 86400 * 30, now_number = 0, presale = 0, support_express = 1" +
                both);
            if (!sets.empty()) db.exec("UPDATE teams SET " + sets + both);
        });
        if (!openBy("ZOPFBITeamsViewController", {link("quilvane://vuz")})) return {};
        return toldOfGood("烟台红富士苹果") + toldOfGood("海南香蕉");
    }
    static constexpr int kApples = 1;
    static constexpr int kBananas = 3;

    // The progress row of the order `id`'s detail.
    std::string progressOfOrder(int id) {
        if (!openBy("ZOPOrderViewController", {link("quilvane://order?id=" + std::to_string(id))})) return {};
        return told(findShown<ZOPOrderStepsCell>());
    }
};

TEST_F(StatesTold, EachViewThatShowsAStateTellsItToAReader) {
    // The resident's message comes new; the message list's first answer reads it.
    gateway().withDatabase([](gw::Database& db) {
        db.exec(
            "UPDATE messages SET unread = 1 WHERE to_user_id = (SELECT id FROM users WHERE mobile = "
            "'13800000002')");
    });
    auto rated = [this] {
        return openBy("ZOPStarRatingViewController", {link("quilvane://order?id=13"), press("评价")});
    };
    auto giveStars = [this] {
        for (ui::View* stars :
             TestDriver::findAll(window(), [](ui::View& v) { return dynamic_cast<ZOPStarRatingView*>(&v); }))
            stars->accessibilityIncrement();
        settle();
    };
    auto firstSegment = [this]() -> ui::View* {
        auto* strip = findShown<ui::SlidingSegmentedSwitch>();
        QAccessibleInterface* tabs = strip ? host::AccessibleTree::interfaceFor(strip) : nullptr;
        auto* first =
            tabs && tabs->childCount() > 1 ? dynamic_cast<host::AccessibleView*>(tabs->child(0)) : nullptr;
        return first ? first->view() : nullptr;
    };
    auto payRow = [this](const char* method) { return findNamed<ui::TableViewCell>(method); };
    auto choose = [&](const char* method) {
        if (ui::View* row = payRow(method)) TestDriver::tap(*row);
        quiet();
    };
    auto home = [this] {
        return find([](ui::View& v) {
            return ViewRoles::kind(v) == host::AccessKind::Tab && ViewRoles::name(v) == "首页";
        });
    };

    // The point the resident stands at, in the flash-sale shop's courier cover or out of it.
    auto courierCover = [](std::int64_t inside) {
        auto point = ZOPSettings::sharedInstance().poi();
        if (!point) return;
        point->is_express = inside;
        ZOPSettings::sharedInstance().setPoi(point);
    };
    auto goods = [&](std::string sets) { return [this, sets] { return flashSaleGoods(sets); }; };

    struct Case {
        const char* what;
        std::function<std::string()> one;
        std::function<std::string()> other;
        // Words each object of the second look tells (one of them), and none of the first.
        std::vector<std::string> words = {};
    };
    const std::vector<Case> cases = {
        {"an order's progress, taken on and being made ready", [&] { return progressOfOrder(3); },
         [&] { return progressOfOrder(7); }},
        {"a message, new and then read",
         [&] {
             if (!openBy("ZOPMessageTableViewController", {link("quilvane://message")})) return std::string();
             return told(findShown<ZOPNoticeCell>());
         },
         [&] {
             // Opened again, the list reads every message as read.
             auto* list = dynamic_cast<ZOPMessageTableViewController*>(shown());
             if (list == nullptr) return std::string("(not found)");
             list->loadData(0);
             quiet();
             return told(findShown<ZOPNoticeCell>());
         }},
        {"the home tab, shown and not",
         [&] {
             return open(Way{"ZOPHomeViewController", 0, {}}) ? told(home()) : std::string();
         },
         [&] {
             return open(Way{"ZOPMyViewController", 3, {}}) ? told(home()) : std::string();
         }},
        {"a segment of a segmented switch, chosen and not",
         [&] {
             if (!openBy("ZOPFoodViewController", {link("quilvane://food")})) return std::string();
             return told(firstSegment());
         },
         [&] {
             if (auto* strip = findShown<ui::SlidingSegmentedSwitch>()) strip->forceSelectedIndex(1, false);
             settle();
             return told(firstSegment());
         }},
        {"a way to pay, not chosen and chosen",
         [&] {
             if (!openBy("ZOPPlaceOrderViewController", {link("quilvane://team?id=12"), press("立即抢购")}))
                 return std::string();
             choose("微信支付");
             return told(payRow("支付宝"));
         },
         [&] {
             choose("支付宝");
             return told(payRow("支付宝"));
         }},
        {"a rating's stars, none and one",
         [&] { return rated() ? told(findShown<ZOPStarRatingView>()) : std::string(); },
         [&] {
             giveStars();
             return told(findShown<ZOPStarRatingView>());
         }},
        {"a coupon, usable and then used", [&] { return weekendCoupon(0); },
         [&] { return weekendCoupon(1); }},
        {"a coupon, usable and then expired", [&] { return weekendCoupon(0); },
         [&] { return weekendCoupon(2); }},
        {"the appraisal's submit button, greyed until both ratings are given and then not",
         [&] { return rated() ? told(findNamed<ui::Button>("提交")) : std::string(); },
         [&] {
             giveStars();
             return told(findNamed<ui::Button>("提交"));
         }},
        // A good's sale state, told with the good and by its greyed add button: the words of the stamp over
        // its picture (a row's big one, a tile's small one), or of its add button's own picture.
        {"goods on sale and then not yet on sale",
         goods(""),
         goods("begin_time = strftime('%s', 'now') + 86400"),
         {"即将开始"}},
        {"goods on sale and then bought at once, not through the cart",
         goods(""),
         goods("presale = 1"),
         {"立即抢购"}},
        {"goods on sale and then past their sale",
         goods(""),
         goods("expire_time = strftime('%s', 'now') - 60"),
         {"已结束", "来晚了"}},
        {"goods on sale and then sold out",
         goods(""),
         goods("now_number = max_number"),
         {"已抢光", "已售完"}},
        {"goods on sale and then not delivered to the resident's point",
         goods(""),
         [&] {
             courierCover(1);
             std::string told = flashSaleGoods("support_express = 0");
             courierCover(0);
             return told;
         },
         {"不配送", "暂不支持配送"}},
    };
    for (const Case& c : cases) {
        const std::string one = c.one();
        const std::string other = c.other();
        EXPECT_NE(one, "(not found)") << c.what << "\n" << state();
        EXPECT_FALSE(one.empty()) << c.what << ": nothing of it is told";
        EXPECT_NE(one, other) << c.what << " is told alike in both looks:\n" << one;
        if (c.words.empty()) continue;
        const auto tellsWords = [&](const std::string& line) {
            return std::any_of(c.words.begin(), c.words.end(),
                               [&](const std::string& word) { return line.find(word) != std::string::npos; });
        };
        std::istringstream lines(other);
        for (std::string line; std::getline(lines, line);)
            EXPECT_TRUE(tellsWords(line)) << c.what << ": " << line << " tells nothing of it";
        std::istringstream first(one);
        for (std::string line; std::getline(first, line);)
            EXPECT_FALSE(tellsWords(line)) << c.what << ": " << line << " tells it before it holds";
    }
}

}  // namespace

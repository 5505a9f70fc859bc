/*
 * Drives the home tab's address drop-down and its row cells through taps, keys and screen-reader
 * names. DropDownStage stores B0001 as the current point and hosts the view, while Choices turns
 * delegate calls into strings so that tests can compare their order as well as their kind. The
 * view has to be given its addresses before it is added and shown, and simulated time must then
 * run past the slide before frames or superviews are read. Expected heights are computed from
 * measured text instead of being written out, so they follow the screen width and font metrics.
 * The closing shot test reuses the stage without the gtest fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Categories/NSAttributedString+Common.h"
#include "app/Home/ZOPHomeExpressCell.h"
#include "app/Home/ZOPHomeLocationView.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/core/ObjectCache.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/KeyInput.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// Delegate that appends a short string for each callback to a single list. Comparing the whole
// list therefore catches a missing, repeated or misplaced call in one check.
class Choices : public ZOPHomeLocationViewDelegate {
  public:
    void homeLocationViewShow() override { events.push_back("show"); }
    void homeLocationViewRemove() override { events.push_back("remove"); }
    void homeLocationViewSelectNewPoi() override { events.push_back("new point"); }
    void homeLocationViewAddNewExpressWithPoi(const ZOPPoi& poi) override {
        events.push_back("add " + poi.poi);
    }
    void homeLocationViewSelectExpressWithExpress(const ZOPExpress& express) override {
        events.push_back("express " + express.name);
    }
    std::vector<std::string> events;
};

// The name tells rows apart in the expectations, and poi decides whether the address belongs to
// the current point. Type 0 is the plain case without a label picture.
ZOPExpress address(const std::string& name, const std::string& poi, std::int64_t type = 0,
                   const std::string& text = "翠苑一区 3 幢 2 单元 501") {
    ZOPExpress express;
    express.name = name;
    express.mobile = "138****0001";
    express.express = text;
    express.express_type = type;
    express.poi = poi;
    return express;
}

// Rows are held as std::any and can be an address or a point. The pointer form of any_cast gives
// null on a mismatch instead of throwing, so the two types can be tried in turn. Points get the
// prefix "point ", which later checks use to tell the two kinds apart.
std::string nameOf(const std::any& row) {
    if (const auto* express = std::any_cast<ZOPExpress>(&row)) return express->name;
    if (const auto* poi = std::any_cast<ZOPPoi>(&row)) return "point " + poi->poi;
    return "?";
}

// Measures at system size 11 with a limit of two lines, giving the text part of an address row's
// expected height. It has to match the cell's own font and line limit, or the height checks would
// compare different layouts.
double addressHeight(const std::string& text, double width) {
    ui::TextAttributes attributes;
    attributes.font = ui::Font::system(11);
    return sizeWithMaxWidth(ui::AttributedString(text, attributes), width, 2).height;
}

// A window with the home tab's content area below a 64-point bar, at the current point B0001.
class DropDownStage {
  public:
    // The point is stored here, before a view is made, because the drop-down chooses its first row
    // by comparing addresses with the current point. The host starts at y 64, so a host coordinate
    // needs 64 added to become a window coordinate.
    DropDownStage() {
        ZOPPoi point;
        point.poi = "B0001";
        point.name = "翠苑一区";
        point.community_id = 8;
        ZOPSettings::objectCache().setObject(ZOPSettings::kPoiKey, point.archive());
        host = std::make_shared<ui::View>(ui::Rect(0, 64, ui::Screen::bounds().width(), 603));
        host->setBackgroundColor(ui::Color::white());
        window.addSubview(host);
    }
    // Lets a slide that is still running finish while the host, the window and the delegate exist;
    // the view holds a plain pointer to choices.
    ~DropDownStage() { host::TestDriver::advance(1); }

    // Returns a drop-down at rest: rows are set first, then the view is attached, shown, and given
    // 0.3 seconds to slide in. The final layout pass makes the frames current for the checks that
    // follow.
    std::shared_ptr<ZOPHomeLocationView> open(const std::vector<ZOPExpress>& list) {
        auto view = std::make_shared<ZOPHomeLocationView>(&choices);
        view->setExpressArray(list);
        host->addSubview(view);
        view->show();
        host::TestDriver::advance(0.3);
        window.layoutIfNeeded();
        return view;
    }
    std::vector<std::string> rows(const ZOPHomeLocationView& view) {
        std::vector<std::string> names;
        for (const auto& row : view.expressArray()) names.push_back(nameOf(row));
        return names;
    }

    Choices choices;
    std::shared_ptr<ui::View> host;
    // Must stay declared above window, since members are initialised in declaration order and the
    // reference is bound to this stage's window.
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    ui::Window& window = stage.window();
};

class ZOPHomeLocationViewTest : public ::testing::Test, public DropDownStage {};

TEST_F(ZOPHomeLocationViewTest, ChoosesTheRowsAndSizesTheCard) {
    const std::string here = "B0001";
    struct Case {
        const char* what;
        std::vector<ZOPExpress> list;
        std::vector<std::string> rows;
        std::string current;  // the marked row's name
    };
    // Two rules are covered. Without an address at B0001 the point itself is put in front, so one
    // address gives two rows. Otherwise the first address at the point moves to the front and the
    // others keep their order: 甲 乙 丙 丁 戊 with 丁 at the point becomes 丁 甲 乙 丙 戊. With two matches,
    // only the earlier one moves.
    const Case cases[] = {
        {"no address", {}, {"point B0001"}, "point B0001"},
        {"none at the point", {address("甲", "P2")}, {"point B0001", "甲"}, "point B0001"},
        {"one at the point", {address("甲", "P2"), address("乙", here)}, {"乙", "甲"}, "乙"},
        {"two at the point",
         {address("甲", "P2"), address("乙", here), address("丙", here)},
         {"乙", "甲", "丙"},
         "乙"},
        {"five, one at the point",
         {address("甲", "P2"), address("乙", "P3"), address("丙", "P4"), address("丁", here),
          address("戊", "P5")},
         {"丁", "甲", "乙", "丙", "戊"},
         "丁"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto view = open(c.list);
        EXPECT_EQ(rows(*view), c.rows);
        // rfind with position 0 is a prefix test. A current name starting with "point" means that
        // poi() is set and currentExpress() is empty; other names mean the reverse.
        EXPECT_EQ(view->currentExpress().has_value(), c.current.rfind("point", 0) != 0);
        EXPECT_EQ(view->poi().has_value(), c.current.rfind("point", 0) == 0);
        double rowsHeight = 0;
        // The card grows with its rows up to three; further rows are reached by scrolling. Row
        // heights are summed one by one because they depend on the text and its label.
        for (std::size_t i = 0; i < std::min<std::size_t>(3, view->expressArray().size()); ++i) {
            rowsHeight += ZOPHomeExpressCell::RQCellHeightWithModel(view->expressArray()[i]);
        }
        EXPECT_DOUBLE_EQ(view->locationView().frame().height(), 128 + rowsHeight);
        EXPECT_DOUBLE_EQ(view->tableView().frame().height(), rowsHeight);
        EXPECT_DOUBLE_EQ(view->selectAdressBtn().frame().maxY(), 128 + rowsHeight);
        // The fixed 128 points plus a single point row of 52 give 180, a plain number that checks
        // the sum above independently of the cell's height function.
        if (c.list.empty()) EXPECT_DOUBLE_EQ(view->locationView().frame().height(), 180);
        // Only the first row carries the mark.
        const auto cells = host::TestDriver::findAll<ZOPHomeExpressCell>(view->tableView());
        int marked = 0;
        for (auto* cell : cells) marked += cell->selectBtn().isSelected() ? 1 : 0;
        EXPECT_EQ(marked, 1);
        view->tableView().layoutIfNeeded();
        // Content taller than the table means that it scrolls. In these cases that happens just
        // for the list of five, whose two last rows fall outside the three visible heights.
        EXPECT_EQ(view->tableView().contentSize().height > view->tableView().frame().height(),
                  c.list.size() > 3);
        // The host is shared by the cases, so the old drop-down has to leave before the next one
        // opens.
        view->removeFromSuperview();
        host::TestDriver::advance(0.3);
    }
}

TEST_F(ZOPHomeLocationViewTest, RowHeightsFollowTheMarkedTypesAndCutAtTwoLines) {
    const double w = ui::Screen::bounds().width();
    // The longest text that still fits one line in the wide address width.
    std::string text = "很";
    while (addressHeight(text + "很", w - 130) == addressHeight("很", w - 130)) text += "很";
    const double oneLine = addressHeight("很", w - 130);
    ASSERT_GT(addressHeight(text, w - 165), oneLine);  // the narrow width needs a second line
    const double twoLines = addressHeight(text, w - 165);
    struct Case {
        std::int64_t type;
        double height;
        bool mark;
        std::string image;
    };
    // Types 1 to 3 show a picture and narrow the address from w - 130 to w - 165, so the same text
    // takes two lines. Types 0 and 4 show none and keep it on one line. The remaining 44 points of
    // the row do not depend on the type.
    const Case cases[] = {{0, oneLine + 44, false, ""},
                          {1, twoLines + 44, true, "icon_home"},
                          {2, twoLines + 44, true, "icon_company"},
                          {3, twoLines + 44, true, "icon_school"},
                          {4, oneLine + 44, false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const ZOPExpress express = address("甲", "P2", c.type, text);
        EXPECT_DOUBLE_EQ(ZOPHomeExpressCell::RQCellHeightWithModel(express), c.height);
        ZOPHomeExpressCell cell;
        cell.setData(express);
        EXPECT_EQ(cell.markV().isHidden(), !c.mark);
        // Compares sizes, not pixels, so two pictures of equal size would not be told apart here.
        if (c.mark) EXPECT_EQ(cell.markV().image().size(), ui::Image::named(c.image).size());
        EXPECT_DOUBLE_EQ(cell.adressL().frame().width(), w - (c.mark ? 165 : 130));
        EXPECT_DOUBLE_EQ(cell.adressL().frame().height() + 44, c.height);
        EXPECT_NEAR(cell.line().frame().maxY(), cell.adressL().frame().maxY() + 12, 0.5);
    }
    std::string longText;
    for (int i = 0; i < 200; ++i) longText += "很";
    const double cut = addressHeight(longText, w - 130);
    // Text with one forced break is exactly two lines high, which shows that 200 characters are
    // cut there and do not make the row taller.
    EXPECT_DOUBLE_EQ(cut, addressHeight("很\n很", w - 130));  // two lines, no more
    EXPECT_DOUBLE_EQ(ZOPHomeExpressCell::RQCellHeightWithModel(address("甲", "P2", 0, longText)), cut + 44);
    EXPECT_DOUBLE_EQ(ZOPHomeExpressCell::RQCellHeightWithModel(ZOPPoi()), 52);
    // A value that is neither an address nor a point gets height 0 instead of an exception.
    EXPECT_DOUBLE_EQ(ZOPHomeExpressCell::RQCellHeightWithModel(std::string("x")), 0);

    ZOPHomeExpressCell point;
    ZOPPoi poi;
    poi.name = "翠苑一区";
    point.setData(poi);
    EXPECT_FALSE(point.commiuntyL().isHidden());
    EXPECT_FALSE(point.selectL().isHidden());
    EXPECT_EQ(point.selectL().text(), "补全收货地址");
    EXPECT_TRUE(point.nameL().isHidden());
    EXPECT_TRUE(point.adressL().isHidden());
    // Half of the point row's 52, so the selection button sits in its vertical middle.
    EXPECT_DOUBLE_EQ(point.selectBtn().center().y, 26);
}

// A screen reader reads each address with the label its picture shows, as the row draws it.
TEST_F(ZOPHomeLocationViewTest, EachAddressIsReadWithItsLabel) {
    // 甲 is at B0001 and already first, so the rows keep the order given here. Types 2 and 1 add
    // the words 公司 and 家 between the phone number and the address, and type 0 adds nothing.
    auto view = open({address("甲", "B0001", 2), address("乙", "P2", 1), address("丙", "P3", 0)});
    std::vector<std::string> read;
    for (int row = 0; row < 3; ++row) {
        const auto cell = view->tableView().cellForRow(ui::IndexPath(0, row));
        ASSERT_NE(cell, nullptr);
        read.push_back(host::ViewRoles::name(*cell));
    }
    EXPECT_EQ(read, (std::vector<std::string>{"甲 138****0001 公司 翠苑一区 3 幢 2 单元 501",
                                              "乙 138****0001 家 翠苑一区 3 幢 2 单元 501",
                                              "丙 138****0001 翠苑一区 3 幢 2 单元 501"}));
}

TEST_F(ZOPHomeLocationViewTest, TapsReportTheChoiceAndClose) {
    // A tap on the card's head keeps the drop-down; a tap below the card closes it.
    auto view = open({address("甲", "P2")});
    EXPECT_EQ(choices.events, (std::vector<std::string>{"show"}));
    EXPECT_DOUBLE_EQ(view->locationView().frame().minY(), -3);
    EXPECT_DOUBLE_EQ(view->backgroudV().alpha(), 1);
    host::TestDriver::tap(view->headView());
    host::TestDriver::advance(0.3);
    EXPECT_EQ(view->superview(), host.get());
    // The y value is 400 in the host plus the host's offset of 64, which lands below this two-row
    // card.
    EXPECT_TRUE(host::TestDriver::tapAt(window, ui::Point(160, 64 + 400)));
    // The delegate hears of the removal when the slide starts, while the view leaves its superview
    // only when the slide ends. Code reacting to "remove" must expect the view to be attached
    // still.
    EXPECT_EQ(choices.events, (std::vector<std::string>{"show", "remove"}));
    EXPECT_EQ(view->superview(), host.get());  // still sliding away
    host::TestDriver::advance(0.3);
    EXPECT_EQ(view->superview(), nullptr);
    EXPECT_DOUBLE_EQ(view->locationView().frame().maxY(), 0);

    struct Case {
        const char* what;
        std::size_t row;  // SIZE_MAX: the "选择新地址" button
        std::string event;
    };
    // 甲 is at P2, so the point takes row 0 and the address row 1. The button is not a table row
    // and needs a marker that cannot be a real index.
    const Case cases[] = {{"point row", 0, "add B0001"},
                          {"address row", 1, "express 甲"},
                          {"new point", SIZE_MAX, "new point"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        choices.events.clear();
        auto dropDown = open({address("甲", "P2")});
        if (c.row == SIZE_MAX) {
            EXPECT_TRUE(host::TestDriver::tap(dropDown->selectAdressBtn()));
        } else {
            auto cell = dropDown->tableView().cellForRow(ui::IndexPath(0, static_cast<std::int64_t>(c.row)));
            ASSERT_NE(cell, nullptr);
            EXPECT_TRUE(host::TestDriver::tap(*cell));
        }
        // The choice is reported before the removal, so a delegate that drops its drop-down on
        // "remove" has already received the selection.
        EXPECT_EQ(choices.events, (std::vector<std::string>{"show", c.event, "remove"}));
        host::TestDriver::advance(0.3);
        EXPECT_EQ(dropDown->superview(), nullptr);
    }
}

TEST_F(ZOPHomeLocationViewTest, EscapeClosesItAsATapOutsideDoes) {
    auto view = open({address("甲", "P2")});
    // The key must give the same delegate call and the same delayed detachment as a tap below the
    // card.
    EXPECT_TRUE(host::KeyInput::goBack(window));
    EXPECT_EQ(choices.events, (std::vector<std::string>{"show", "remove"}));
    host::TestDriver::advance(0.3);
    EXPECT_EQ(view->superview(), nullptr);
}

TEST_F(ZOPHomeLocationViewTest, WithoutDelegateTheNewPointButtonDoesNothing) {
    auto view = std::make_shared<ZOPHomeLocationView>(nullptr);
    view->setExpressArray({});
    host->addSubview(view);
    view->show();
    host::TestDriver::advance(0.3);
    window.layoutIfNeeded();
    // The tap does reach the button, but with a null delegate there is neither a crash nor a
    // close: the view is still attached after the time a slide would take.
    EXPECT_TRUE(host::TestDriver::tap(view->selectAdressBtn()));
    host::TestDriver::advance(0.3);
    EXPECT_EQ(view->superview(), host.get());
    view->removeFromSuperview();
}

TEST(Shots, HomeDropDown) {
    DropDownStage stage;
    ui::Window& window = stage.window;
    const std::string long_text =
        "浙江省杭州市西湖区文一西路翠苑一区 3 幢 2 单元 501 室，东门进入左手边第二栋楼下快递柜旁边的小屋里";
    // One picture shows the point row alone. The other has four addresses, one more than the
    // card's visible rows, with labels of types 1, 2 and 3, an address long enough to be cut, and
    // 李四 moved to the front for being at B0001.
    for (const auto& [name, list] :
         {std::pair{std::string("home_dropdown_point"), std::vector<ZOPExpress>{}},
          std::pair{
              std::string("home_dropdown_addresses"),
              std::vector<ZOPExpress>{address("王小明", "P2", 1), address("李四", "B0001", 0),
                                      address("张三丰", "P3", 2, long_text), address("赵六", "P4", 3)}}}) {
        auto view = stage.open(list);
        window.layoutIfNeeded();
        core::RunLoop::main().runUntilIdle(2);
        EXPECT_TRUE(host::Screenshot::writeShot(window, name));
        view->removeFromSuperview();
        host::TestDriver::advance(0.3);
    }
}

}  // namespace

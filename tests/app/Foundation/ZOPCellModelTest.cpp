/*
 * Tests table rows and section headers that are described by a class name and a model, plus the
 * menu items built on tap actions. A description looks its class up in a shared registry, makes or
 * reuses the view, hands it the model and asks the class for a height. Typed rows take the cell
 * class as a template argument, which checks the model at compile time and registers the cell on
 * the way. An unknown class, or a model of the wrong type, is reported as a fault that the tests
 * capture.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPBaseTableViewCell.h"
#include "app/Foundation/ZOPCellItem.h"
#include "app/Foundation/ZOPCellModel.h"
#include "app/Foundation/ZOPSectionModel.h"
#include "app/Foundation/ZOPTypedCell.h"
#include "app/Foundation/ZOPViewClassRegistry.h"
#include "platform/ui/lists/TableView.h"
#include "tests/support/FaultCapture.h"
#include "tests/support/LogCapture.h"

namespace {

// Counts calls to the static height function of LinesCell. It has to be a global because that
// function has no cell to keep a count in; SetUp clears it before each test of the suite.
int heightQuestions = 0;

// A cell whose height depends on its model (an int: the number of lines).
class LinesCell : public ZOPBaseTableViewCell {
  public:
    // Descriptions find the class by this string, and the reuse identifier is this string plus
    // "Identifier".
    static constexpr const char* kClassName = "LinesCell";
    using ZOPBaseTableViewCell::ZOPBaseTableViewCell;
    // The model must hold an int, since any_cast throws on anything else. A model of 3 gives 60
    // points.
    static double RQCellHeightWithModel(const std::any& model) {
        ++heightQuestions;
        return 20.0 * std::any_cast<int>(model);
    }
    void setData(const std::any& data) override {
        // The base class stores the model, so without this call data() would stay empty.
        ZOPBaseTableViewCell::setData(data);
        ++dataSets;
    }
    int dataSets = 0;
};

// Overrides only the model-free height.
class FixedCell : public ZOPBaseTableViewCell {
  public:
    static constexpr const char* kClassName = "FixedCell";
    using ZOPBaseTableViewCell::ZOPBaseTableViewCell;
    static double RQCellHeight() { return 30.0; }
};

class SpecialLinesCell : public LinesCell {
  public:
    // Without its own name the subclass would inherit "LinesCell" and share that class's reuse
    // identifier, so one kind of cell could be handed out for the other.
    static constexpr const char* kClassName = "SpecialLinesCell";
    using LinesCell::LinesCell;
};

// A header is a plain view and not a cell, so it goes into the registry through registerViewClass
// and supplies its own setData.
class TitleHeader : public ui::View {
  public:
    static constexpr const char* kClassName = "TitleHeader";
    static double RQCellHeight() { return 36.0; }
    void setData(const std::any& data) { title = std::any_cast<std::string>(data); }
    std::string title;
};

// Declares no height, which makes it the probe for the default of 60.
class PlainHeader : public ui::View {
  public:
    static constexpr const char* kClassName = "PlainHeader";
    void setData(const std::any&) {}
};

class DescriptionsTest : public ::testing::Test {
  protected:
    // Runs once for the suite, as the registry is shared by the whole process. ResidentCell is
    // left out on purpose: its test checks that a typed row registers it.
    static void SetUpTestSuite() {
        auto& registry = ZOPViewClassRegistry::shared();
        registry.registerCellClass<LinesCell>();
        registry.registerCellClass<FixedCell>();
        registry.registerCellClass<SpecialLinesCell>();
        registry.registerViewClass<TitleHeader>();
        registry.registerViewClass<PlainHeader>();
    }
    void SetUp() override { heightQuestions = 0; }
};

TEST_F(DescriptionsTest, ReuseIdentifiersFollowTheClassName) {
    EXPECT_EQ(RQIdentifier<LinesCell>(), "LinesCellIdentifier");
    EXPECT_EQ(RQIdentifier<SpecialLinesCell>(), "SpecialLinesCellIdentifier");
    EXPECT_NE(RQIdentifier<SpecialLinesCell>(), RQIdentifier<LinesCell>());
    EXPECT_EQ(rq_cellIdentifier<FixedCell>(), "FixedCellIdentifier");
    // rq_cellHeight is separate from RQCellHeight: it gives 44 here although FixedCell sets its
    // RQCellHeight to 30.
    EXPECT_DOUBLE_EQ(rq_cellHeight<FixedCell>(), 44.0);
}

TEST_F(DescriptionsTest, DefaultHeights) {
    EXPECT_DOUBLE_EQ(RQCellHeight<PlainHeader>(), 60.0);
    EXPECT_DOUBLE_EQ(RQCellHeightWithModel<PlainHeader>(std::any(3)), 60.0);
    EXPECT_DOUBLE_EQ(RQCellHeight<FixedCell>(), 30.0);
    EXPECT_DOUBLE_EQ(RQCellHeightWithModel<FixedCell>(std::any()), 60.0) << "only RQCellHeight is overridden";
    EXPECT_DOUBLE_EQ(RQCellHeightWithModel<LinesCell>(std::any(2)), 40.0);
}

// A stored height of 0 means not yet asked. The first cellHeight() computes 20 * 3 = 60 and keeps
// it, and a new model alone does not clear it. After setHeight(0) the next call computes 20 * 5 =
// 100, which is the second question.
TEST_F(DescriptionsTest, RowHeightIsAskedOnceUntilReset) {
    ZOPCellModel row("LinesCell", 3);
    EXPECT_DOUBLE_EQ(row.height(), 0.0);
    EXPECT_DOUBLE_EQ(row.cellHeight(), 60.0);
    EXPECT_DOUBLE_EQ(row.cellHeight(), 60.0);
    EXPECT_EQ(heightQuestions, 1);
    row.setData(5);
    EXPECT_DOUBLE_EQ(row.cellHeight(), 60.0) << "cached until reset";
    row.setHeight(0);
    EXPECT_DOUBLE_EQ(row.cellHeight(), 100.0);
    EXPECT_EQ(heightQuestions, 2);
}

TEST_F(DescriptionsTest, CellsAreReusedAndGetTheirModelEveryTime) {
    ui::TableView table(ui::Rect(0, 0, 375, 600));
    ZOPCellModel first("LinesCell", 1);
    auto cell = first.cellWithTableView(table);
    auto* lines = dynamic_cast<LinesCell*>(cell.get());
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), "LinesCellIdentifier");
    EXPECT_EQ(std::any_cast<int>(lines->data()), 1);

    // From here on the table's factory returns null for this identifier, yet the row must still
    // come back with a LinesCell that carries its own model.
    table.registerCell("LinesCellIdentifier", [](const std::string&) { return nullptr; });
    ZOPCellModel second("LinesCell", 2);
    auto made = second.cellWithTableView(table);
    EXPECT_EQ(std::any_cast<int>(dynamic_cast<LinesCell&>(*made).data()), 2);
}

TEST_F(DescriptionsTest, AnUnknownCellClassGivesAnEmptyCellOfHeightZeroAndLogs) {
    testsupport::LogCapture log;
    testsupport::FaultCapture faults;
    ui::TableView table(ui::Rect(0, 0, 375, 600));
    ZOPCellModel row("ZOPNoSuchCell", 1, [] {});
    auto cell = row.cellWithTableView(table);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->contentView().subviews().empty());
    EXPECT_DOUBLE_EQ(row.cellHeight(), 0.0);
    EXPECT_NE(log.text().find("ZOPNoSuchCell"), std::string::npos);
    // One fault comes from cellWithTableView and the other from cellHeight, as the lookup fails in
    // both.
    EXPECT_EQ(faults.faults.size(), 2u) << "a fault in tests, each time the row is used";
}

// A typed cell: shows a name, and counts what it was shown.
struct Resident {
    std::string name;
};
class ResidentCell : public ZOPTypedCell<Resident> {
  public:
    static constexpr const char* kClassName = "ResidentCell";
    using ZOPTypedCell::ZOPTypedCell;
    std::vector<std::string> shown;

  protected:
    // Reached through setData once the model is known to be a Resident. A model of another type
    // does not get here, which is why the vector can show what was skipped.
    void show(const Resident& resident) override { shown.push_back(resident.name); }
};

// Turns "does this call compile" into a bool that static_assert can test. It works because the
// factory's own constraints reject a bad pair; an error inside its body would stop the build
// instead.
template <class Cell, class Model>
concept Describable = requires(Model model) {
    ZOPCellModel::of<Cell>(model);
};

TEST_F(DescriptionsTest, TypedRowsCheckTheModelWhenCompiledAndRegisterTheirCell) {
    static_assert(Describable<ResidentCell, Resident>);
    static_assert(!Describable<ResidentCell, std::string>, "another model type does not compile");
    static_assert(!Describable<LinesCell, int>, "an untyped cell has no typed rows");

    ui::TableView table(ui::Rect(0, 0, 375, 600));
    int taps = 0;
    ZOPCellModel row = ZOPCellModel::of<ResidentCell>(Resident{"李小明"}, [&taps] { ++taps; });
    EXPECT_EQ(row.className(), "ResidentCell");
    auto cell = std::dynamic_pointer_cast<ResidentCell>(row.cellWithTableView(table));
    ASSERT_TRUE(cell) << "registered by the typed row";
    EXPECT_EQ(cell->shown, std::vector<std::string>{"李小明"});
    ASSERT_NE(cell->model(), nullptr);
    EXPECT_EQ(cell->model()->name, "李小明");
    // The first pair of parentheses fetches the stored block and the second runs it.
    row.tapBlock()();
    EXPECT_EQ(taps, 1);
}

TEST_F(DescriptionsTest, AModelOfAnotherTypeIsAFaultAndTheCellKeepsWhatItShowed) {
    ui::TableView table(ui::Rect(0, 0, 375, 600));
    auto cell = std::dynamic_pointer_cast<ResidentCell>(
        ZOPCellModel::of<ResidentCell>(Resident{"王芳"}).cellWithTableView(table));
    ASSERT_TRUE(cell);
    // The capture starts after the valid model was shown, so the one fault counted below belongs
    // to the wrong model.
    testsupport::FaultCapture faults;
    cell->setData(std::any(std::string("王芳")));  // a row described by name, with the wrong model
    ASSERT_EQ(faults.faults.size(), 1u);
    EXPECT_NE(faults.faults[0].find("ResidentCell"), std::string::npos) << faults.faults[0];
    EXPECT_EQ(cell->shown, std::vector<std::string>{"王芳"});
    ASSERT_NE(cell->model(), nullptr);
    EXPECT_EQ(cell->model()->name, "王芳");
}

TEST_F(DescriptionsTest, SectionHeaders) {
    ZOPSectionModel none;
    EXPECT_EQ(none.homeSectionView(), nullptr);
    // A section without a header class has no view but still a small height of 0.01, unlike an
    // unknown class, which gives 0.
    EXPECT_DOUBLE_EQ(none.sectionHeight(), 0.01);

    ZOPSectionModel titled("TitleHeader", std::string("附近的店"));
    auto header = titled.homeSectionView();
    ASSERT_TRUE(std::dynamic_pointer_cast<TitleHeader>(header));
    EXPECT_EQ(std::dynamic_pointer_cast<TitleHeader>(header)->title, "附近的店");
    // The first header is still held here, so the second cannot reuse its address and the
    // comparison is reliable.
    EXPECT_NE(titled.homeSectionView(), header) << "header views are not reused";
    EXPECT_DOUBLE_EQ(titled.sectionHeight(), 36.0);

    ZOPSectionModel plain("PlainHeader");
    EXPECT_DOUBLE_EQ(plain.sectionHeight(), 60.0);
    ZOPSectionModel unknown("NoSuchHeader");
    EXPECT_EQ(unknown.homeSectionView(), nullptr);
    EXPECT_DOUBLE_EQ(unknown.sectionHeight(), 0.0);
    EXPECT_DOUBLE_EQ(unknown.height(), 0.0) << "computed again next time";
}

TEST_F(DescriptionsTest, Hairlines) {
    auto horizontal = lineWithWidth(320, ui::Color::red());
    EXPECT_EQ(horizontal->frame(), ui::Rect(0, 0, 320, 0.5));
    EXPECT_EQ(horizontal->backgroundColor(), ui::Color::red());
    EXPECT_EQ(lineWithHeight(44, ui::Color::red())->frame(), ui::Rect(0, 0, 0.5, 44));
}

// An accessory type of 0 is replaced by 1, while another value such as 3 is kept. actionNeedLogin
// sets its flag and returns the same item, so calls can be chained.
TEST(ZOPCellItem, FactoriesAlwaysGiveAnAccessory) {
    auto item = ZOPCellItem::itemWithTitle("我的订单", "icon_order", 0, {});
    EXPECT_EQ(item->accessoryType(), 1);
    EXPECT_EQ(item->image(), "icon_order");
    EXPECT_EQ(ZOPCellItem::itemWithTitle("a", "b", 3, {})->accessoryType(), 3);
    EXPECT_EQ(ZOPCellItem::itemWithTitle("a", {})->accessoryType(), 1);
    auto detail = ZOPCellItem::itemWithTitleDetail("版本", "1.4.0", {});
    EXPECT_EQ(detail->detail(), "1.4.0");
    EXPECT_TRUE(detail->image().empty());
    EXPECT_TRUE(ZOPCellItem::itemWithTitleDisabel("a", true, {})->disabel());
    auto chained = ZOPCellItem::itemWithTitle("红包", {});
    EXPECT_EQ(chained->actionNeedLogin(), chained);
    EXPECT_TRUE(chained->needLogin());
}

// The action runs directly unless the item needs a login and the user is signed out. In that case
// the login callback is given the action as its continuation, and a login that fails leaves it
// unperformed.
TEST(ZOPCellItem, MenuTapsThatNeedASignIn) {
    struct Case {
        bool needLogin;
        bool signedIn;
        bool loginSucceeds;
        int loginsShown;
        int performed;
    };
    const Case cases[] = {{false, false, false, 0, 1},
                          {true, true, false, 0, 1},
                          {true, false, true, 1, 1},
                          {true, false, false, 1, 0}};
    for (const Case& c : cases) {
        int performed = 0;
        int logins = 0;
        ZOPCellItem* seen = nullptr;
        auto item = ZOPCellItem::itemWithTitle("我的红包", [&](ZOPCellItem& it) {
            ++performed;
            seen = &it;
        });
        if (c.needLogin) item->actionNeedLogin();
        ZOPCellItem::performTap(*item, c.signedIn, [&](std::function<void()> onSuccess) {
            ++logins;
            if (c.loginSucceeds) onSuccess();
        });
        EXPECT_EQ(logins, c.loginsShown);
        EXPECT_EQ(performed, c.performed);
        if (performed > 0) EXPECT_EQ(seen, item.get());
    }
    auto inert = ZOPCellItem::itemWithTitle("关于", {});
    int logins = 0;
    // The item is flagged and the user is signed out, but an empty action is noticed before the
    // login would be shown.
    ZOPCellItem::performTap(*inert->actionNeedLogin(), false, [&](std::function<void()>) { ++logins; });
    EXPECT_EQ(logins, 0) << "a row without an action does nothing";
}

}  // namespace

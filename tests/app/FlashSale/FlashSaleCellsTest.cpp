// The cells, section views and layout the flash-sale pages share.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FlashSale/ZOPFBIBannerCell.h"
#include "app/FlashSale/ZOPFBIBottomCell.h"
#include "app/FlashSale/ZOPFBICollectionSectionView.h"
#include "app/FlashSale/ZOPFBICollectionViewLayout.h"
#include "app/FlashSale/ZOPFBIGoodsCells.h"
#include "app/FlashSale/ZOPFBISectionFootView.h"
#include "app/FlashSale/ZOPFBISectionHeadView.h"
#include "app/FlashSale/ZOPFBITeamCell.h"
#include "app/FlashSale/ZOPVuzStyleTeamCell.h"
#include "app/FlashSale/ZOPVuzTopicHeaderView.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPCategory.h"
#include "app/Model/ZOPTeam.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewDelegateFlowLayout.h"
#include "platform/ui/views/Screen.h"

namespace {

// The id is the same for each category made here, so tests tell them apart by pointer or by text.
std::shared_ptr<ZOPCategory> category(const std::string& name, const std::string& slogan) {
    auto c = std::make_shared<ZOPCategory>();
    c->id = 5;
    c->name = name;
    c->slogan = slogan;
    return c;
}

// Measures through a real label, so expected widths follow the platform's font metrics instead of
// fixed numbers.
double textWidth(const std::string& text, double size) {
    ui::Label label;
    label.setFont(ui::Font::system(size));
    label.setText(text);
    label.sizeToFit();
    return width(label);
}

// For tests that change the global screen size. TearDown clears the override even after a failed
// assertion, so later tests see the default screen again.
class ScreenWidth : public ::testing::Test {
  protected:
    void TearDown() override { ui::Screen::setSizeForTesting(std::nullopt); }
    // Width 320 is paired with height 568; other widths get 667.
    static void use(double w) { ui::Screen::setSizeForTesting(ui::Size(w, w == 320 ? 568 : 667)); }
};

TEST(FlashSaleSectionHead, TitleIsTheNameAndSloganOnAWhiteGapCentredOnTheHairline) {
    struct Case {
        std::shared_ptr<ZOPCategory> category;
        std::string text;
    };
    // An empty slogan must not leave a trailing space after the name, and a null category must
    // give an empty title instead of a crash.
    const std::vector<Case> cases = {
        {category("水果", ""), "水果"},
        {category("水果", "当季鲜果"), "水果 当季鲜果"},
        {nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ZOPFBISectionHeadView head;
        head.setCategory(c.category);
        EXPECT_EQ(head.titleLabel().text(), c.text);
        // The label is 40 points wider than its text. That surplus is the gap it cuts in the
        // hairline on both sides of the words.
        EXPECT_DOUBLE_EQ(width(head.titleLabel()), textWidth(c.text, 12) + 40);
        // Frames round up to whole points.
        EXPECT_NEAR(centerX(head.titleLabel()), centerX(head.line()), 0.5);
        EXPECT_DOUBLE_EQ(top(head.titleLabel()), 10);
        EXPECT_DOUBLE_EQ(height(head.titleLabel()), 30);
    }
    ZOPFBISectionHeadView head;
    // The title runs from 10 to 40, so its middle is at 25, the same height as the line.
    EXPECT_DOUBLE_EQ(centerY(head.line()), 25);
    EXPECT_DOUBLE_EQ(width(head.line()), ui::Screen::bounds().width() - 40);
}

class RecordingFoot : public ZOPFBISectionFootViewDelegate {
  public:
    void moreCategory(const std::shared_ptr<ZOPCategory>& category) override { asked.push_back(category); }
    std::vector<std::shared_ptr<ZOPCategory>> asked;
};

// Without a category the label holds just the general wording, and setting one appends its name.
// The tap goes through the button laid over the label, which is why the label itself must not take
// touches. The delegate receives the very category object that was set.
TEST(FlashSaleSectionFoot, NamesTheCategoryCentredAndAsksForItOnTap) {
    ZOPFBISectionFootView foot;
    EXPECT_EQ(foot.imageLabel().textLabel().text(), "查看全部");
    auto vegetables = category("蔬菜", "今晨采摘");
    foot.setCategory(vegetables);
    EXPECT_EQ(foot.imageLabel().textLabel().text(), "查看全部蔬菜");
    EXPECT_NEAR(centerX(foot.imageLabel()), ui::Screen::bounds().width() / 2, 0.5);
    EXPECT_TRUE(foot.imageLabel().imageRight());
    EXPECT_FALSE(foot.imageLabel().isUserInteractionEnabled());

    foot.moreButton().sendActionsForControlEvents(ui::TouchUpInside);  // no delegate: nothing happens
    RecordingFoot delegate;
    foot.setDelegate(&delegate);
    foot.moreButton().sendActionsForControlEvents(ui::TouchUpInside);
    ASSERT_EQ(delegate.asked.size(), 1u);
    EXPECT_EQ(delegate.asked[0], vegetables);
}

// The banner is half as high as its picture is wide: on a 375-point screen the picture is 355 wide
// and the cell 177.5 high. The topic header adds a 10-point gap under its picture, and a 36-point
// title bar when there is a sub title, so at 375 it is 95 or 131 high.
TEST_F(ScreenWidth, BannerBottomAndTopicHeaderHeightsFollowTheScreen) {
    struct Case {
        double width;
        double banner;
        double bottom;
    };
    for (const Case& c : {Case{320, 150, 73}, Case{375, 177.5, 85}}) {
        SCOPED_TRACE(c.width);
        // Set the screen before building the cells, since their frames are checked straight after
        // construction with no layout pass between.
        use(c.width);
        EXPECT_DOUBLE_EQ(ZOPFBIBannerCell::RQCellHeight(), c.banner);
        EXPECT_DOUBLE_EQ(ZOPFBIBottomCell::RQCellHeight(), c.bottom);
        ZOPFBIBannerCell banner;
        EXPECT_EQ(banner.imageV().frame(), ui::Rect(10, 0, c.width - 20, c.banner));
        ZOPFBIBottomCell bottom;
        EXPECT_EQ(bottom.imageV().frame(), ui::Rect(0, 0, c.width, c.bottom));

        ZOPBanner titled;
        titled.sub_title = "一天从一只苹果开始";
        ZOPBanner plain;
        // A missing banner and one without a sub title have to give the same height, as neither
        // shows the title bar.
        EXPECT_DOUBLE_EQ(ZOPVuzTopicHeaderView::RQCellHeightWithModel(nullptr), c.bottom + 10);
        EXPECT_DOUBLE_EQ(ZOPVuzTopicHeaderView::RQCellHeightWithModel(&plain), c.bottom + 10);
        EXPECT_DOUBLE_EQ(ZOPVuzTopicHeaderView::RQCellHeightWithModel(&titled), c.bottom + 46);
    }
}

TEST(FlashSaleTopicHeader, ShowsTheTitleBarOnlyForASubTitle) {
    ZOPVuzTopicHeaderView header;
    const double h = ZOPFBIBottomCell::RQCellHeight();
    // Before any topic: the placeholder text in a hidden bar, the gap under the picture.
    EXPECT_EQ(header.titleLabel().text(), "文案");
    EXPECT_TRUE(header.titleBgView().isHidden());
    EXPECT_DOUBLE_EQ(top(header.spaceView()), h);

    auto topic = std::make_shared<ZOPBanner>();
    topic->sub_title = "清晨采摘";
    header.setTopic(topic);
    EXPECT_FALSE(header.titleBgView().isHidden());
    EXPECT_EQ(header.titleLabel().text(), "清晨采摘");
    // The spacer moves down by the height of the title bar, the same 36 points the height
    // calculation allows for.
    EXPECT_DOUBLE_EQ(top(header.spaceView()), h + 36);

    // Setting a topic without a sub title afterwards must fold the bar away again, as happens when
    // a header is reused for another topic.
    header.setTopic(std::make_shared<ZOPBanner>());
    EXPECT_TRUE(header.titleBgView().isHidden());
    EXPECT_DOUBLE_EQ(top(header.spaceView()), h);
}

TEST(FlashSaleGoodsCells, DisplayTypeChoosesCellSizeAndInsets) {
    const double w = ui::Screen::bounds().width();
    ZOPTeam team;
    team.title = "海南香蕉 2斤";
    struct Case {
        std::int64_t displayType;
        ui::Size size;
        ui::EdgeInsets insets;
    };
    // Type 1 is one deal per row at full width, with a height that depends on the deal. Type 2
    // puts two in a row: on a 375-point screen each tile is floor(345 / 2) = 172 wide, and the 30
    // points taken off cover the two side insets and the gap between. Other values, such as 0 and
    // 3, give an empty size and no insets.
    const std::vector<Case> cases = {
        {1, ui::Size(w, ZOPFBITeamCell::RQCellHeightWithModel(team)), ui::EdgeInsets()},
        {2, ui::Size(std::floor((w - 30) / 2), ZOPVuzStyleTeamCell::RQCellHeight()),
         ui::EdgeInsets(10, 10, 10, 10)},
        {0, ui::Size(0, 0), ui::EdgeInsets()},
        {3, ui::Size(0, 0), ui::EdgeInsets()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.displayType);
        EXPECT_EQ(ZOPFBIGoodsCells::itemSize(c.displayType, team), c.size);
        EXPECT_EQ(ZOPFBIGoodsCells::insets(c.displayType), c.insets);
    }
}

// Sections of goods laid out by display type, with a section of banners (full width, no inset).
class Sections : public ui::CollectionViewDataSource, public ui::CollectionViewDelegateFlowLayout {
  public:
    // Describes one section of the test layout. The left inset is used just for display type 2,
    // where it is applied on the right as well.
    struct Section {
        std::int64_t displayType;  // 0: banners
        std::int64_t items;
        double left;  // the left inset of a goods section
    };
    explicit Sections(std::vector<Section> sections) : sections_(std::move(sections)) {}
    std::int64_t numberOfSections(ui::CollectionView&) override {
        return static_cast<std::int64_t>(sections_.size());
    }
    std::int64_t numberOfItems(ui::CollectionView&, std::int64_t s) override { return sections_[s].items; }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& view,
                                                        const ui::IndexPath& path) override {
        // Relies on the test having registered a cell class under this name before the view lays
        // out.
        return view.dequeueReusableCell("cell", path);
    }
    std::optional<ui::Size> sizeForItem(ui::CollectionView&, ui::CollectionViewLayout&,
                                        const ui::IndexPath& path) override {
        const auto& s = sections_[path.section];
        // Banners need their own size here, because the goods helper returns an empty one for type
        // 0.
        if (s.displayType == 0)
            return ui::Size(ui::Screen::bounds().width(), ZOPFBIBannerCell::RQCellHeight());
        return ZOPFBIGoodsCells::itemSize(s.displayType, team_);
    }
    std::optional<ui::EdgeInsets> insetForSection(ui::CollectionView&, ui::CollectionViewLayout&,
                                                  std::int64_t section) override {
        const auto& s = sections_[section];
        // The side inset comes from the section so that a test can move tiles away from x 10, the
        // position the backdrop rule looks for.
        return s.displayType == 2 ? ui::EdgeInsets(10, s.left, 10, s.left) : ui::EdgeInsets();
    }

  private:
    std::vector<Section> sections_;
    // One untitled deal stands in for every goods item, which is enough because the test is about
    // positions and not about text.
    ZOPTeam team_;
};

// Four sections, of which one should get backdrops: three half-width tiles at inset 10, then two
// wide deals, two banners, and two half-width tiles at inset 20. The last section shows that the
// tile style alone is not enough and that the left edge must be at 10.
TEST(FlashSaleLayout, OnlyLeftTilesAtTenGetAWhiteBackdropBelowThemSpanningTheirRow) {
    const double w = ui::Screen::bounds().width();
    Sections sections({{2, 3, 10}, {1, 2, 0}, {0, 2, 0}, {2, 2, 20}});
    auto layout = std::make_shared<ZOPFBICollectionViewLayout>();
    layout->setSectionInset(ui::EdgeInsets(10, 10, 10, 10));
    // The view is as tall as the rectangle queried below, so sections further down are asked about
    // as well as the first.
    ui::CollectionView view(ui::Rect(0, 0, w, 4000), layout);
    view.registerCellClass<ui::CollectionViewCell>("cell");
    // The view is handed plain pointers. Since sections is declared before the view, it is
    // destroyed after it.
    view.setDataSource(&sections);
    view.setDelegate(&sections);
    view.layoutIfNeeded();
    // The test registers no decoration itself, so this shows that the layout has set up its own
    // backdrop view under that identifier.
    EXPECT_TRUE(layout->decorationFactory(RQIdentifier<ZOPFBICollectionSectionView>()) != nullptr);

    const auto all = layout->layoutAttributesForElementsInRect(ui::Rect(0, 0, w, 4000));
    std::vector<ui::CollectionViewLayoutAttributes> backdrops;
    for (const auto& a : all) {
        if (a.category == ui::CollectionViewLayoutAttributes::Category::DecorationView)
            backdrops.push_back(a);
    }
    // Section 0 has left tiles 0 and 2; the wide deal, banner and 20-inset sections have none.
    ASSERT_EQ(backdrops.size(), 2u);
    for (const auto& backdrop : backdrops) {
        EXPECT_EQ(backdrop.representedElementKind, RQIdentifier<ZOPFBICollectionSectionView>());
        EXPECT_EQ(backdrop.indexPath.section, 0);
        // A backdrop carries the index path of the left tile it belongs to, so that tile can be
        // looked up directly.
        const auto cell = layout->layoutAttributesForItem(backdrop.indexPath);
        ASSERT_TRUE(cell.has_value());
        EXPECT_DOUBLE_EQ(cell->frame.x(), 10);
        // It reaches across the full width, so it also lies behind the right-hand tile. It starts
        // 10 points above the tiles and, being 15 higher than a tile, ends 5 points below them.
        EXPECT_EQ(backdrop.frame,
                  ui::Rect(0, cell->frame.y() - 10, w, ZOPVuzStyleTeamCell::RQCellHeight() + 15));
        // One step lower than the tile, otherwise the white area could cover the goods.
        EXPECT_EQ(backdrop.zIndex, cell->zIndex - 1);
    }
    EXPECT_EQ(backdrops[0].indexPath.row, 0);
    EXPECT_EQ(backdrops[1].indexPath.row, 2);

    // On screen the backdrops are white and lie below the tiles.
    const auto shown = view.visibleDecorationViews();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0]->backgroundColor(), ui::Color::white());
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

class Names : public TableViewDataSource {
  public:
    std::vector<std::string> names{"a", "b", "c", "d", "e"};
    std::int64_t numberOfRows(TableView&, std::int64_t) override {
        return static_cast<std::int64_t>(names.size());
    }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& p) override {
        auto cell = table.dequeueReusableCell("name", p);
        cell->textLabel().setText(names[static_cast<std::size_t>(p.row)]);
        return cell;
    }
};

class TableRowAnimation : public ::testing::Test {
  protected:
    void SetUp() override {
        core::RunLoop::main().runUntilIdle(5);
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        table = std::make_shared<TableView>(Rect(0, 0, 375, 440));
        table->setDataSource(&names);
        window->addSubview(table);
        table->layoutIfNeeded();
    }
    void TearDown() override { core::RunLoop::main().advance(1.0); }
    Names names;
    std::shared_ptr<Window> window;
    std::shared_ptr<TableView> table;
};

TEST_F(TableRowAnimation, InsertedRowsFadeInWhileTheRowsBelowSlideDown) {
    auto d = table->cellForRow({0, 3});
    names.names.insert(names.names.begin() + 1, "new");
    table->insertRows({{0, 1}}, TableView::RowAnimation::Fade);
    auto inserted = table->cellForRow({0, 1});
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(inserted->textLabel().text(), "new");
    // The model is final at once; what shows gets there over the animation.
    EXPECT_EQ(d->frame().y(), 4 * 44);
    EXPECT_EQ(inserted->alpha(), 1.0);
    core::RunLoop::main().advance(TableView::kRowAnimationDuration / 2);
    const double shownY = d->layer().presentation().position.y - 22;
    EXPECT_GT(shownY, 3 * 44);
    EXPECT_LT(shownY, 4 * 44);
    const double shownAlpha = inserted->layer().presentation().opacity;
    EXPECT_GT(shownAlpha, 0.0);
    EXPECT_LT(shownAlpha, 1.0);
    core::RunLoop::main().advance(TableView::kRowAnimationDuration);
    EXPECT_EQ(d->layer().presentation().position.y, 4 * 44 + 22);
    EXPECT_EQ(inserted->layer().presentation().opacity, 1.0);
}

TEST_F(TableRowAnimation, DeletedRowsFadeOutBeforeTheirCellIsReused) {
    auto b = table->cellForRow({0, 1});
    names.names.erase(names.names.begin() + 1);
    table->deleteRows({{0, 1}}, TableView::RowAnimation::Fade);
    EXPECT_EQ(table->cellForRow({0, 1})->textLabel().text(), "c");
    EXPECT_EQ(table->indexPathForCell(*b), std::nullopt);
    // Still on screen, fading, and not handed out meanwhile.
    EXPECT_EQ(b->superview(), table.get());
    EXPECT_NE(table->dequeueReusableCell("name"), b);
    core::RunLoop::main().advance(TableView::kRowAnimationDuration + 0.05);
    EXPECT_EQ(b->superview(), nullptr);
    EXPECT_EQ(b->alpha(), 1.0);  // ready for its next row
    EXPECT_EQ(table->dequeueReusableCell("name"), b);
}

TEST_F(TableRowAnimation, WithoutAnimationEverythingIsInPlaceAtOnce) {
    auto b = table->cellForRow({0, 1});
    auto c = table->cellForRow({0, 2});
    names.names.erase(names.names.begin() + 1);
    table->deleteRows({{0, 1}}, TableView::RowAnimation::None);
    EXPECT_EQ(b->superview(), nullptr);
    EXPECT_EQ(c->layer().presentation().position.y, 44 + 22);
}

TEST_F(TableRowAnimation, TheImageViewPushesTheLabelsRight) {
    auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Value1, "x");
    cell->setFrame(Rect(0, 0, 320, 44));
    cell->textLabel().setText("头像");
    cell->detailTextLabel()->setText("已设置");
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->textLabel().frame().x(), 15);
    cell->imageView().setImage(Image::solid(Color::rgb255(255, 205, 0), {30, 30}));
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->imageView().frame(), Rect(15, 7, 30, 30));
    EXPECT_EQ(cell->textLabel().frame().x(), 60);
    EXPECT_EQ(cell->detailTextLabel()->frame().maxX(), 305);
    // A picture taller than the row is scaled down to the row's height.
    cell->imageView().setImage(Image::solid(Color::gray(), {60, 80}));
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->imageView().frame(), Rect(15, 0, 33, 44));
    EXPECT_TRUE(host::Screenshot::writeShot(*cell, "ui_table_cell_image"));
}

}  // namespace
}  // namespace ui

// A row of a list read whole while only part of it shows (a tap at the middle of that part selects the row),
// that reads its texts and its button one by one once it shows whole (the middle of the row is then the
// button): Tab (Shift+Tab) to it scrolls it into sight and goes on to the first (last) stop it holds, never
// past the row.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/host/keys/KeyFocus.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/text/Label.h"
#include "tests/platform/host/support/KeyWindowTest.h"

namespace {

using qvtest::kShift;

constexpr double kRowHeight = 120;

// Four rows of a title at the top, a button as wide as the row 60 high from `buttonTop` down, a note under
// it: the row's middle lies on the button, which lies under it where it lies higher (read before the row).
class TitledRows : public ui::TableViewDataSource {
  public:
    explicit TitledRows(double buttonTop) : buttonTop_(buttonTop) {}
    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override { return 4; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override {
        auto cell = table.dequeueReusableCell("titled");
        if (!cell) {
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Default, "titled");
            auto title = std::make_shared<ui::Label>(ui::Rect(10, 0, 300, buttonTop_));
            auto button = std::make_shared<ui::Button>(ui::Rect(0, buttonTop_, 375, 60));
            button->addAction(ui::TouchUpInside, [](ui::Control&) {});
            const double noteTop = buttonTop_ + 60;
            auto note = std::make_shared<ui::Label>(ui::Rect(10, noteTop, 300, kRowHeight - noteTop));
            for (const std::shared_ptr<ui::View>& view :
                 {std::shared_ptr<ui::View>(title), std::shared_ptr<ui::View>(button),
                  std::shared_ptr<ui::View>(note)})
                cell->contentView().addSubview(view);
        }
        const std::string row = std::to_string(path.row);
        const auto& views = cell->contentView().subviews();
        static_cast<ui::Label&>(*views[0]).setText("title " + row);
        static_cast<ui::Button&>(*views[1]).setTitle("goods " + row);
        static_cast<ui::Label&>(*views[2]).setText("note " + row);
        return cell;
    }

  private:
    double buttonTop_;
};

std::string focusedText() {
    const ui::View* view = host::KeyFocus::focused();
    if (const auto* label = dynamic_cast<const ui::Label*>(view)) return label->text();
    if (const auto* button = dynamic_cast<const ui::Button*>(view)) return button->currentTitle();
    return view == nullptr ? "(none)" : "(other)";
}

struct ComingWholeCase {
    const char* what;
    double buttonTop;
    // Where the list rests, and the stop the key leaves.
    double offset;
    int fromRow;
    bool fromTitle;
    qvtest::Key key;
    const char* reached;
};

class RowComingWholeTest : public qvtest::KeyWindowTest {};

TEST_F(RowComingWholeTest, TheKeysGoOnIntoARowThatReadsWhatItHoldsOnceItShowsWhole) {
    const ComingWholeCase cases[] = {
        // Row 2 shows the top of its title alone at the list's foot, row 0 its note alone at the list's top:
        // each is read whole there, and read before (after) its button.
        {"Tab to the title of the row at the list's foot", 40, 0, 1, false, {Qt::Key_Tab}, "title 2"},
        {"Shift+Tab to the note of the row at the list's top",
         20,
         100,
         1,
         true,
         {Qt::Key_Backtab, kShift},
         "note 0"},
    };
    int pressed = 0;
    addButton({10, 20, 200, 40}, "header", &pressed);
    for (const ComingWholeCase& c : cases) {
        SCOPED_TRACE(c.what);
        TitledRows rows(c.buttonTop);
        auto table = add<ui::TableView>({0, 70, 375, 300});
        table->setRowHeight(kRowHeight);
        table->setDataSource(&rows);
        table->reloadData();
        table->setContentOffset({0, c.offset});
        window->layoutIfNeeded();
        const auto& views = table->cellForRow(ui::IndexPath(0, c.fromRow))->contentView().subviews();
        ASSERT_TRUE(host::KeyFocus::reach(*views[c.fromTitle ? 0 : 2]));
        ASSERT_DOUBLE_EQ(table->contentOffset().y, c.offset) << "the stop left shows where the list rests";
        press(c.key);
        EXPECT_EQ(focusedText(), c.reached);
        table->removeFromSuperview();
    }
}

}  // namespace

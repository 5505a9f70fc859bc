#include "app/Foundation/ZOPTwoLabelCell.h"

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kSideMargin = 10.0;
constexpr double kLeftLabelWidth = 150.0;

}  // namespace

ZOPTwoLabelCell::ZOPTwoLabelCell(Style style, std::string reuseIdentifier)
    : ZOPTwoLabelCell(style, std::move(reuseIdentifier), RQCellHeight()) {}

ZOPTwoLabelCell::ZOPTwoLabelCell(Style style, std::string reuseIdentifier, double rowHeight)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    leftLabel_ = rq_labelWithFrame(ui::Rect(kSideMargin, 0, kLeftLabelWidth, rowHeight), theme::font(14),
                                   theme::darkText());
    contentView().addSubview(leftLabel_);
    const double rightX = right(*leftLabel_);
    rightLabel_ =
        rq_labelWithFrame(ui::Rect(rightX, 0, ui::Screen::bounds().width() - kSideMargin - rightX, rowHeight),
                          theme::font(14), theme::greyText(), 2);
    contentView().addSubview(rightLabel_);
    // A title and its value are one fact: the row reads both, and the keyboard stops at it in its turn
    // whether a tap acts on it or not.
    ui::setAccessibilityTraits(*this, ui::AccessibilityTraitSummaryElement);
}

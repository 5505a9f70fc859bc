/*
 * Fills a section header whose title is either text or a downloaded picture. Both views share the
 * same left edge and setData shows one of them, sizes it, and then places the subtitle 10 points
 * after it. Fonts are set in the constructor because setData measures the texts with them.
 */
#include "app/Home/ZOPHomeNineNineSectionView.h"

#include "app/Foundation/Categories/UIColor+HexString.h"
#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPPrefectrue.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kPictureDefaultWidth = 80.0;

// The width of a one-line text in the font; 0 for an empty text.
double textWidth(const std::string& text, const ui::Font& font) {
    if (text.empty()) return 0;
    ui::TextAttributes attributes;
    attributes.font = font;
    // The very large width limit keeps a long text from wrapping, so the result is its full width.
    return ui::AttributedString(text, attributes).boundingSize(1e6, 1).width;
}

}  // namespace

ZOPHomeNineNineSectionView::ZOPHomeNineNineSectionView() {
    const double width = ui::Screen::bounds().width();
    const double height = RQCellHeight();
    imageView_ = std::make_shared<ui::ImageView>(ui::Rect(left(titleL()), 0, 100, height));
    addSubview(imageView_);
    // Leaves 10 points before the subtitle and 10 at the screen's right edge; setData later
    // replaces the left edge and the width.
    subTitleL_ = rq_labelWithFrame(ui::Rect(right(titleL()) + 10, 0, width - right(titleL()) - 20, height),
                                   theme::font(14), theme::greyText());
    addSubview(subTitleL_);
    titleL().setFont(theme::boldFont(16));
    titleL().setTextColor(theme::red());
    line().setHidden(true);
}

void ZOPHomeNineNineSectionView::setData(const std::any& data) {
    ZOPHomeSectionView::setData(data);
    const auto* block = std::any_cast<std::shared_ptr<ZOPPrefectrue>>(&data);
    // Data of another type or a null block stops here, leaving this class's views as they were.
    if (block == nullptr || !*block) return;
    const ZOPPrefectrue& prefectrue = **block;
    // The prefix also matches "https". Each branch sets both hidden flags, so a header filled
    // again can change from picture to text and back.
    if (prefectrue.title.starts_with("http")) {
        titleL().setHidden(true);
        imageView_->setHidden(false);
        setWidth(*imageView_, imageWidthWithUrl(prefectrue.title, RQCellHeight(), kPictureDefaultWidth));
        rq_setImageWithURL(*imageView_, prefectrue.title);
        setLeft(*subTitleL_, right(*imageView_) + 10);
    } else {
        titleL().setHidden(false);
        imageView_->setHidden(true);
        titleL().setText(prefectrue.title);
        setWidth(titleL(), textWidth(prefectrue.title, titleL().font()));
        // Must follow the width change, because the subtitle starts from the title's new right
        // edge: a title ending at 95 puts it at 105.
        setLeft(*subTitleL_, right(titleL()) + 10);
    }
    subTitleL_->setText(prefectrue.subTitle);
    setWidth(*subTitleL_, textWidth(prefectrue.subTitle, subTitleL_->font()));
    flagV().setBackgroundColor(prefectrue.color.empty() ? theme::red()
                                                        : colorWithHexString(prefectrue.color));
}

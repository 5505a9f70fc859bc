/*
 * Builds the fixed parts of a section header once, in the constructor, all placed from the screen
 * width and the 40-point row height. No title text is set here and the flag starts red, so a
 * derived kind has to supply both for its own section.
 */
#include "app/Shared/ZOPHomeSectionView.h"

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

ZOPHomeSectionView::ZOPHomeSectionView() {
    const double width = ui::Screen::bounds().width();
    const double height = RQCellHeight();
    setFrame(ui::Rect(0, 0, width, height));
    setBackgroundColor(ui::Color::white());
    // The flag keeps 3 points free above and below: at a height of 40 it runs from 3 to 37.
    flagV_ = std::make_shared<ui::View>(ui::Rect(0, 3, 6, height - 6));
    flagV_->setBackgroundColor(theme::red());
    addSubview(flagV_);
    titleL_ =
        rq_labelWithFrame(ui::Rect(right(*flagV_) + 6, 0, 100, height), theme::font(16), theme::darkText());
    ui::setAccessibilityTraits(*titleL_, ui::AccessibilityTraitHeader);
    addSubview(titleL_);
    addSubview(lineWithWidth(width, theme::hairline()));
    line_ = lineWithWidth(width, theme::hairline());
    // The rounding setter puts the hairline's top at 40: just below the header, which does not clip.
    setBottom(*line_, height);
    addSubview(line_);
}

#include "app/Orders/ZOPOrderStepsCell.h"

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/views/Accessibility.h"

ZOPOrderStepsCell::ZOPOrderStepsCell(Style style, std::string reuseIdentifier,
                                     const std::vector<std::string>& titles)
    : ZOPOrderDetailBaseCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    // The row sums up where the order stands: the keyboard stops at it and it is read in its turn, its
    // titles with it rather than each on its own.
    ui::setAccessibilityTrait(*this, ui::AccessibilityTraitSummaryElement, true);
    setBackgroundColor(theme::background());
    contentView().setBackgroundColor(theme::background());
    for (std::size_t step = 1; step <= titles.size(); ++step) {
        auto image = std::make_shared<ui::ImageView>(
            ui::Image::named(step == 1 ? reachedImageName(step) : unreachedImageName(step)));
        contentView().addSubview(image);
        stepImages_.push_back(image);
        auto title = rq_labelWithFrame(ui::Rect(), theme::font(12), theme::greyText(), 1);
        title->setText(titles[step - 1]);
        contentView().addSubview(title);
        stepLabels_.push_back(title);
        if (step < titles.size()) {
            auto line = std::make_shared<ui::View>(ui::Rect(0, 0, 0, 1));
            line->setBackgroundColor(theme::stepLine());
            contentView().addSubview(line);
            lines_.push_back(line);
        }
    }
}

std::string ZOPOrderStepsCell::reachedImageName(std::size_t step) {
    return "order_step_" + std::to_string(step) + "_1";
}

std::string ZOPOrderStepsCell::unreachedImageName(std::size_t step) {
    return "order_step_" + std::to_string(step) + "_2";
}

void ZOPOrderStepsCell::placeTitles() {
    const double width = stepImages_.front()->frame().width() + 30;
    for (std::size_t i = 0; i < stepImages_.size(); ++i) {
        const auto& image = *stepImages_[i];
        auto& title = *stepLabels_[i];
        title.setFrame(ui::Rect(0, bottom(image) + 10, width, 14));
        setCenterX(title, centerX(image));
    }
}

void ZOPOrderStepsCell::showInitialLook() {
    showReached(0);
    stepImages_.front()->setImage(ui::Image::named(reachedImageName(1)));
}

void ZOPOrderStepsCell::showReached(std::size_t reached) {
    for (std::size_t i = 0; i < stepImages_.size(); ++i) {
        const std::size_t step = i + 1;
        const bool on = step <= reached;
        stepImages_[i]->setImage(ui::Image::named(on ? reachedImageName(step) : unreachedImageName(step)));
        stepLabels_[i]->setTextColor(on ? theme::barYellow() : theme::greyText());
        // The last step reached is where the order stands: read as the chosen one of the steps.
        ui::setAccessibilityTrait(*stepLabels_[i], ui::AccessibilityTraitSelected, step == reached);
        // A line is lit when the steps on both of its ends are reached.
        if (i < lines_.size()) {
            lines_[i]->setBackgroundColor(step + 1 <= reached ? theme::barYellow() : theme::stepLine());
        }
    }
    ui::setAccessibilityLabel(*this, reading(reached));
}

std::string ZOPOrderStepsCell::reading(std::size_t reached) const {
    std::string text = kProgressTitle;
    for (std::size_t step = 1; step <= stepLabels_.size(); ++step) {
        text += ' ';
        if (step == reached + 1) text += kNotReached;
        text += stepLabels_[step - 1]->text();
        if (step == reached) text += kCurrentStep;
    }
    return text;
}

void ZOPOrderStepsCell::setOrder(const std::shared_ptr<ZOPOrder>& order) {
    ZOPOrderDetailBaseCell::setOrder(order);
    // A reused row given a state without a look of its own must not keep the previous order's look.
    const auto reached = reachedSteps(*order);
    if (reached) {
        showReached(*reached);
    } else {
        showInitialLook();
    }
}

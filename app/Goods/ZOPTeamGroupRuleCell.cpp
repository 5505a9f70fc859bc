/*
 * Builds the complete row once, in the constructor, from the screen's width: a tappable header on
 * top and the strip of three steps beneath it. Nothing here reads a model, so a reused cell needs
 * no update. A touch on the header leads to the static teamGroup, which counts the event and opens
 * the rules page without using the cell.
 */
#include "app/Goods/ZOPTeamGroupRuleCell.h"

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Goods/ZOPGroupBuyTexts.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "app/Shared/ZOPWebPageURL.h"
#include "platform/services/Analytics.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"

namespace {

struct Step {
    const char* image;
    const char* title;
};

// createSteps reads exactly these three entries by index and gives each its own frame, so a
// further entry would need a frame and a connector there.
constexpr Step kSteps[] = {
    {"group_1", "开团或者参团"}, {"group_2", "邀请邻居/好友参团"}, {"group_3", "拼团成功"}};
constexpr double kConnectorTop = 20;
// A connector leaves this much room around each step's centre.
constexpr double kConnectorGap = 24;

}  // namespace

ZOPTeamGroupRuleCell::ZOPTeamGroupRuleCell(Style style, const std::string& reuseIdentifier)
    : ZOPBaseTableViewCell(style, reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    const double w = ui::Screen::bounds().width();
    createHeader(w);
    createSteps(w);
}

void ZOPTeamGroupRuleCell::createHeader(double w) {
    headerButton_ = std::make_shared<ui::Button>(ui::Rect(0, 0, w, kHeaderHeight));
    headerButton_->setBackgroundColor(ui::Color::white());
    // teamGroup is static and the handler captures nothing, so it does not depend on the cell's
    // lifetime.
    headerButton_->addAction(ui::TouchUpInside, [](ui::Control&) { teamGroup(); });
    contentView().addSubview(headerButton_);

    headerButton_->addSubview(lineWithWidth(w, theme::hairline()));

    auto title = rq_labelWithFrame(ui::Rect(10, 0, 100, kHeaderHeight), theme::font(14), theme::darkText());
    title->setText(kGroupRulesTitle);
    headerButton_->addSubview(title);

    // The arrow is placed before the detail text because the text's right edge is measured from
    // the arrow's left edge.
    auto arrow = std::make_shared<ui::ImageView>(ui::Image::named("icon_right_more"));
    setRight(*arrow, w - 10);
    setCenterY(*arrow, kHeaderHeight / 2);
    headerButton_->addSubview(arrow);

    auto detail = rq_labelWithFrame(ui::Rect(0, 0, 80, kHeaderHeight), theme::font(14), theme::darkText(), 2);
    detail->setText(kGroupRulesDetail);
    setRight(*detail, left(*arrow) - 5);
    headerButton_->addSubview(detail);
}

void ZOPTeamGroupRuleCell::createSteps(double w) {
    stepsView_ = std::make_shared<ui::View>(ui::Rect(0, kHeaderHeight, w, kStepsHeight));
    contentView().addSubview(stepsView_);
    stepsView_->addSubview(lineWithWidth(w, theme::hairline()));

    // The first and third steps mirror each other: both are 65 wide and 10 from their edge, so
    // their centres lie 42.5 from the left and right edges.
    auto first = createViewWithFrame(ui::Rect(10, 0, 65, kStepsHeight), ui::Image::named(kSteps[0].image),
                                     kSteps[0].title);
    auto second = createViewWithFrame(ui::Rect(0, 0, 90, kStepsHeight), ui::Image::named(kSteps[1].image),
                                      kSteps[1].title);
    setCenterX(*second, w / 2);
    auto third = createViewWithFrame(ui::Rect(w - 75, 0, 65, kStepsHeight), ui::Image::named(kSteps[2].image),
                                     kSteps[2].title);
    for (const auto& step : {first, second, third}) stepsView_->addSubview(step);

    // One length serves both connectors because the outer steps are symmetric about the middle
    // one. On a 320 wide screen the centres are 42.5, 160 and 277.5, so the length is 160 - 42.5 -
    // 48 = 69.5 and the lines run from 66.5 to 136 and from 184 to 253.5.
    const double connector = centerX(*second) - centerX(*first) - 2 * kConnectorGap;
    for (const auto& from : {first, second}) {
        auto line = lineWithWidth(connector, theme::hairline());
        setLeft(*line, centerX(*from) + kConnectorGap);
        setTop(*line, kConnectorTop);
        stepsView_->addSubview(line);
    }
    auto bottomLine = lineWithWidth(w, theme::hairline());
    setBottom(*bottomLine, bottom(*first));
    stepsView_->addSubview(bottomLine);
}

std::shared_ptr<ui::View> ZOPTeamGroupRuleCell::createViewWithFrame(const ui::Rect& frame,
                                                                    const ui::Image& image,
                                                                    const std::string& title) {
    auto step = std::make_shared<ui::View>(frame);
    step->setBackgroundColor(ui::Color::clear());
    auto picture = std::make_shared<ui::ImageView>(image);
    // Positions inside a step are relative to the step itself, so only the frame's width counts
    // here, not its x.
    setLeft(*picture, (frame.width() - width(*picture)) / 2);
    setTop(*picture, 5);
    step->addSubview(picture);
    // The title hangs from the picture's bottom edge, so the picture must have its final top
    // before this line.
    auto label = rq_labelWithFrame(ui::Rect(0, bottom(*picture) + 5, frame.width(), 14), theme::font(10),
                                   theme::greyText(), 1);
    label->setText(title);
    step->addSubview(label);
    return step;
}

void ZOPTeamGroupRuleCell::teamGroup() {
    auto& analytics = services::Analytics::shared();
    analytics.event(kEventNeighborCouponRule);
    // The configured path wins and an empty one falls back to the default. If no URL can be made
    // from the path, nothing opens, though the touch has already been counted.
    std::string path = analytics.configParams(kGroupRuleParameter);
    if (path.empty()) path = kGroupRuleDefaultPath;
    if (const auto url = ZOPWebPageURL(path)) ZOPUrlHandle::sharedInstance().handelUrl(*url);
}

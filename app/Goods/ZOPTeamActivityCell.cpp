/*
 * Turns an item's activity, new-user offer and purchase limits into stacked lines of equal height.
 * The same three checks decide the row's height and which lines show() builds, so the two agree as
 * long as both keep using them. show() rebuilds the lines from nothing each time, and a tap on the
 * activity line goes through tapAction() to the delegate with the stored item.
 */
#include "app/Goods/ZOPTeamActivityCell.h"

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPTeam.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"

namespace {

const ui::Color kBand = theme::bandGrey();
const ui::Color kLimitMark = theme::limitMark();
constexpr double kMiddle = ZOPTeamActivityCell::kLineHeight / 2;

// An operation whose two amounts are both zero counts as no activity, even if it has a page to
// open.
bool hasActivity(const ZOPTeam& team) {
    return team.operation && (team.operation->total_amount != 0 || team.operation->day_amount != 0);
}

bool hasLimits(const ZOPTeam& team) {
    return team.tag != 0 || team.taggroup != 0 || team.taguser != 0;
}

}  // namespace

std::string ZOPTeamActivityCell::activityText(const ZOPTeam& team) {
    if (!hasActivity(team)) return "";
    const auto& operation = *team.operation;
    std::string text = "同场活动商品";
    if (operation.day_amount != 0)
        text += "每人每天选购" + std::to_string(operation.day_amount) + texts::portions;
    if (operation.total_amount != 0) {
        // The comma is needed only when the daily part stands before the total. With a daily
        // amount of 2 and a total of 5 both parts appear; with the total alone, its part follows
        // the opening words directly.
        if (operation.day_amount != 0) text += ",";
        text += "共可购" + std::to_string(operation.total_amount) + texts::portions;
    }
    return text;
}

bool ZOPTeamActivityCell::showsNewUser(const ZOPTeam& team) {
    return team.new_user_only == 1;
}

std::string ZOPTeamActivityCell::limitText(const ZOPTeam& team) {
    if (!hasLimits(team)) return "";
    std::string text;
    // The group limit wins over the item's own daily limit when both are set. Its text always says
    // one portion, whatever value taggroup has.
    if (team.taggroup != 0) {
        text = "同组商品每人每天限购1份";
    } else if (team.tag != 0) {
        text = "本商品每人每天限购" + std::to_string(team.tag) + texts::portions;
    }
    if (team.taguser != 0) {
        // The opening depends on whether a daily limit was written first: with only taguser at 5
        // the text starts with "本商品共可购5", after a daily limit it goes on with ",共可购5".
        text += (text.empty() ? "本商品共可购" : ",共可购") + std::to_string(team.taguser) + texts::portions;
    }
    return text;
}

double ZOPTeamActivityCell::RQCellHeightWithModel(const std::any& model) {
    // The pointer form of any_cast gives null instead of throwing when the model holds another
    // type; the height is then that of the empty item.
    const auto* team = std::any_cast<std::shared_ptr<ZOPTeam>>(&model);
    const ZOPTeam& item = itemOf(team ? *team : nullptr);
    // An item with an activity and a limit but no new-user offer has two lines, so 70 points.
    const int lines = (hasActivity(item) ? 1 : 0) + (showsNewUser(item) ? 1 : 0) + (hasLimits(item) ? 1 : 0);
    return lines * kLineHeight;
}

ZOPTeamActivityCell::ZOPTeamActivityCell(Style style, const std::string& reuseIdentifier)
    : ZOPTypedCell(style, reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
}

std::shared_ptr<ui::View> ZOPTeamActivityCell::createViewWithOriginY(double originY, const std::string& mark,
                                                                     const ui::Color& markColor,
                                                                     const std::string& detail,
                                                                     bool isClick) {
    const double w = ui::Screen::bounds().width();
    auto line = std::make_shared<ui::View>(ui::Rect(0, originY, w, kLineHeight));
    line->setBackgroundColor(kBand);

    auto markLabel = rq_labelWithFrame(ui::Rect(10, 0, 30, 16), theme::font(12), ui::Color::white(), 1);
    markLabel->setText(mark);
    markLabel->setBackgroundColor(markColor);
    markLabel->setClipsToBounds(true);
    markLabel->layer().setCornerRadius(2);
    setCenterY(*markLabel, kMiddle);
    line->addSubview(markLabel);

    // The text may run to the screen's edge unless an arrow is there, in which case it stops at
    // the arrow's left side. It starts at 50, ten points after the mark that ends at 40.
    double detailEnd = w;
    if (isClick) {
        auto arrow = std::make_shared<ui::ImageView>(ui::Image::named("icon_right_more"));
        setRight(*arrow, w - 7);
        setCenterY(*arrow, kMiddle);
        line->addSubview(arrow);
        detailEnd = left(*arrow);
        line->addGestureRecognizer(
            std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& tap) {
                if (tap.state() == ui::GestureState::Ended) tapAction();
            }));
    }
    auto detailLabel = rq_labelWithFrame(
        ui::Rect(right(*markLabel) + 10, 0, detailEnd - right(*markLabel) - 10, kLineHeight), theme::font(12),
        theme::greyText());
    detailLabel->setText(detail);
    line->addSubview(detailLabel);

    auto hairline = lineWithWidth(w, theme::hairline());
    setNoneCeilfBottom(*hairline, height(*detailLabel));
    line->addSubview(hairline);
    return line;
}

void ZOPTeamActivityCell::tapAction() {
    if (auto delegate = this->delegate()) delegate->teamOperation(team_);
}

void ZOPTeamActivityCell::show(const std::shared_ptr<ZOPTeam>& team) {
    team_ = team;
    const ZOPTeam& item = itemOf(team);
    // Lines are appended below, so those of the item shown before must go first or they would pile
    // up.
    removeAllSubviews(contentView());
    double y = 0;
    if (hasActivity(item)) {
        // hasActivity() has already made sure that operation is not null. Only a line with a page
        // address becomes tappable.
        const bool click = !item.operation->activity_url.empty();
        contentView().addSubview(createViewWithOriginY(y, "直降", theme::red(), activityText(item), click));
        y += kLineHeight;
    }
    if (showsNewUser(item)) {
        contentView().addSubview(
            createViewWithOriginY(y, "新", theme::priceOrange(), "新用户专享优惠", false));
        // The offset grows only for lines that are shown, which leaves no gaps: without an
        // activity this line stands at 0 and the limits at 35.
        y += kLineHeight;
    }
    if (hasLimits(item))
        contentView().addSubview(createViewWithOriginY(y, "限购", kLimitMark, limitText(item), false));
}

/*
 * Draws a shop as a white card: a head with title and address, team tiles stacked below it, and a
 * button for the remaining teams when the list is shortened. setPartner() returns the old tiles to
 * a pool, takes tiles from it for the new shop, and sets the card's height from where they end.
 * RQCellHeightWithModel() works out the row's height from the model alone, so a change to the
 * layout has to be made in both. Taps on a tile or the button are passed to the delegate.
 */
#include "app/Home/ZOPPartnerCell.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/views/Screen.h"

namespace {

double screenWidth() {
    return ui::Screen::bounds().width();
}

// A true isFold() leads to the full list, not the short one. The row height and the layout both
// use this test, which keeps them in agreement.
bool showsAll(const ZOPPartner& partner) {
    return partner.teams.size() < ZOPPartnerCell::kFoldFrom || partner.isFold();
}

std::shared_ptr<ui::View> hairline(double width) {
    return lineWithWidth(width, theme::hairline());
}

}  // namespace

ZOPPartnerCell::ZOPPartnerCell(Style style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    const double w = screenWidth();
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView().setBackgroundColor(ui::Color::clear());
    // 120 is only a starting height; setPartner() sets the real one.
    content_ = std::make_shared<ui::View>(ui::Rect(0, kGap, w, 120));
    content_->setBackgroundColor(ui::Color::white());
    contentView().addSubview(content_);
    partnerHead_ = std::make_shared<ui::View>(ui::Rect(0, 0, w, kHeadHeight));
    content_->addSubview(partnerHead_);
    partnerHead_->addSubview(hairline(w));
    auto under = hairline(w);
    setBottom(*under, kHeadHeight);
    partnerHead_->addSubview(under);
    partnerTitle_ = std::make_shared<ui::Label>(ui::Rect(10, 0, w / 2 - 10, kHeadHeight));
    partnerTitle_->setFont(theme::font(13));
    partnerTitle_->setTextColor(theme::darkText());
    partnerHead_->addSubview(partnerTitle_);
    partnerAddress_ = std::make_shared<ui::Label>(ui::Rect(w / 2 - 60, 0, w / 2 + 50, kHeadHeight));
    partnerAddress_->setFont(theme::font(12));
    partnerAddress_->setTextColor(theme::greyText());
    partnerAddress_->setTextAlignment(ui::TextAlignment::Right);
    // The distance is appended to the address, so the text is cut in the middle to keep its end
    // visible.
    partnerAddress_->setLineBreakMode(ui::LineBreakMode::TruncateMiddle);
    partnerHead_->addSubview(partnerAddress_);
}

double ZOPPartnerCell::RQCellHeightWithModel(const ZOPPartner& partner) {
    const double tile = ZOPTeamView::RQCellHeight();
    if (showsAll(partner)) return kGap + kHeadHeight + tile * static_cast<double>(partner.teams.size());
    // The 2 must match the number of tiles that setPartner() lays out for a shortened list.
    return kGap + kHeadHeight + 2 * tile + kMoreHeight;
}

ui::Button& ZOPPartnerCell::moreButton() {
    // Made on first use, so a cell that has only shown full lists has no button.
    if (!moreButton_) {
        const double w = screenWidth();
        moreButton_ = std::make_shared<ui::Button>(ui::Rect(0, 0, w, kMoreHeight));
        moreButton_->setBackgroundColor(ui::Color::white());
        moreButton_->titleLabel().setFont(theme::font(12));
        moreButton_->setTitleColor(theme::greyText());
        moreButton_->setImage(ui::Image::named(kMoreImage));
        moreButton_->setTitle(std::string(texts::seeAll));
        auto line = hairline(w);
        setBottom(*line, kMoreHeight);
        moreButton_->addSubview(line);
        moreButton_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { moreButtonTap(); });
        moreButton_->setHidden(true);  // shown by a folded shop
        content_->addSubview(moreButton_);
    }
    return *moreButton_;
}

void ZOPPartnerCell::setPartner(const std::shared_ptr<ZOPPartner>& partner) {
    partner_ = partner;
    // Done before the new tiles are laid out, so that they can be taken from these.
    for (const auto& shown : teamViews_) saveReusableTeamView(shown);
    teamViews_.clear();
    if (!partner) return;
    const double w = screenWidth();
    partnerTitle_->setText(partner->title);
    setHeight(*partnerTitle_, kHeadHeight);
    setLeft(*partnerAddress_, right(*partnerTitle_));
    // On a 375-point screen the title ends at 10 + 177.5 = 187.5, so the address is 375 - 187.5 -
    // 10 = 177.5 wide and keeps a 10-point right margin.
    setWidth(*partnerAddress_, w - right(*partnerTitle_) - 10);
    partnerAddress_->setText(partner->address + ZOPResidentState::distance2(*partner));

    double y = kHeadHeight;
    const bool all = showsAll(*partner);
    // The short list reads teams 0 and 1 unchecked, so kFoldFrom must be at least 2.
    const std::size_t shown = all ? partner->teams.size() : 2;
    // Each call moves y down by one tile, so afterwards it is the bottom of the last one.
    for (std::size_t i = 0; i < shown; ++i) reusableTeamView(partner->teams[i], y);
    if (all) {
        // Tests the pointer, because calling moreButton() would create a button just to hide it.
        if (moreButton_) moreButton_->setHidden(true);
        setHeight(*content_, y);
        return;
    }
    auto& more = moreButton();
    more.setHidden(false);
    // Counts the teams left out: 5 for a shop with 7.
    const std::string title = stringWithCount(kMoreFormat, static_cast<long long>(partner->teams.size() - 2));
    more.setTitle(title);
    more.setTitleEdgeInsets(ui::EdgeInsets(0, -20, 0, 20));
    const double titleWidth = title.empty() ? 0 : more.titleLabel().font().sizeOfText(title).width;
    // Moves the image right by the title's width, so it follows the text: a 60-point title gives
    // insets of 60 on the left and -60 on the right.
    more.setImageEdgeInsets(ui::EdgeInsets(0, titleWidth, 0, -titleWidth));
    setTop(more, y);
    setHeight(*content_, bottom(more));
}

std::shared_ptr<ZOPTeamView> ZOPPartnerCell::reusableTeamView(const std::shared_ptr<ZOPTeam>& team,
                                                              double& originY) {
    std::shared_ptr<ZOPTeamView> tile;
    // A pooled tile already has its recogniser. Adding one only to new tiles keeps a tap from
    // being reported twice.
    if (!resuseTeamViews_.empty()) {
        tile = resuseTeamViews_.front();
        resuseTeamViews_.erase(resuseTeamViews_.begin());
    } else {
        tile = std::make_shared<ZOPTeamView>(ui::Rect(0, 0, screenWidth(), ZOPTeamView::RQCellHeight()));
        // A raw pointer, since a shared one held by the tile's own recogniser would keep the tile
        // alive for good.
        ZOPTeamView* raw = tile.get();
        // The recogniser lives in the tile, which lives in this row's pool or card.
        tile->addGestureRecognizer(
            std::make_shared<ui::TapGestureRecognizer>([this, raw](ui::GestureRecognizer& tap) {
                if (tap.state() == ui::GestureState::Ended) teamViewTap(*raw);
            }));
    }
    setTop(*tile, originY);
    originY += ZOPTeamView::RQCellHeight();
    tile->setTeam(team);
    content_->addSubview(tile);
    teamViews_.push_back(tile);
    return tile;
}

void ZOPPartnerCell::saveReusableTeamView(const std::shared_ptr<ZOPTeamView>& view) {
    // Taken off the card first; the pool's reference then keeps the tile alive.
    view->removeFromSuperview();
    resuseTeamViews_.push_back(view);
}

void ZOPPartnerCell::moreButtonTap() {
    // The cell does not change the fold state itself; that is left to the delegate.
    if (delegate_) delegate_->partnerCellMoreTeamButtonTap(*this);
}

void ZOPPartnerCell::teamViewTap(const ZOPTeamView& view) {
    // The team is read from the tile at the time of the tap, so a reused tile reports the one it
    // shows now.
    if (delegate_) delegate_->partnerCellTeamViewTap(view.team());
}

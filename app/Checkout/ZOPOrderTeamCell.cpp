/*
 * Stacks the lines of one shop's cart entry, then the refused items, then an optional note, inside
 * a single table cell. The setters only store data and request a layout; layoutSubviews rebuilds
 * the rows from that data. RQCellHeightWithModel works out the height without a cell, so it must
 * be given the same entry, refusals and toHome value as the cell. A quantity going to zero is held
 * back by allowsChange until the person confirms.
 */
#include "app/Checkout/ZOPOrderTeamCell.h"

#include "app/Checkout/ZOPOrderTeamCellDelegate.h"
#include "app/Checkout/ZOPShopCarTeamView.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Manager/ZOPShopCarTeam.h"
#include "app/Shared/ZOPShopCarOrderTeamView.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Screen.h"

ZOPOrderTeamCell::ZOPOrderTeamCell(std::string reuseIdentifier)
    : ui::TableViewCell(Style::Default, std::move(reuseIdentifier)) {
    const double w = ui::Screen::bounds().width();
    setSelectionStyle(SelectionStyle::None);
    contentView().addSubview(lineWithWidth(w, theme::hairline()));
    infoL_ = rq_labelWithFrame(ui::Rect(10, 0, w - 15, kNoteHeight), theme::font(12), theme::teamNoteText());
    infoL_->setBackgroundColor(theme::teamNoteBand());
    infoL_->setHidden(true);
    contentView().addSubview(infoL_);
}

// Must add up the same rows as layoutSubviews, or the cell is cut off or leaves a gap. Two cart
// lines, one refusal, toHome 0 and a quantity of 3 give two line heights, one refused height and
// kNoteHeight.
double ZOPOrderTeamCell::RQCellHeightWithModel(
    const ZOPShopCarPartner& entry, const std::vector<std::shared_ptr<ZOPPlaceOrderError>>& soldOutArray,
    std::int64_t toHome) {
    double height = ZOPShopCarTeamView::RQCellHeight() * static_cast<double>(entry.shopCarTeams().size()) +
                    ZOPShopCarOrderTeamView::RQCellHeight() * static_cast<double>(soldOutArray.size());
    if (toHome == 0 && entry.quantity() > 1) height += kNoteHeight;
    return height;
}

void ZOPOrderTeamCell::setShopCarPartner(std::shared_ptr<ZOPShopCarPartner> entry) {
    shopCarPartner_ = std::move(entry);
    setNeedsLayout();
}

void ZOPOrderTeamCell::setSoldOutArray(std::vector<std::shared_ptr<ZOPPlaceOrderError>> refused) {
    soldOutArray_ = std::move(refused);
    setNeedsLayout();
}

void ZOPOrderTeamCell::setToHome(std::int64_t toHome) {
    toHome_ = toHome;
    setNeedsLayout();
}

void ZOPOrderTeamCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    // Each pass adds new views, so the previous ones have to leave the cell before the list
    // forgets them. The note is not in the list and survives.
    for (const auto& view : views_) view->removeFromSuperview();
    views_.clear();
    const double w = ui::Screen::bounds().width();
    double y = 0;
    if (shopCarPartner_) {
        for (const auto& [id, line] : shopCarPartner_->shopCarTeams()) {
            auto view =
                std::make_shared<ZOPShopCarTeamView>(ui::Rect(0, y, w, ZOPShopCarTeamView::RQCellHeight()));
            view->setShopCarTeam(line);
            auto hairline = lineWithWidth(w - 10, theme::hairline());
            setLeft(*hairline, 10);
            setBottom(*hairline, ZOPShopCarTeamView::RQCellHeight() - 1);
            view->addSubview(hairline);
            // Held weakly so that the row's block does not keep a line alive once the cart has
            // dropped it.
            std::weak_ptr<ZOPShopCarTeam> weakLine = line;
            view->chooseNumView().setWillChangeBlock(
                [this, weakLine](std::int64_t value) { return allowsChange(weakLine, value); });
            contentView().addSubview(view);
            views_.push_back(view);
            y += ZOPShopCarTeamView::RQCellHeight();
        }
    }
    for (const auto& refused : soldOutArray_) {
        auto view = std::make_shared<ZOPShopCarOrderTeamView>(
            ui::Rect(0, y, w, ZOPShopCarOrderTeamView::RQCellHeight()), ZOPShopCarTeamViewTypeRefused);
        view->setOrderDetail(refused->orderDetail);
        view->setMsg(refused->errMsg);
        contentView().addSubview(view);
        views_.push_back(view);
        y += ZOPShopCarOrderTeamView::RQCellHeight();
    }
    // Hidden first, because an earlier pass may have shown it for other data. The test below has
    // to match the one in RQCellHeightWithModel; it counts units, so a single line of 2 shows the
    // note too.
    infoL_->setHidden(true);
    if (toHome_ == 0 && shopCarPartner_ && shopCarPartner_->quantity() >= 2) {
        // By now y is the total height of the rows above, which puts the note directly under the
        // last one.
        setTop(*infoL_, y);
        infoL_->setText(kOneCodeNote);
        infoL_->setHidden(false);
    }
}

// Answers whether the chooser may take the value. Anything but 0 passes; 0 is refused for now, and
// the alert's confirm button sets it later, so cancelling leaves the line as it was.
bool ZOPOrderTeamCell::allowsChange(const std::weak_ptr<ZOPShopCarTeam>& line, std::int64_t value) {
    if (value != 0 || !shopCarPartner_) return true;
    // Looks at the whole entry, not the line: one line of 1 asks about giving up the order, two
    // lines of 1 each make 2 and ask about deleting.
    const bool lastUnit = shopCarPartner_->quantity() == 1;
    auto alert = std::make_shared<ui::AlertView>(lastUnit ? kGiveUpQuestion : kDeleteQuestion, "",
                                                 texts::cancel, std::vector<std::string>{texts::ok});
    // The alert may be answered after the cell or the entry is gone, so its block holds both
    // weakly and uses the members only once the cell has locked.
    std::weak_ptr<ZOPShopCarPartner> entry = shopCarPartner_;
    std::weak_ptr<ui::View> cell = weak_from_this();
    alert->setButtonBlock(1, [this, line, entry, cell] {
        const auto shown = line.lock();
        const auto order = entry.lock();
        if (!shown || !cell.lock()) return;
        shown->setQuantity(0);
        // Read again after the change, since the quantity may have moved while the alert was open.
        // The delegate hears of it only when nothing is left in the entry.
        if (order && order->quantity() == 0 && delegate_ != nullptr) delegate_->giveupCurrentOrder(*order);
    });
    alert->setDestructiveButtonIndex(1);
    alert->show();
    return false;
}

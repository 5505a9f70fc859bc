#pragma once

#include <memory>
#include <vector>

#include "app/Foundation/Widgets/UILabelStrikeThrough.h"
#include "app/Goods/Public/ZOPFBIGroupListTeamViewDelegate.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

class ZOPTeam;

// The square-picture goods tile of the shop page and the flash-sale pages: picture, tag mark, two-line title,
// price, struck-through market price, a state stamp over the picture and the plus button that adds the item
// to the cart. Two tiles stand across the screen, so the tile's width follows the screen's.
//
// Tiles are recycled through one process-wide pool of at most 20: a tile that leaves its superview goes back
// into it, and resuseGroupTeamViewWithOrigin takes the next one out. Main thread only.
class ZOPFBIGroupListTeamView : public ui::View {
  public:
    static constexpr std::size_t kPoolCapacity = 20;

    // The stamps laid over the picture by sale state, each with the words it draws: a screen reader hears
    // the stamp as it reads, and the greyed plus button gives it as why it adds nothing.
    struct Stamp {
        const char* image;
        const char* words;
    };
    static constexpr Stamp kStampLate{"vuz_small_late", "来晚了"};
    static constexpr Stamp kStampSoldOut{"vuz_small_sold_out", "已售完"};
    static constexpr Stamp kStampUnsupport{"vuz_small_unsupport", "暂不支持配送"};

    // The tile at `origin`, (W - 30) / 2 wide and 90 higher than wide; its tap is off.
    explicit ZOPFBIGroupListTeamView(ui::Point origin);

    // A tile from the pool moved to exactly `origin` with its tap off (it still shows its last item), or a
    // new one when the pool is empty.
    static std::shared_ptr<ZOPFBIGroupListTeamView> resuseGroupTeamViewWithOrigin(ui::Point origin);
    // The pool, oldest first. A tile may appear more than once; taking it removes every copy.
    static std::vector<std::shared_ptr<ZOPFBIGroupListTeamView>>& S_GroupTeamViews();
    // Empties the pool.
    static void receiveMemoryWarning();
    // The row height the tile needs: (W - 30) / 2 + 80 (10 less than its frame; rows add the spacing).
    static double RQCellHeight();

    // Shows the item; without `cartable` the plus button is hidden whatever the item's state.
    void setTeam(const std::shared_ptr<ZOPTeam>& team, bool cartable);
    void setTeam(const std::shared_ptr<ZOPTeam>& team) { setTeam(team, true); }
    const std::shared_ptr<ZOPTeam>& team() const { return team_; }

    // The delegate is held weakly (a pooled tile must not keep its last page alive).
    void setDelagate(std::weak_ptr<ZOPFBIGroupListTeamViewDelegate> delegate) {
        delagate_ = std::move(delegate);
    }
    std::shared_ptr<ZOPFBIGroupListTeamViewDelegate> delagate() const { return delagate_.lock(); }

    void enableTap();
    void disableTap();
    bool tapEnabled() const { return tap_ != nullptr; }
    void tapped();
    void joinShopCar(ui::Button& sender);

    // Goes back into the pool while it holds fewer than kPoolCapacity tiles, then leaves the superview.
    void removeFromSuperview() override;

    const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<ui::ImageView>& markImage() const { return markImage_; }
    const std::shared_ptr<ui::Label>& markLabel() const { return markLabel_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Label>& moneyLabel() const { return moneyLabel_; }
    const std::shared_ptr<UILabelStrikeThrough>& oldMoneyLabel() const { return oldMoneyLabel_; }
    const std::shared_ptr<ui::Button>& joinBtn() const { return joinBtn_; }
    const std::shared_ptr<ui::ImageView>& soldOutImage() const { return soldOutImage_; }

  private:
    static double tileWidth();
    void showState(std::int64_t teamState);

    std::shared_ptr<ZOPTeam> team_;
    std::weak_ptr<ZOPFBIGroupListTeamViewDelegate> delagate_;
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<ui::ImageView> markImage_;
    std::shared_ptr<ui::Label> markLabel_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> moneyLabel_;
    std::shared_ptr<UILabelStrikeThrough> oldMoneyLabel_;
    std::shared_ptr<ui::Button> joinBtn_;
    std::shared_ptr<ui::ImageView> soldOutImage_;
    std::shared_ptr<ui::TapGestureRecognizer> tap_;
};

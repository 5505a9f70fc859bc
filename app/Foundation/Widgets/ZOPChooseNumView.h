#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/text/Label.h"

// The minus / number / plus stepper beside a goods item. It keeps a quantity between its bounds, refuses
// steps past the upper bound with a toast naming the limit, lets its owner veto a resident's change, and
// collapses to the plus button at the lower bound. For goods that cannot be added it shows one state picture
// instead. Accepted changes made by the resident are reported as ValueChanged once their animation has ended.
class ZOPChooseNumView : public ui::Control {
  public:
    // Sale states, as the goods report them.
    enum SaleState : std::int64_t {
        kNotYetOnSale = 0,
        kSaleOver = 1,
        kSoldOut = 2,
        kNotDeliverable = 3,
        kNormal = 4,
        kDirectPurchaseOnly = 5,
    };
    enum ButtonTag : std::int64_t { kPlusTag = 1, kMinusTag = 2 };
    static constexpr double kAnimationDuration = 0.3;

    using WillChangeBlock = std::function<bool(std::int64_t newValue)>;

    ZOPChooseNumView(const ui::Rect& frame, std::int64_t max, std::int64_t min);

    std::int64_t value() const { return value_; }
    // A resident's step: asks the owner, animates and reports.
    void setValue(std::int64_t value);
    // The one place the quantity changes. Without sendChangeAction the value is only shown: the owner
    // displays a stored quantity (a reused cell), so neither bounds nor toasts nor the owner's veto apply.
    void setValue(std::int64_t value, bool sendChangeAction, bool needAnimate);

    std::int64_t min() const { return min_; }
    void setMin(std::int64_t min) { min_ = min; }
    std::int64_t max() const { return max_; }
    void setMax(std::int64_t max) { max_ = max; }
    std::int64_t type() const { return type_; }
    void setType(std::int64_t type);
    std::int64_t isHot() const { return isHot_; }
    void setIsHot(std::int64_t limit) { isHot_ = limit; }
    const WillChangeBlock& willChangeBlock() const { return willChangeBlock_; }
    void setWillChangeBlock(WillChangeBlock block) { willChangeBlock_ = std::move(block); }

    // The item the stepper counts: its buttons are read as "减少 <item>" and "增加 <item>".
    void setItemName(const std::string& name);

    ui::Button& plusBtn() const { return *plusBtn_; }
    ui::Button& minusBtn() const { return *minusBtn_; }
    ui::Label& numLabel() const { return *numLabel_; }
    // The name of the picture the plus button shows now.
    const std::string& plusImageName() const { return plusImageName_; }

    // What a tap on one of the buttons does.
    void changeValue(const ui::Control& sender);
    bool willChangeValue(std::int64_t value) const;
    // Collapses at the lower bound, expands otherwise; then the block.
    void doAnimateWithNeedAnimate(bool needAnimate, std::function<void(bool finished)> complete);

    // The toast for a step past the upper bound.
    std::string overLimitText() const;
    // What a sale state's stamp draws over the goods, in words: a sale that is over, goods sold out or not
    // delivered here; empty for the other states, whose plus picture says them (plusPicture).
    static std::string stateText(std::int64_t type);

    // The picture a plus button shows in a sale state other than on sale, and the words it says where it
    // draws the state itself (the clock of a sale still to come, the red plus of goods bought at once on
    // their own page rather than through the cart); the grey plus says none, a stamp or a limit saying why.
    struct PlusPicture {
        const char* image;
        const char* words;
    };
    static PlusPicture plusPicture(std::int64_t type);
    // Shows `picture` on `button` in `state` and names it by its words, so that a screen reader hears them
    // with the button and with the goods it adds.
    static void showPlusPicture(ui::Button& button, const PlusPicture& picture, unsigned state = ui::Normal);

  private:
    void setPlusImage(const PlusPicture& picture);
    // Both buttons tell the count they show beside their names; collapsed at the lower bound, or a state
    // picture in their place, they tell none. The plus button then tells why it does not add: the limit it
    // stands at, or the goods' state.
    void followValueWithReading();
    void followValueWithPlusImage();

    std::int64_t value_ = 0;
    std::int64_t min_;
    std::int64_t max_;
    std::int64_t type_ = kNormal;
    std::int64_t isHot_ = 0;
    WillChangeBlock willChangeBlock_;
    std::shared_ptr<ui::Button> plusBtn_;
    std::shared_ptr<ui::Button> minusBtn_;
    std::shared_ptr<ui::Label> numLabel_;
    std::string plusImageName_;
};

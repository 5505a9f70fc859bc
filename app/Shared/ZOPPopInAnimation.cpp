/*
 * Opens a card with a chain of view animations, each started from the completion of the one
 * before. The picture's scale goes from 0.001 to 1.1 in 0.2 s, to 0.9 in 0.125 s and to its
 * natural size in another 0.125 s; the close button's fade starts alongside that last step. The
 * blocks hold shared pointers, so both views live until the chain ends.
 */
#include "app/Shared/ZOPPopInAnimation.h"

#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/geometry/AffineTransform.h"

namespace {
constexpr double kOvershootScale = 1.1;
constexpr double kUndershootScale = 0.9;
}  // namespace

void ZOPPopInAnimation::run(const std::shared_ptr<ui::View>& card,
                            const std::shared_ptr<ui::View>& closeButton, std::function<void()> during) {
    using ui::AffineTransform;
    using ui::ViewAnimation;
    closeButton->setAlpha(0);
    // The card takes taps only once it stands still: until then it is drawn smaller than where it would be
    // touched, over whatever lies beneath (another pop-up's close button).
    const bool tappable = card->isUserInteractionEnabled();
    card->setUserInteractionEnabled(false);
    card->setTransform(AffineTransform::scale(kStartScale, kStartScale));
    ViewAnimation::animate(
        kGrowSeconds,
        [card, during] {
            // Runs inside the animation block, so view changes made here share the 0.2 s growth.
            if (during) during();
            card->setTransform(AffineTransform::scale(kOvershootScale, kOvershootScale));
        },
        [card, closeButton, tappable](bool) {
            ViewAnimation::animate(
                kSettleSeconds,
                [card] { card->setTransform(AffineTransform::scale(kUndershootScale, kUndershootScale)); },
                [card, closeButton, tappable](bool) {
                    // Restores the saved setting, so a card that took no taps before still takes
                    // none.
                    ViewAnimation::animate(
                        kSettleSeconds, [card] { card->setTransform(AffineTransform::identity()); },
                        [card, tappable](bool) { card->setUserInteractionEnabled(tappable); });
                    ViewAnimation::animate(kCloseFadeSeconds, [closeButton] { closeButton->setAlpha(1); });
                });
        });
}

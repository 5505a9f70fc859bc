/*
 * Maps small integers to transition names and puts the resulting transition on a layer. Each name
 * function keeps a static table and goes through the same lookup, which settles random and
 * out-of-range indices. The layer function combines the three names with a duration.
 */
#include "app/Foundation/Categories/CALayer+Transition.h"

#include "platform/ui/animation/MediaTimingFunction.h"
#include "platform/ui/animation/Transition.h"

namespace {

// For a table of four, index 4 draws at random, while -1 and 5 both give the last entry: negatives
// are mapped here, larger ones are clamped in objFromArray. The returned reference points into the
// table, so the table must outlive it.
const std::string& lookup(const std::vector<std::string>& table, int index) {
    const bool random = index == static_cast<int>(table.size());
    return objFromArray(table, index < 0 ? table.size() - 1 : static_cast<std::size_t>(index), random);
}

}  // namespace

std::string animaTypeWithTransitionType(int type) {
    static const std::vector<std::string> types{"rippleEffect", "suckEffect", "pageCurl",  "oglFlip",
                                                "cube",         "reveal",     "pageUnCurl"};
    return lookup(types, type);
}

std::string animaSubtype(int subType) {
    static const std::vector<std::string> subtypes{"fromTop", "fromLeft", "fromBottom", "fromRight"};
    return lookup(subtypes, subType);
}

std::string curve(int curveIndex) {
    static const std::vector<std::string> curves{"default", "easeIn", "easeInEaseOut", "easeOut", "linear"};
    return lookup(curves, curveIndex);
}

std::shared_ptr<ui::Transition> transitionWithAnimType(ui::Layer& layer, int type, int subType,
                                                       int curveIndex, double duration) {
    static constexpr const char* kKey = "transition";
    // One key is used for all transition types, so a new transition displaces the earlier one
    // whatever its type.
    layer.removeAnimation(kKey);
    auto transition = std::make_shared<ui::Transition>();
    transition->setDuration(duration);
    transition->setType(animaTypeWithTransitionType(type));
    transition->setSubtype(animaSubtype(subType));
    transition->setTimingFunction(ui::MediaTimingFunction::named(curve(curveIndex)));
    transition->setRemovedOnCompletion(true);
    layer.addAnimation(transition, kKey);
    return transition;
}

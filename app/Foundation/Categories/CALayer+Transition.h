#pragma once

// Layer transitions chosen by indices into fixed tables of types, subtypes and timing functions. The index
// just past a table's end picks one of its entries at random; indices further out are not defined (the last
// entry).

#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/drawing/Layer.h"

namespace ui {
class Transition;
}

// Replaces the transition under the key "transition" with a new one of that duration.
std::shared_ptr<ui::Transition> transitionWithAnimType(ui::Layer& layer, int type, int subType, int curve,
                                                       double duration);
// "rippleEffect", "suckEffect", "pageCurl", "oglFlip", "cube", "reveal", "pageUnCurl"; 7 picks one.
std::string animaTypeWithTransitionType(int type);
// "fromTop", "fromLeft", "fromBottom", "fromRight"; 4 picks one.
std::string animaSubtype(int subType);
// "default", "easeIn", "easeInEaseOut", "easeOut", "linear"; 5 picks one.
std::string curve(int curve);

// The element at the index, or, with `random`, one drawn uniformly.
template <typename T>
const T& objFromArray(const std::vector<T>& array, std::size_t index, bool random) {
    if (random) {
        static std::mt19937 engine{std::random_device{}()};
        std::uniform_int_distribution<std::size_t> pick(0, array.size() - 1);
        return array[pick(engine)];
    }
    return array[index < array.size() ? index : array.size() - 1];
}

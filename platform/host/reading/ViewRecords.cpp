#include "platform/host/reading/ViewRecords.h"

#include <bit>
#include <cstdint>

namespace host {

namespace {

// The records of the gathering going on, on this thread; null when none is.
thread_local ViewRecords* active = nullptr;

constexpr std::size_t kFirstSlots = 1024;
constexpr std::size_t kBlock = 256;

}  // namespace

ViewRecords::ViewRecords() : outermost_(active == nullptr) {
    if (outermost_) active = this;
}

ViewRecords::~ViewRecords() {
    if (outermost_) active = nullptr;
}

ViewRecords& ViewRecords::current() {
    return *active;
}

ViewRecord* ViewRecords::of(const ui::View& view) {
    if (active == nullptr) return nullptr;
    // A view is mostly asked several things in a row (its kind, its name, whether it is pressed).
    if (active->lastView_ != &view) {
        active->lastView_ = &view;
        active->lastRecord_ = &active->recordOf(view);
    }
    return active->lastRecord_;
}

std::size_t ViewRecords::slotOf(const ui::View* view) const {
    // The top bits of the address times a large odd number (Fibonacci hashing).
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(view));
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot =
        static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ULL) >> (64 - std::countr_zero(slots_.size())));
    while (slots_[slot].view != nullptr && slots_[slot].view != view) slot = (slot + 1) & mask;
    return slot;
}

ViewRecord& ViewRecords::recordOf(const ui::View& view) {
    if (slots_.empty()) slots_.resize(kFirstSlots);
    std::size_t slot = slotOf(&view);
    if (slots_[slot].view == &view) {
        const std::size_t record = slots_[slot].record;
        return blocks_[record / kBlock][record % kBlock];
    }
    // Kept at most half full, so that a view not yet read is found missing after a few slots.
    if ((count_ + 1) * 2 > slots_.size()) {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& kept : old) {
            if (kept.view != nullptr) slots_[slotOf(kept.view)] = kept;
        }
        slot = slotOf(&view);
    }
    if (count_ % kBlock == 0) blocks_.push_back(std::make_unique<ViewRecord[]>(kBlock));
    slots_[slot] = {&view, count_};
    ++count_;
    return blocks_.back()[(count_ - 1) % kBlock];
}

}  // namespace host

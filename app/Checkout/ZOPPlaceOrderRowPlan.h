#pragma once

#include <cstdint>
#include <vector>

// The rows of the shop order confirmation, section by section. A delivered order shows its address and its
// time (with the note field when an ordinary shop delivers it) between the delivery mode and the goods, the
// delivery tip under the goods when the cart shows one, and the delivery fee above the coupon; an order used
// at the shop shows none of these.
struct ZOPPlaceOrderRowPlan {
    enum class Row {
        DeliveryMode,
        Address,
        DeliveryTime,
        Message,
        Goods,
        Subtotal,
        DeliveryTip,
        PayMethod,  // one per pay method; the row's index is the method
        DeliveryFee,
        Coupon,
        None  // outside the plan
    };
    // What decides the rows.
    struct Facts {
        bool toHome = false;            // delivered to the door
        bool takesMessage = false;      // an ordinary shop (not a flash sale, not the partner store)
        bool showsDeliveryTip = false;  // the cart offers free delivery from a higher amount
    };

    std::vector<std::vector<Row>> sections;
    // The section of the goods; the titled sections (goods, payment, costs) start there.
    std::int64_t goodsSection = 0;

    static ZOPPlaceOrderRowPlan forFacts(const Facts& facts);
    // The row at a section and row index; `Row::None` outside the plan.
    Row rowAt(std::int64_t section, std::int64_t row) const;
    std::int64_t rowCount(std::int64_t section) const;
};

#pragma once

#include <string>
#include <vector>

#include "tests/app/Goods/support/GoodsFixture.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace flashsaletest {

// The stand-in gateway with its demo data, the flash-sale screens registered and a stage to push pages on.
class FlashSaleGateway {
  public:
    FlashSaleGateway();
    ~FlashSaleGateway();
    FlashSaleGateway(const FlashSaleGateway&) = delete;
    FlashSaleGateway& operator=(const FlashSaleGateway&) = delete;

    // Lets the pictures at `urls` arrive (or fail), then shoots the window.
    void shoot(const std::vector<std::string>& urls, const std::string& name);

    qvtest::Resident resident;
    goodstest::GoodsState state;
    qvtest::ScreenStage stage;
};

}  // namespace flashsaletest

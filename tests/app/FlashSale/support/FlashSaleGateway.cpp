/*
 * Sets up flash-sale pages against a running gateway and takes screenshots of them. Construction
 * starts the gateway and registers the screens, and destruction empties the state shared with
 * other tests.
 */
#include "tests/app/FlashSale/support/FlashSaleGateway.h"

#include <gtest/gtest.h>

#include "app/FlashSale/Public/ZOPFlashSaleScreens.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageLoader.h"

namespace flashsaletest {

FlashSaleGateway::FlashSaleGateway() {
    resident.startGateway();
    registerFlashSaleScreens();
}

// The members still exist while this body runs, so the stage can finish its pending work before
// the cart and the screen registry are reset.
FlashSaleGateway::~FlashSaleGateway() {
    stage.clearHud();
    stage.settle(2.0);
    ZOPSettings::sharedInstance().shopCar()->dropShopCar();
    ZOPScreenRegistry::shared().resetForTesting();
}

void FlashSaleGateway::shoot(const std::vector<std::string>& urls, const std::string& name) {
    qvtest::Resident::waitFor([&urls] {
        for (const auto& url : urls) {
            // A failed picture counts as finished, since waiting for it to be cached would never
            // end. Empty addresses are skipped because nothing is loaded for them.
            if (!url.empty() && !net::ImageCache::shared().memoryImageData(url) &&
                !net::ImageLoader::shared().hasFailed(url)) {
                return false;
            }
        }
        return true;
    });
    stage.settle(0.5);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), name)) << name;
}

}  // namespace flashsaletest

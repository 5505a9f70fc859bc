#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controllers/ViewController.h"

class ZOPPartner;

// Where "去凑单" leads, from the cart and from the order confirmation: for the flash-sale shop the page named
// by the remote parameter "vuz_coudan_url" (through the router) or the flash-sale root, for any other shop
// its shop page. Counts `event` with the label "0" or the shop's group id.
class ZOPMakeUpOrder {
  public:
    static constexpr const char* kCoudanUrlKey = "vuz_coudan_url";
    using Push = std::function<void(const std::shared_ptr<ui::ViewController>& screen)>;

    static void open(const ZOPPartner& partner, const std::string& event, const Push& push);
    // The shop page and the flash-sale root, by name.
    static std::shared_ptr<ui::ViewController> partnerPage(const ZOPPartner& partner);
    static std::shared_ptr<ui::ViewController> flashSaleRoot();
};

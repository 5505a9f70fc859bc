#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/Foundation/ZOPBaseViewController.h"

// What a route opens while its screen is still to be built: the screen's class name and the properties the
// link handed it, in the house style.
class ZOPStandInViewController : public ZOPBaseViewController {
  public:
    ZOPStandInViewController(std::string className, nlohmann::json properties);

    const std::string& className() const { return className_; }
    const nlohmann::json& properties() const { return properties_; }

    void viewDidLoad() override;

  private:
    std::string className_;
    nlohmann::json properties_;
};

#pragma once

#include <memory>

#include "app/Model/ZOPFBIExpectTime.h"
#include "platform/ui/lists/CollectionViewCell.h"
#include "platform/ui/text/Label.h"

// One slot tile of the delivery-time sheet: "HH:mm~HH:mm" in China Standard Time, orange when chosen.
class ZOPSelectDateViewCell : public ui::CollectionViewCell {
  public:
    static constexpr const char* kClassName = "ZOPSelectDateViewCell";

    ZOPSelectDateViewCell();

    const ZOPFBIExpectTime& time() const { return time_; }
    void setTime(const ZOPFBIExpectTime& time);
    bool picked() const { return picked_; }
    void setPicked(bool picked);

    ui::Label& textLabel() const { return *textLabel_; }

  private:
    ZOPFBIExpectTime time_;
    bool picked_ = false;
    std::shared_ptr<ui::Label> textLabel_;
};

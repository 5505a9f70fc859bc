#pragma once

#include <any>
#include <memory>

#include "app/Shared/ZOPHomeBaseCell.h"
#include "app/Shared/ZOPHomeNineNineView.h"

class ZOPTeam;

// A row of a district deal block: one deal tile over a grey 10-point gap.
class ZOPHomeNineNineCell : public ZOPHomeTypedCell<std::shared_ptr<ZOPTeam>> {
  public:
    static constexpr const char* kClassName = "ZOPHomeNineNineCell";

    explicit ZOPHomeNineNineCell(Style style = Style::Default, std::string reuseIdentifier = {});

    // The tile's height for the item and the gap.
    static double RQCellHeightWithModel(const std::any& model);

    void setDelegate(ZOPHomeBaseCellDelegate* delegate) override;
    ZOPHomeNineNineView& nineView() const { return *nineView_; }

  protected:
    void show(const std::shared_ptr<ZOPTeam>& team) override;

  private:
    std::shared_ptr<ZOPHomeNineNineView> nineView_;
};

/*
 * Declares a row of fixed height whose labels are refilled by `setOrder`; the accessors lend
 * references to labels the row holds.
 */
#pragma once

#include <any>
#include <memory>
#include <string>

#include "app/Orders/ZOPOrderDetailBaseCell.h"
#include "platform/ui/text/Label.h"

// The receiver of the order's delivery address under an airmail strip: name, phone and address.
class ZOPOrderExpressCell : public ZOPOrderDetailBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPOrderExpressCell";
    static constexpr const char* kStripImage = "icon_email_head";
    // The address label ends at 50 + 16 = 66, which leaves 16 points under it.
    static constexpr double kHeight = 82;

    explicit ZOPOrderExpressCell(Style style = Style::Default, std::string reuseIdentifier = {});

    void setOrder(const std::shared_ptr<ZOPOrder>& order) override;
    // The model is ignored: the address is held to one line, so no order makes the row taller.
    static double RQCellHeightWithModel(const std::any& /*model*/) { return kHeight; }

    ui::Label& nameL() const { return *nameL_; }
    ui::Label& mobileL() const { return *mobileL_; }
    ui::Label& addressL() const { return *addressL_; }

  private:
    std::shared_ptr<ui::Label> nameL_;
    std::shared_ptr<ui::Label> mobileL_;
    std::shared_ptr<ui::Label> addressL_;
};

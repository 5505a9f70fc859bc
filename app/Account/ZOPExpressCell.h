#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/JTImageLabel.h"
#include "app/Model/ZOPExpress.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

// One row of the delivery-address list: receiver and number, the label picture, the address in at most two
// lines, the "超出范围" mark of a row the shop in question cannot deliver to, the selected mark of the
// caller's address and, while editing, an arrow.
class ZOPExpressCell : public ui::TableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPExpressCell";

    explicit ZOPExpressCell(const std::string& reuseIdentifier);

    // The row's height for an address: its text in at most two lines plus 44.
    static double RQCellHeightWithModel(const ZOPExpress& express);
    // Whether a row can be picked: no city to judge by, or the server finds it deliverable.
    static bool isInRange(const ZOPExpress& express, std::int64_t cityId);

    // Fills the row; `isSelected` shows the selected mark (never on a row out of range).
    void setExpress(const ZOPExpress& express, bool isSelected);
    const ZOPExpress& express() const { return express_; }
    std::int64_t cityId() const { return cityId_; }
    void setCityId(std::int64_t cityId) { cityId_ = cityId; }
    std::int64_t partnerId() const { return partnerId_; }
    void setPartnerId(std::int64_t partnerId) { partnerId_ = partnerId; }

    ui::Label& nameL() const { return *nameL_; }
    ui::Label& mobileL() const { return *mobileL_; }
    ui::Label& adressL() const { return *adressL_; }
    ui::ImageView& markV() const { return *markV_; }
    JTImageLabel& undeliveLabel() const { return *undeliveLabel_; }
    ui::ImageView& accessory() const { return *accessory_; }

    void layoutSubviews() override;

  private:
    // The address text's width: narrower beside the label picture.
    static double addressWidth(const ZOPExpress& express);

    ZOPExpress express_;
    std::int64_t cityId_ = 0;
    std::int64_t partnerId_ = 0;
    std::shared_ptr<ui::Label> nameL_;
    std::shared_ptr<ui::Label> mobileL_;
    std::shared_ptr<ui::ImageView> markV_;
    std::shared_ptr<ui::Label> adressL_;
    std::shared_ptr<JTImageLabel> undeliveLabel_;
    std::shared_ptr<ui::View> line_;
    std::shared_ptr<ui::ImageView> accessory_;
};

#pragma once

#include <any>
#include <memory>
#include <string>

#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPPoi.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

// A row of the home tab's address drop-down: a saved address (receiver, phone, an optional home / company /
// school mark and the address cut to two lines), or the current point with the invitation to complete an
// address there. The selected button marks the address in use.
class ZOPHomeExpressCell : public ui::TableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPHomeExpressCell";
    static constexpr const char* kCompleteText = "补全收货地址";
    static constexpr const char* kSelectedImage = "order_selected";
    static constexpr double kPointHeight = 52;

    explicit ZOPHomeExpressCell(std::string reuseIdentifier = {});

    // A ZOPExpress or a ZOPPoi; anything else is 0 high.
    static double RQCellHeightWithModel(const std::any& model);

    void setData(const std::any& model);

    ui::Label& nameL() const { return *nameL_; }
    ui::Label& mobileL() const { return *mobileL_; }
    ui::Label& adressL() const { return *adressL_; }
    ui::Label& commiuntyL() const { return *commiuntyL_; }
    ui::Label& selectL() const { return *selectL_; }
    ui::ImageView& markV() const { return *markV_; }
    ui::Button& selectBtn() const { return *selectBtn_; }
    ui::View& line() const { return *line_; }

  private:
    void showExpress(const ZOPExpress& express);
    void showPoi(const ZOPPoi& poi);

    std::shared_ptr<ui::Label> nameL_;
    std::shared_ptr<ui::Label> mobileL_;
    std::shared_ptr<ui::Label> adressL_;
    std::shared_ptr<ui::Label> commiuntyL_;
    std::shared_ptr<ui::Label> selectL_;
    std::shared_ptr<ui::ImageView> markV_;
    std::shared_ptr<ui::Button> selectBtn_;
    std::shared_ptr<ui::View> line_;
};

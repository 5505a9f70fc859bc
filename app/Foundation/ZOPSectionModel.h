#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/ZOPCellModel.h"

namespace ui {
class View;
}

// One section of a table described as data: the name of its header view class (empty for none), the header's
// model, the cached header height and the rows.
class ZOPSectionModel {
  public:
    // The height of a section without header: not 0, which a table would replace by its default.
    static constexpr double kNoHeaderHeight = 0.01;

    explicit ZOPSectionModel(std::string className = {}, std::any data = {});

    const std::string& className() const { return className_; }
    void setClassName(std::string name) { className_ = std::move(name); }
    const std::any& data() const { return data_; }
    void setData(std::any data) { data_ = std::move(data); }
    double height() const { return height_; }
    void setHeight(double height) { height_ = height; }
    std::vector<std::shared_ptr<ZOPCellModel>>& cellModels() { return cellModels_; }
    const std::vector<std::shared_ptr<ZOPCellModel>>& cellModels() const { return cellModels_; }
    void setCellModels(std::vector<std::shared_ptr<ZOPCellModel>> models) { cellModels_ = std::move(models); }

    // A new header view holding the section's model; none without a (known) class name.
    std::shared_ptr<ui::View> homeSectionView() const;
    // The cached height, or the header class's model-free height, which is then cached; 0.01 without a class
    // name, 0 (not cached) for an unknown class.
    double sectionHeight();

  private:
    std::string className_;
    std::any data_;
    double height_ = 0.0;
    std::vector<std::shared_ptr<ZOPCellModel>> cellModels_;
};

#include "app/Foundation/ZOPSectionModel.h"

#include "app/Foundation/ZOPViewClassRegistry.h"

ZOPSectionModel::ZOPSectionModel(std::string className, std::any data)
    : className_(std::move(className)), data_(std::move(data)) {}

std::shared_ptr<ui::View> ZOPSectionModel::homeSectionView() const {
    if (className_.empty()) return nullptr;
    const auto* viewClass = ZOPViewClassRegistry::shared().viewClass(className_);
    if (viewClass == nullptr) return nullptr;
    auto view = viewClass->make();
    viewClass->setData(*view, data_);
    return view;
}

double ZOPSectionModel::sectionHeight() {
    if (height_ != 0.0) return height_;
    if (className_.empty()) {
        height_ = kNoHeaderHeight;
    } else {
        const auto* viewClass = ZOPViewClassRegistry::shared().viewClass(className_);
        height_ = viewClass != nullptr ? viewClass->height() : 0.0;
    }
    return height_;
}

/*
 * Turns a row description into a cell and a height by looking its class name up in the registry.
 * Both paths report an unknown name and still return something the table can use.
 */
#include "app/Foundation/ZOPCellModel.h"

#include "app/Foundation/ZOPViewClassRegistry.h"
#include "platform/core/Fault.h"
#include "platform/ui/lists/TableView.h"

namespace {

constexpr const char* kUnknownCellIdentifier = "ZOPUnknownCellIdentifier";

void reportUnknown(const std::string& className) {
    core::Fault::report("row description names an unknown cell class \"" + className + "\"");
}

}  // namespace

ZOPCellModel::ZOPCellModel(std::string className, std::any data, TapBlock tapBlock)
    : className_(std::move(className)), data_(std::move(data)), tapBlock_(std::move(tapBlock)) {}

std::shared_ptr<ui::TableViewCell> ZOPCellModel::cellWithTableView(ui::TableView& tableView) const {
    const auto* cellClass = ZOPViewClassRegistry::shared().cellClass(className_);
    if (cellClass == nullptr) {
        reportUnknown(className_);
        // Placeholders have their own identifier, so they never mix with the reusable cells of a
        // registered class.
        auto cell = tableView.dequeueReusableCell(kUnknownCellIdentifier);
        if (!cell)
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Default,
                                                       kUnknownCellIdentifier);
        cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        return cell;
    }
    auto cell = tableView.dequeueReusableCell(cellClass->identifier);
    if (!cell) cell = cellClass->make(ui::TableViewCell::Style::Default, cellClass->identifier);
    // Runs for new and reused cells alike, since a reused one still holds another row's model.
    cellClass->setData(*cell, data_);
    return cell;
}

double ZOPCellModel::cellHeight() {
    // Zero doubles as "not computed", so a class height of 0 is asked for again on every call.
    // Changing the data or class name leaves a cached height in place; setHeight(0.0) forces a new
    // computation.
    if (height_ != 0.0) return height_;
    const auto* cellClass = ZOPViewClassRegistry::shared().cellClass(className_);
    if (cellClass == nullptr) {
        reportUnknown(className_);
        return 0.0;
    }
    height_ = cellClass->heightWithModel(data_);
    return height_;
}

#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "platform/core/Fault.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/views/View.h"

// The view classes that row and section descriptions name by text. A class registers under its kClassName; a
// cell class must be a table view cell with `setData(const std::any&)` and a header class a view with the
// same.
class ZOPViewClassRegistry {
  public:
    struct CellClass {
        std::string identifier;
        std::function<std::shared_ptr<ui::TableViewCell>(ui::TableViewCell::Style, const std::string&)> make;
        std::function<void(ui::TableViewCell&, const std::any&)> setData;
        std::function<double(const std::any&)> heightWithModel;
    };
    struct ViewClass {
        std::function<std::shared_ptr<ui::View>()> make;
        std::function<void(ui::View&, const std::any&)> setData;
        std::function<double()> height;
    };

    static ZOPViewClassRegistry& shared();

    template <class T>
    void registerCellClass() {
        CellClass entry;
        entry.identifier = RQIdentifier<T>();
        entry.make = [](ui::TableViewCell::Style style, const std::string& reuseIdentifier) {
            return std::make_shared<T>(style, reuseIdentifier);
        };
        entry.setData = [](ui::TableViewCell& cell, const std::any& data) {
            if (auto* typed = dynamic_cast<T*>(&cell)) {
                typed->setData(data);
            } else {
                core::Fault::report(std::string("a reused cell is not a ") + T::kClassName);
            }
        };
        entry.heightWithModel = [](const std::any& model) { return RQCellHeightWithModel<T>(model); };
        cells_[T::kClassName] = std::move(entry);
    }

    template <class T>
    void registerViewClass() {
        ViewClass entry;
        entry.make = [] { return std::make_shared<T>(); };
        entry.setData = [](ui::View& view, const std::any& data) {
            if (auto* typed = dynamic_cast<T*>(&view)) typed->setData(data);
        };
        entry.height = [] { return RQCellHeight<T>(); };
        views_[T::kClassName] = std::move(entry);
    }

    // None when no class of that name is registered.
    const CellClass* cellClass(const std::string& name) const;
    const ViewClass* viewClass(const std::string& name) const;

  private:
    std::map<std::string, CellClass> cells_;
    std::map<std::string, ViewClass> views_;
};

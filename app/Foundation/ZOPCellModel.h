#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "app/Foundation/ZOPTypedCell.h"
#include "app/Foundation/ZOPViewClassRegistry.h"

namespace ui {
class TableView;
class TableViewCell;
}  // namespace ui

// One row of a table described as data: the name of the cell class (registered in ZOPViewClassRegistry), the
// model the cell shows, the row's cached height and what a tap does. New rows use the typed form, which
// checks the model against the cell when compiled and registers the cell class:
//
//     rows.push_back(ZOPCellModel::of<ZOPAddressCell>(address, [this] { edit(address); }));
//
// A name that no class answers to is a fault (core::Fault: logged in the program, a failed test in the
// tests).
class ZOPCellModel {
  public:
    using TapBlock = std::function<void()>;

    explicit ZOPCellModel(std::string className, std::any data = {}, TapBlock tapBlock = {});

    // A row of `Cell` (a ZOPTypedCell) showing `model`, which must be the cell's Model; anything else does
    // not compile.
    template <class Cell, class Model>
    requires std::is_base_of_v<ZOPTypedCell<typename Cell::Model, typename Cell::TypedBase>, Cell> &&
        std::is_same_v < std::remove_cvref_t<Model>,
    typename Cell::Model > static ZOPCellModel of(Model&& model, TapBlock tapBlock = {}) {
        static const bool registered = (ZOPViewClassRegistry::shared().registerCellClass<Cell>(), true);
        (void)registered;
        return ZOPCellModel(Cell::kClassName, std::any(std::forward<Model>(model)), std::move(tapBlock));
    }

    // A row of `Cell`, a cell that reads its model itself (one whose subclasses take other models, or that
    // takes one of several); registers the class. Prefer of<Cell>() wherever the cell is typed.
    template <class Cell>
    requires std::is_base_of_v<ZOPBaseTableViewCell, Cell>
    static ZOPCellModel ofClass(std::any model, TapBlock tapBlock = {}) {
        static const bool registered = (ZOPViewClassRegistry::shared().registerCellClass<Cell>(), true);
        (void)registered;
        return ZOPCellModel(Cell::kClassName, std::move(model), std::move(tapBlock));
    }

    const std::string& className() const { return className_; }
    void setClassName(std::string name) { className_ = std::move(name); }
    const std::any& data() const { return data_; }
    void setData(std::any data) { data_ = std::move(data); }
    // The cached row height; 0 means not yet computed.
    double height() const { return height_; }
    void setHeight(double height) { height_ = height; }
    const TapBlock& tapBlock() const { return tapBlock_; }
    void setTapBlock(TapBlock block) { tapBlock_ = std::move(block); }

    // A reused or new cell of the named class, holding this row's model. A name that no class answers to
    // gives an empty cell (and an error in the log).
    std::shared_ptr<ui::TableViewCell> cellWithTableView(ui::TableView& tableView) const;
    // The cached height, or the cell class's height for the model, which is then cached; 0 for an unknown
    // class.
    double cellHeight();

  private:
    std::string className_;
    std::any data_;
    double height_ = 0.0;
    TapBlock tapBlock_;
};

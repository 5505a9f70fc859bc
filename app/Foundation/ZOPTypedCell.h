#pragma once

#include <any>
#include <string>
#include <type_traits>

#include "app/Foundation/Categories/ClassName.h"
#include "app/Foundation/ZOPBaseTableViewCell.h"
#include "platform/core/Fault.h"

// The base of a cell that shows one model type. Rows made with ZOPCellModel::of<Cell>(model) are checked when
// compiled: the model must be the cell's `Model`. A row described by class name that hands the cell another
// type is a fault: reported (logged; a failed test in the tests) and the cell keeps what it showed.
//
//     class ZOPAddressCell : public ZOPTypedCell<ZOPAddress> {
//       public:
//         static constexpr const char* kClassName = "ZOPAddressCell";
//         using ZOPTypedCell::ZOPTypedCell;
//       protected:
//         void show(const ZOPAddress& address) override { ... }
//     };
//
// A family of cells with a richer base of their own (a delegate, say) names that base second; it must derive
// from ZOPBaseTableViewCell: `class ZOPHomeBannerCell : public ZOPTypedCell<ZOPBanner, ZOPHomeBaseCell>`.
template <class ModelType, class BaseCell = ZOPBaseTableViewCell>
class ZOPTypedCell : public BaseCell {
    static_assert(std::is_base_of_v<ZOPBaseTableViewCell, BaseCell>);

  public:
    using Model = ModelType;
    using TypedBase = BaseCell;

    using BaseCell::BaseCell;

    void setData(const std::any& data) final {
        const auto* model = std::any_cast<Model>(&data);
        if (model == nullptr) {
            core::Fault::report(rq_classNameOf(*this) + " was handed a " + rq_className(data.type()) +
                                " instead of a " + rq_className(typeid(Model)));
            return;
        }
        ZOPBaseTableViewCell::setData(data);
        show(*model);
    }
    // The model the cell shows; null before the first.
    const Model* model() const { return std::any_cast<Model>(&this->data()); }

  protected:
    virtual void show(const Model& model) = 0;
};

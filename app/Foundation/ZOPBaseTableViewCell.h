#pragma once

#include <any>
#include <string>

#include "platform/ui/lists/TableViewCell.h"

// The base of the cells that show a model: row descriptions hand the model to the cell through setData on
// every use, and subclasses show it by overriding setData (calling this one first).
class ZOPBaseTableViewCell : public ui::TableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPBaseTableViewCell";

    explicit ZOPBaseTableViewCell(Style style = Style::Default, std::string reuseIdentifier = {})
        : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

    const std::any& data() const { return data_; }
    virtual void setData(const std::any& data) { data_ = data; }

  private:
    std::any data_;
};

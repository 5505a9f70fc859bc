#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/ui/lists/IndexPath.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/lists/TableViewDataSource.h"

namespace qvtest {

// A list of `count` rows named "<word> 1", "<word> 2", ...: it makes only the cells near what shows, and
// gives them again to whichever rows show after a reload.
class NumberedRows : public ui::TableViewDataSource {
  public:
    NumberedRows(std::string word, std::int64_t count) : word_(std::move(word)), count_(count) {}

    // The rows read anew from the next reload on.
    void setWord(std::string word) { word_ = std::move(word); }

    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override { return count_; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override {
        auto cell = table.dequeueReusableCell(kIdentifier);
        if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Default, kIdentifier);
        cell->textLabel().setText(word_ + " " + std::to_string(path.row + 1));
        return cell;
    }

  private:
    static constexpr const char* kIdentifier = "row";
    std::string word_;
    std::int64_t count_;
};

}  // namespace qvtest

/*
 * Serves a picker one column of rows from a list of titles and records the rows the picker reports
 * as selected. The same object is data source and delegate, so a test can set the titles and then
 * read back what was told.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/controls/PickerView.h"
#include "platform/ui/controls/PickerViewDataSource.h"
#include "platform/ui/controls/PickerViewDelegate.h"

namespace qvtest {

// One wheel of titled rows that keeps each row its picker told it of, as a screen's own source does.
class TitledWheel : public ui::PickerViewDataSource, public ui::PickerViewDelegate {
  public:
    explicit TitledWheel(std::vector<std::string> rowTitles) : titles(std::move(rowTitles)) {}

    std::vector<std::string> titles;
    std::vector<std::int64_t> told;

    std::int64_t numberOfComponentsInPickerView(ui::PickerView&) override { return 1; }
    std::int64_t pickerViewNumberOfRowsInComponent(ui::PickerView&, std::int64_t) override {
        return static_cast<std::int64_t>(titles.size());
    }
    std::optional<std::string> pickerViewTitleForRow(ui::PickerView&, std::int64_t row,
                                                     std::int64_t) override {
        // The row is not checked, so it must lie within the titles.
        return titles[static_cast<std::size_t>(row)];
    }
    void pickerViewDidSelectRow(ui::PickerView&, std::int64_t row, std::int64_t) override {
        // Rows stay in the order told, repeats included.
        told.push_back(row);
    }
};

}  // namespace qvtest

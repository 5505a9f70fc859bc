#pragma once

#include <any>
#include <memory>

#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/views/Screen.h"
#include "tests/support/screens/ScreenStage.h"

namespace goodstest {

// A row of `Cell` as a page's table makes it: across the screen at y 100 on the stage's top screen, as high
// as its class says for `data`, with `data` handed over and the stage settled.
template <class Cell>
std::shared_ptr<Cell> filledRow(qvtest::ScreenStage& stage, const std::any& data) {
    auto cell = std::make_shared<Cell>(ui::TableViewCell::Style::Default, Cell::kClassName);
    cell->setFrame(ui::Rect(0, 100, ui::Screen::bounds().width(), Cell::RQCellHeightWithModel(data)));
    cell->setData(data);
    stage.top()->view()->addSubview(cell);
    stage.settle(0.1);
    return cell;
}

}  // namespace goodstest

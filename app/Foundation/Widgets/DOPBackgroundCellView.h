#pragma once

#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/drawing/Color.h"
#include "platform/ui/views/View.h"

// The background of a highlighted drop-down row: its background colour with a line along the top and the
// bottom edge.
class DOPBackgroundCellView : public ui::View {
  public:
    static ui::Color lineColor() { return theme::menuCellLine(); }

    DOPBackgroundCellView();
    explicit DOPBackgroundCellView(const ui::Rect& frame);

    void drawRect(ui::GraphicsContext& context, const ui::Rect& rect) override;
};

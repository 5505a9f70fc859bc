#pragma once

#include <string>

#include "platform/ui/drawing/Color.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/View.h"

// A round text tag: a circle over the whole (square) view filled with the background colour and outlined with
// the border colour, the text centred in it.
class TitleTagView : public ui::View {
  public:
    struct Look {
        ui::Font font;
        ui::Color textColor;
        ui::Color backgroundColor;
        ui::Color borderColor;
    };

    TitleTagView(std::string text, double width, Look look);

    void drawRect(ui::GraphicsContext& context, const ui::Rect& rect) override;

  private:
    std::string text_;
    double width_;
    Look look_;
};

#pragma once

#include <QPainter>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <vector>

#include "platform/ui/drawing/Color.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextAlignment.h"

namespace ui::detail {

// Text broken into lines with the real fonts: the one place where text is measured and drawn, so both agree.
// Layouts are cached by content and constraints.
class TextLayout {
  public:
    static std::shared_ptr<const TextLayout> make(const AttributedString& text, const Font& baseFont,
                                                  double maxWidth, int maxLines, LineBreakMode mode);
    static Size measure(const AttributedString& text, const Font& baseFont, double maxWidth, int maxLines,
                        LineBreakMode mode);

    Size size() const { return size_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    bool isTruncated() const { return truncated_; }
    // Draws the block with its top-left at `origin`, each line aligned within `width`; text without a colour
    // of its own takes `color`.
    void draw(QPainter& painter, QPointF origin, double width, TextAlignment alignment,
              const Color& color) const;

    TextLayout(const AttributedString& text, const Font& baseFont, double maxWidth, int maxLines,
               LineBreakMode mode);

  private:
    struct Line {
        std::shared_ptr<QTextLayout> layout;  // shared by the lines of one paragraph layout
        int index = 0;
        double y = 0;
        double width = 0;
        TextAlignment alignment = TextAlignment::Natural;
    };

    std::shared_ptr<QTextLayout> oneLine(int from, int to, int cutFrom, int cutTo) const;
    void elide(int from, double maxWidth, LineBreakMode mode, double y);

    QString text_;
    QList<QTextLayout::FormatRange> formats_;
    QFont font_;
    std::vector<Line> lines_;
    Size size_;
    bool truncated_ = false;
    double lineSpacing_ = 0;
    TextAlignment paragraphAlignment_ = TextAlignment::Natural;
    bool hasParagraphAlignment_ = false;
};

}  // namespace ui::detail

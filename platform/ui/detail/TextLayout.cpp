/*
 * Breaks attributed text into lines within a width and an optional line limit, measures them and
 * paints them through Qt. make() looks a request up in a cache and constructs a layout only on a
 * miss; measure() goes the same way. The constructor turns the runs into Qt formats and lets one
 * QTextLayout break the lines. When a truncating mode has text left over at the last allowed line,
 * elide() replaces that line, trying candidates from oneLine(). draw() then paints the stored
 * lines, whose vertical places are already set.
 */
#include "platform/ui/detail/TextLayout.h"

#include <QFontMetricsF>
#include <QTextCharFormat>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ui/detail/Gui.h"
#include "platform/ui/detail/QtConvert.h"

namespace ui::detail {

namespace {

// Stands for "no width limit": make() puts it in place of zero, negative, NaN and larger widths,
// so all of these share one cache entry.
constexpr double kUnbounded = 1e7;

// Qt rounds a line's height up to whole units; lines are as tall as their fonts' ascent and descent.
double lineHeight(const QTextLine& line) {
    return line.ascent() + line.descent();
}
const QChar kEllipsis(0x2026);

// Sets just the properties the run has; the rest come from the layout's base font. The font must
// go first: with FontPropertiesAll it would overwrite letter spacing, strike-out and underline set
// before it.
QTextCharFormat formatFor(const TextAttributes& a, const QFont& baseFont, const QString& runText) {
    QTextCharFormat f;
    if (a.font) {
        f.setFont(toQt(*a.font), QTextCharFormat::FontPropertiesAll);
    }
    if (a.kern && !runText.isEmpty()) {
        // Qt's layout honours spacing only as a share of each character's advance: the share that adds the
        // kerning to a character of the run's average width (exact for Chinese text and digits).
        const QFontMetricsF metrics(a.font ? toQt(*a.font) : baseFont, pointDevice());
        const double average = metrics.horizontalAdvance(runText) / static_cast<double>(runText.size());
        // Guards the division for runs without any advance. With an average of 10 and a kern of 1
        // the spacing is 100 * 11 / 10 = 110 percent.
        if (average > 0) {
            f.setFontLetterSpacingType(QFont::PercentageSpacing);
            f.setFontLetterSpacing(100.0 * (average + *a.kern) / average);
        }
    }
    if (a.color) {
        f.setForeground(toQt(*a.color));
    }
    if (a.backgroundColor) {
        f.setBackground(toQt(*a.backgroundColor));
    }
    if (a.strikethrough) {
        f.setFontStrikeOut(true);
    }
    if (a.underline) {
        f.setFontUnderline(true);
    }
    return f;
}

// What shapes a layout has to be in the key, or two different texts would share one. Colours
// belong to it too, since the cached layout carries them in its formats. An attribute added to
// formatFor() needs a piece here.
std::string cacheKey(const AttributedString& text, const Font& font, double maxWidth, int maxLines,
                     LineBreakMode mode) {
    // Appended to the key piece by piece, rather than joined with operator+ first.
    std::string key = text.string();
    // The views may point at temporaries such as to_string() results, which live until the call's
    // full expression ends, so the pieces are appended at once and not kept.
    const auto add = [&key](std::initializer_list<std::string_view> pieces) {
        for (const std::string_view piece : pieces) key += piece;
    };
    add({"\x1f", font.family(), "/", std::to_string(font.pointSize()), font.isBold() ? "b" : "r", "/",
         std::to_string(maxWidth), "/", std::to_string(maxLines), "/",
         std::to_string(static_cast<int>(mode))});
    for (const auto& run : text.runs()) {
        const TextAttributes& a = run.attributes;
        add({"\x1e", std::to_string(run.range.location), ":", std::to_string(run.range.length)});
        if (a.font)
            add({"f", a.font->family(), std::to_string(a.font->pointSize()), a.font->isBold() ? "b" : ""});
        if (a.color) add({"c", std::to_string(a.color->argb())});
        if (a.backgroundColor) add({"g", std::to_string(a.backgroundColor->argb())});
        if (a.strikethrough) key += 's';
        if (a.underline) key += 'u';
        if (a.kern) add({"k", std::to_string(*a.kern)});
        if (a.lineSpacing) add({"l", std::to_string(*a.lineSpacing)});
        if (a.alignment) add({"a", std::to_string(static_cast<int>(*a.alignment))});
    }
    return key;
}

}  // namespace

std::shared_ptr<const TextLayout> TextLayout::make(const AttributedString& text, const Font& baseFont,
                                                   double maxWidth, int maxLines, LineBreakMode mode) {
    static std::unordered_map<std::string, std::shared_ptr<const TextLayout>> cache;
    // Written as a negation so that NaN, which fails every comparison, counts as unbounded too.
    if (!(maxWidth > 0) || maxWidth > kUnbounded) {
        maxWidth = kUnbounded;
    }
    std::string key = cacheKey(text, baseFont, maxWidth, maxLines, mode);
    auto it = cache.find(key);
    if (it != cache.end()) {
        return it->second;
    }
    // Checked before inserting, so the map holds at most 4001 entries. It is emptied as a whole;
    // layouts that callers still hold survive through their shared pointers.
    if (cache.size() > 4000) {
        cache.clear();
    }
    auto layout = std::make_shared<const TextLayout>(text, baseFont, maxWidth, maxLines, mode);
    cache.emplace(std::move(key), layout);
    return layout;
}

Size TextLayout::measure(const AttributedString& text, const Font& baseFont, double maxWidth, int maxLines,
                         LineBreakMode mode) {
    return make(text, baseFont, maxWidth, maxLines, mode)->size();
}

// Run ranges are used as positions in a QString, so they count UTF-16 units.
TextLayout::TextLayout(const AttributedString& text, const Font& baseFont, double maxWidth, int maxLines,
                       LineBreakMode mode)
    : font_(toQt(baseFont)) {
    ensureGui();
    text_ = QString::fromStdString(text.string());
    if (text_.isEmpty()) {
        return;
    }
    for (const auto& run : text.runs()) {
        // Spacing and alignment hold for the whole block: the largest spacing wins (runs with 2
        // and 6 give 6 everywhere), but for alignment the first run that has one.
        if (run.attributes.lineSpacing) {
            lineSpacing_ = std::max(lineSpacing_, *run.attributes.lineSpacing);
        }
        if (run.attributes.alignment && !hasParagraphAlignment_) {
            paragraphAlignment_ = *run.attributes.alignment;
            hasParagraphAlignment_ = true;
        }
        formats_.append({static_cast<int>(run.range.location), static_cast<int>(run.range.length),
                         formatFor(run.attributes, font_,
                                   text_.mid(static_cast<qsizetype>(run.range.location),
                                             static_cast<qsizetype>(run.range.length)))});
    }
    QString shown = text_;
    // QTextLayout breaks at the line separator, not at a newline. Each replacement is one
    // character for one, so the format ranges stay right.
    shown.replace(QChar('\n'), QChar::LineSeparator);
    shown.replace(QChar('\r'), QChar::LineSeparator);
    text_ = shown;

    auto layout = std::make_shared<QTextLayout>(text_, font_, pointDevice());
    QTextOption option;
    option.setWrapMode(mode == LineBreakMode::CharWrap ? QTextOption::WrapAnywhere
                                                       : QTextOption::WrapAtWordBoundaryOrAnywhere);

    layout->setTextOption(option);
    layout->setFormats(formats_);
    layout->beginLayout();
    double y = 0;
    double widest = 0;
    // Zero or a negative maxLines means as many lines as the text needs.
    const bool limited = maxLines > 0;
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(maxWidth);
        // The current line is not in lines_ yet, so the size is its index: with maxLines 1 the
        // first line is already the last.
        const bool last = limited && static_cast<int>(lines_.size()) == maxLines - 1;
        const int end = line.textStart() + line.textLength();
        // A truncating mode drops this line and sets all remaining text anew from the same start,
        // since a line broken at a word may leave room for more characters before the ellipsis.
        if (last && end < text_.size() && mode != LineBreakMode::WordWrap &&
            mode != LineBreakMode::CharWrap && mode != LineBreakMode::Clip) {
            // Lines stored earlier still draw from this layout, so it has to be ended on this way
            // out too.
            layout->endLayout();
            elide(line.textStart(), maxWidth, mode, y);
            truncated_ = true;
            widest = std::max(widest, lines_.back().width);
            y += lineHeight(lines_.back().layout->lineAt(0));
            size_ = {widest, y};
            return;
        }
        line.setPosition(QPointF(0, y));
        lines_.push_back({layout, line.lineNumber(), y, line.naturalTextWidth(), paragraphAlignment_});
        widest = std::max(widest, std::min(line.naturalTextWidth(), maxWidth));
        y += lineHeight(line);
        // Wrapping and clipping modes stop here without an ellipsis; characters left over only set
        // the flag.
        if (last) {
            truncated_ = end < text_.size();
            break;
        }
        y += lineSpacing_;
    }
    layout->endLayout();
    size_ = {widest, lines_.empty()
                         ? 0.0
                         : lines_.back().y + lineHeight(lines_.back().layout->lineAt(lines_.back().index))};
}

std::shared_ptr<QTextLayout> TextLayout::oneLine(int from, int to, int cutFrom, int cutTo) const {
    // The text [from, to) on one line; when cutFrom < cutTo (or both lie inside), the part [cutFrom, cutTo)
    // is replaced by an ellipsis that takes the look of the character before it.
    const bool cut = cutFrom >= from && cutTo <= to && cutFrom <= cutTo;
    QString s;
    QList<QTextLayout::FormatRange> formats;
    // Appends text_[a, b) and moves the formats along. A format over [4, 10) and a piece [6, 12)
    // appended at 3 overlap in [6, 10), which becomes start 3, length 4.
    auto add = [&](int a, int b) {
        const int at = static_cast<int>(s.size());
        s += text_.mid(a, b - a);
        for (const auto& f : formats_) {
            const int s0 = std::max(a, f.start), s1 = std::min(b, f.start + f.length);
            if (s1 > s0) formats.append({s0 - a + at, s1 - s0, f.format});
        }
    };
    if (cut) {
        add(from, cutFrom);
        const int at = static_cast<int>(s.size());
        s += kEllipsis;
        // With nothing kept before the ellipsis, it takes the look of the first character after
        // the cut; if there is none either, it keeps the base font.
        const int lookAt = cutFrom > from ? cutFrom - 1 : cutTo;
        for (const auto& f : formats_) {
            if (lookAt >= f.start && lookAt < f.start + f.length) formats.append({at, 1, f.format});
        }
        add(cutTo, to);
    } else {
        add(from, to);
    }
    // A separator would break the line even with wrapping off. A space takes its place one for
    // one, so the formats still match.
    s.replace(QChar::LineSeparator, QChar(' '));
    auto layout = std::make_shared<QTextLayout>(s, font_, pointDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);

    layout->setTextOption(option);
    layout->setFormats(formats);
    layout->beginLayout();
    layout->createLine().setPosition(QPointF(0, 0));
    layout->endLayout();
    return layout;
}

// Appends one line for the text from `from` on: whole if it fits, otherwise with the most
// characters around an ellipsis that a binary search finds to fit.
void TextLayout::elide(int from, double maxWidth, LineBreakMode mode, double y) {
    int to = static_cast<int>(text_.size());
    while (to > from && text_[to - 1].isSpace()) {
        --to;
    }
    // A cut between the halves of a surrogate pair moves back by one, so the pair stays whole
    // behind the cut.
    auto safeCut = [&](int i) { return (i > from && i < to && text_[i].isLowSurrogate()) ? i - 1 : i; };
    // The line that keeps `keep` characters of [from, to) around the ellipsis.
    auto build = [&](int keep) {
        switch (mode) {
            case LineBreakMode::TruncateHead:
                return oneLine(from, to, from, safeCut(to - keep));
            case LineBreakMode::TruncateMiddle:
                // An odd character goes to the front: keeping 5 of [0, 10) cuts [3, 8), which
                // leaves three before the ellipsis and two after it.
                return oneLine(from, to, safeCut(from + (keep + 1) / 2), safeCut(to - keep / 2));
            default:
                return oneLine(from, to, safeCut(from + keep), to);
        }
    };
    // The whole rest may fit once its line breaks are gone.
    std::shared_ptr<QTextLayout> best = oneLine(from, to, -1, -2);
    if (best->lineAt(0).naturalTextWidth() > maxWidth) {
        int lo = 0, hi = to - from;
        // The bare ellipsis is the fallback, used even when it is wider than maxWidth itself.
        best = build(0);
        while (lo < hi) {
            // Rounded up so that lo = mid makes progress: with lo 3 and hi 4, rounding down would
            // try 3 forever. The search relies on the width growing with the characters kept.
            const int mid = (lo + hi + 1) / 2;
            auto candidate = build(mid);
            if (candidate->lineAt(0).naturalTextWidth() <= maxWidth) {
                best = candidate;
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
    }
    best->lineAt(0).setPosition(QPointF(0, y));
    lines_.push_back(
        {best, 0, y, std::min(best->lineAt(0).naturalTextWidth(), maxWidth), paragraphAlignment_});
}

void TextLayout::draw(QPainter& painter, QPointF origin, double width, TextAlignment alignment,
                      const Color& color) const {
    painter.save();
    painter.setPen(toQt(color));
    // An alignment in the text itself wins over the caller's.
    const TextAlignment a = hasParagraphAlignment_ ? paragraphAlignment_ : alignment;
    for (const Line& line : lines_) {
        double x = 0;
        if (a == TextAlignment::Center) {
            x = (width - line.width) / 2;
        } else if (a == TextAlignment::Right) {
            x = width - line.width;
        }
        // The line's position already holds its y, so only the origin is added; adding line.y
        // would count it twice.
        line.layout->lineAt(line.index).draw(&painter, QPointF(origin.x() + x, origin.y()));
    }
    painter.restore();
}

}  // namespace ui::detail

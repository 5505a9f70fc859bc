/*
 * Keeps a button's titles, colours and images in maps keyed by control state and shows the ones
 * that fit the current state. The content setters change a map and call refresh, as does a state
 * change; refresh resolves the values through lookup, hands them to the background, image and
 * title subviews and asks for layout. layoutSubviews then places those subviews through the
 * overridable rect methods. The geometry code measures what the image view and label hold at that
 * moment, so refresh has to run before sizes are right.
 */
#include "platform/ui/controls/Button.h"

#include <cmath>

namespace ui {

Button::Button() : Button(Rect()) {}

Button::Button(const Rect& frame) : Control(frame) {
    // The three parts must exist before refresh below, which dereferences them without a check.
    backgroundView_ = std::make_shared<ImageView>();
    imageView_ = std::make_shared<ImageView>();
    imageView_->setContentMode(ContentMode::Center);
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::system(15));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setLineBreakMode(LineBreakMode::TruncateMiddle);
    titleColors_[Normal] = Color::white();
    refresh();
}

// Tries the exact state first, then its single parts, then Normal, and gives nullopt when none has
// a value. With values for Normal and Highlighted, the state Selected | Highlighted finds nothing
// for itself or for Selected and takes the Highlighted value. A state that is a single part skips
// the loop's search, since the exact lookup has already failed for it.
template <typename T>
std::optional<T> Button::lookup(const std::map<unsigned, T>& values, unsigned state) const {
    auto it = values.find(state);
    if (it != values.end()) return it->second;
    // A combined state falls back to its strongest single part, then to normal.
    for (unsigned part : {static_cast<unsigned>(Disabled), static_cast<unsigned>(Selected),
                          static_cast<unsigned>(Highlighted)}) {
        if ((state & part) && state != part) {
            it = values.find(part);
            if (it != values.end()) return it->second;
        }
    }
    it = values.find(Normal);
    if (it != values.end()) return it->second;
    return std::nullopt;
}

// Passing nullopt removes the state's own title, so lookup falls back again. An empty string is
// different: it is stored as a value and shows no text in that state, even if Normal has a title.
void Button::setTitle(const std::optional<std::string>& title, unsigned state) {
    if (title)
        titles_[state] = *title;
    else
        titles_.erase(state);
    refresh();
}

std::optional<std::string> Button::titleForState(unsigned state) const {
    return lookup(titles_, state);
}

void Button::setTitleColor(const Color& color, unsigned state) {
    titleColors_[state] = color;
    refresh();
}

// White is the answer even when no entry matches, the same colour the constructor stores for
// Normal.
Color Button::titleColorForState(unsigned state) const {
    return lookup(titleColors_, state).value_or(Color::white());
}

void Button::setAttributedTitle(const std::optional<AttributedString>& title, unsigned state) {
    if (title)
        attributedTitles_[state] = *title;
    else
        attributedTitles_.erase(state);
    refresh();
}

std::optional<AttributedString> Button::attributedTitleForState(unsigned state) const {
    return lookup(attributedTitles_, state);
}

// An empty image removes the entry instead of storing it, so the state goes back to the fallback
// image; a single state cannot be made imageless this way while Normal has an image.
void Button::setImage(const Image& image, unsigned state) {
    if (image.isEmpty())
        images_.erase(state);
    else
        images_[state] = image;
    refresh();
}

Image Button::imageForState(unsigned state) const {
    return lookup(images_, state).value_or(Image());
}

void Button::setBackgroundImage(const Image& image, unsigned state) {
    if (image.isEmpty())
        backgroundImages_.erase(state);
    else
        backgroundImages_[state] = image;
    refresh();
}

Image Button::backgroundImageForState(unsigned state) const {
    return lookup(backgroundImages_, state).value_or(Image());
}

std::string Button::currentTitle() const {
    // Same precedence as in refresh: an attributed title found by fallback beats a plain title set
    // for the exact state. With an attributed Normal title and a plain Highlighted one, the
    // pressed button still reports the attributed text.
    if (auto a = attributedTitleForState(state())) return a->string();
    return titleForState(state()).value_or("");
}

// Insets change positions but not what the parts show, so the three inset setters ask for layout
// without a refresh.
void Button::setContentEdgeInsets(const EdgeInsets& insets) {
    contentInsets_ = insets;
    setNeedsLayout();
}
void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
    titleInsets_ = insets;
    setNeedsLayout();
}
void Button::setImageEdgeInsets(const EdgeInsets& insets) {
    imageInsets_ = insets;
    setNeedsLayout();
}

// The parts are brought up to date before the base class handles the change.
void Button::stateDidChange() {
    refresh();
    Control::stateDidChange();
}

void Button::refresh() {
    const unsigned s = state();
    if (auto attributed = attributedTitleForState(s)) {
        titleLabel_->setAttributedText(*attributed);
    } else {
        titleLabel_->setText(titleForState(s).value_or(""));
    }
    titleLabel_->setTextColor(titleColorForState(s));
    imageView_->setImage(imageForState(s));
    // A button without its own highlighted image darkens its image while pressed.
    const bool dim =
        adjustsImageWhenHighlighted_ && isHighlighted() && images_.find(Highlighted) == images_.end();
    imageView_->setAlpha(dim ? 0.6 : 1.0);
    backgroundView_->setImage(backgroundImageForState(s));
    // The parts are subviews in a fixed order: background, image, title.
    if (backgroundView_->superview() != this) insertSubview(backgroundView_, 0);
    // Each part is inserted relative to the one below it, which the preceding line has just made a
    // subview. The superview checks keep repeated refreshes from inserting a part again.
    if (imageView_->superview() != this) insertSubviewAbove(imageView_, backgroundView_.get());
    if (titleLabel_->superview() != this) insertSubviewAbove(titleLabel_, imageView_.get());
    // A new image or title can have another size, and the part frames are computed from those
    // sizes.
    setNeedsLayout();
}

Size Button::titleSize() const {
    // An empty title takes no height either, so it cannot enlarge a button that shows just an
    // image.
    if (titleLabel_->text().empty()) return {0, 0};
    return titleLabel_->sizeThatFits({0, 0});
}

Rect Button::contentRectForBounds(const Rect& b) const {
    return b.inset(contentInsets_);
}

// Image and title are aligned as one row. In a content rectangle from 0 to 200, an image 20 wide
// and a title 60 wide make a total of 80: the row starts at 0 for Left, at 120 for Right and at 60
// when centred.
double Button::rowStart(const Rect& content) const {
    const double total = imageView_->image().size().width + titleSize().width;
    switch (contentHorizontalAlignment()) {
        case ContentHorizontalAlignment::Left:
            return content.minX();
        case ContentHorizontalAlignment::Right:
            return content.maxX() - total;
        default:
            return content.midX() - total / 2;
    }
}

namespace {
// Fill takes the default branch. Callers pass the content height for it, so the centred position
// equals the top: for content from 10 to 50, 30 - 40 / 2 = 10.
double placeY(ContentVerticalAlignment a, const Rect& content, double height) {
    switch (a) {
        case ContentVerticalAlignment::Top:
            return content.minY();
        case ContentVerticalAlignment::Bottom:
            return content.maxY() - height;
        default:
            return content.midY() - height / 2;
    }
}

// How far edge insets move the image or title: by half their difference when centred, by the near inset
// otherwise.
Point insetShift(const EdgeInsets& insets, ContentHorizontalAlignment h, ContentVerticalAlignment v) {
    // With left 10 and right 4, Left moves the part by 10, Right by -4 and centring by (10 - 4) /
    // 2 = 3.
    const double dx = h == ContentHorizontalAlignment::Left    ? insets.left
                      : h == ContentHorizontalAlignment::Right ? -insets.right
                                                               : (insets.left - insets.right) / 2;
    const double dy = v == ContentVerticalAlignment::Top      ? insets.top
                      : v == ContentVerticalAlignment::Bottom ? -insets.bottom
                                                              : (insets.top - insets.bottom) / 2;
    return {dx, dy};
}
}  // namespace

Rect Button::imageRectForContentRect(const Rect& content) const {
    const Size is = imageView_->image().size();
    // Without an image the result is an empty rectangle at the content's centre, and the insets
    // are not applied.
    if (is.width <= 0) return {content.center(), {0, 0}};
    const double imageX = rowStart(content);
    const double h =
        contentVerticalAlignment() == ContentVerticalAlignment::Fill ? content.height() : is.height;
    const double y = placeY(contentVerticalAlignment(), content, h);
    const Point shift = insetShift(imageInsets_, contentHorizontalAlignment(), contentVerticalAlignment());
    return {imageX + shift.x, y + shift.y, is.width, h};
}

Rect Button::titleRectForContentRect(const Rect& content) const {
    Size ts = titleSize();
    if (ts.width <= 0) return {content.center(), {0, 0}};
    const Size is = imageView_->image().size();
    // The title shrinks (and truncates) to what the image leaves of the content width.
    const double room = content.width() - is.width - titleInsets_.left - titleInsets_.right;
    // Clamped at zero because an image wider than the content makes the room negative. For content
    // from 0 to 100, an image 20 wide and a left title inset of 8, the room is 72, so a title 90
    // wide is cut to 72. Centred, it starts at 50 - 92 / 2 + 20 = 24, and the inset shift of 4
    // puts it at 28, ending exactly at 100.
    ts.width = std::max(0.0, std::min(ts.width, room));
    const double total = is.width + ts.width;
    double titleX = 0;
    switch (contentHorizontalAlignment()) {
        case ContentHorizontalAlignment::Left:
            titleX = content.minX() + is.width;
            break;
        case ContentHorizontalAlignment::Right:
            titleX = content.maxX() - ts.width;
            break;
        default:
            titleX = content.midX() - total / 2 + is.width;
            break;
    }
    const double h =
        contentVerticalAlignment() == ContentVerticalAlignment::Fill ? content.height() : ts.height;
    const double y = placeY(contentVerticalAlignment(), content, h);
    const Point shift = insetShift(titleInsets_, contentHorizontalAlignment(), contentVerticalAlignment());
    return {titleX + shift.x, y + shift.y, ts.width, h};
}

// Ignores the proposed size. The background competes with the row of image and title, and the
// content insets are added to the larger one; title and image insets do not count. An image of 20
// x 20, a title of 50 x 18, a background of 30 x 40 and insets of 5 on all sides give 70 + 10 = 80
// by 40 + 10 = 50.
Size Button::sizeThatFits(Size) const {
    const Size is = imageView_->image().size();
    const Size ts = titleSize();
    Size s{is.width + ts.width, std::max(is.height, ts.height)};
    const Size bg = backgroundImageForState(state()).size();
    s.width = std::max(s.width, bg.width) + contentInsets_.left + contentInsets_.right;
    s.height = std::max(s.height, bg.height) + contentInsets_.top + contentInsets_.bottom;
    return {std::ceil(s.width), std::ceil(s.height)};
}

void Button::layoutSubviews() {
    const Rect b = bounds();
    const Rect content = contentRectForBounds(b);
    // The background is placed from the full bounds, so content insets move the image and title
    // but not the background.
    backgroundView_->setFrame(backgroundRectForBounds(b));
    imageView_->setFrame(imageRectForContentRect(content));
    titleLabel_->setFrame(titleRectForContentRect(content));
}

}  // namespace ui

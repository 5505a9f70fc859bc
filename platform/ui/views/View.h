#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/drawing/Color.h"
#include "platform/ui/drawing/ContentMode.h"
#include "platform/ui/drawing/Layer.h"
#include "platform/ui/geometry/AffineTransform.h"
#include "platform/ui/geometry/Rect.h"
#include "platform/ui/views/Responder.h"

namespace ui {

class Event;
class GestureRecognizer;
class GraphicsContext;
class Window;

// A rectangle of the screen in the view tree. Views are always held by std::shared_ptr (create them with
// std::make_shared); a superview owns its subviews. Geometry lives in the backing layer, so view and layer
// agree.
class View : public Responder, public std::enable_shared_from_this<View> {
  public:
    enum AutoresizingMask : unsigned {
        AutoresizingNone = 0,
        FlexibleLeftMargin = 1,
        FlexibleWidth = 2,
        FlexibleRightMargin = 4,
        FlexibleTopMargin = 8,
        FlexibleHeight = 16,
        FlexibleBottomMargin = 32,
    };

    View();
    explicit View(const Rect& frame);
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Geometry. The frame is in the superview's coordinates; bounds are the view's own (their origin is the
    // scroll offset of what is inside); the centre is the frame's centre; the transform turns about the
    // centre.
    Rect frame() const;
    virtual void setFrame(const Rect& frame);
    Rect bounds() const;
    virtual void setBounds(const Rect& bounds);
    Point center() const;
    void setCenter(Point center);
    AffineTransform transform() const;
    void setTransform(const AffineTransform& transform);

    double alpha() const;
    void setAlpha(double alpha);
    bool isHidden() const;
    virtual void setHidden(bool hidden);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    bool clipsToBounds() const;
    void setClipsToBounds(bool clips);
    Color backgroundColor() const;
    virtual void setBackgroundColor(const Color& color);
    ContentMode contentMode() const { return contentMode_; }
    virtual void setContentMode(ContentMode mode);
    std::int64_t tag() const { return tag_; }
    void setTag(std::int64_t tag) { tag_ = tag; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool autoresizes) { autoresizesSubviews_ = autoresizes; }

    Layer& layer() const { return *layer_; }
    const std::shared_ptr<Layer>& layerPointer() const { return layer_; }

    // Tree.
    View* superview() const { return superview_; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling);
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    void exchangeSubviews(std::size_t index1, std::size_t index2);
    // Subclasses may take part in leaving (a pooled view goes back to its pool) and then call this one.
    virtual void removeFromSuperview();
    bool isDescendantOf(const View* view) const;  // true for the view itself
    // This view or the first descendant (depth first) with the tag.
    View* viewWithTag(std::int64_t tag);
    // The window the view is in, if any.
    virtual Window* window() const;
    std::shared_ptr<View> sharedFromThis() { return shared_from_this(); }

    // Hooks, for subclasses (widgets stop their timers when they leave the window).
    virtual void willMoveToSuperview(View* newSuperview);
    virtual void didMoveToSuperview();
    virtual void willMoveToWindow(Window* newWindow);
    virtual void didMoveToWindow();
    virtual void didAddSubview(View* subview);
    virtual void willRemoveSubview(View* subview);

    // Layout: setNeedsLayout() asks for layoutSubviews() before the next drawing (or on the run loop's next
    // turn); layoutIfNeeded() runs it now for this view and its subviews.
    void setNeedsLayout();
    void layoutIfNeeded();
    bool needsLayout() const { return needsLayout_; }
    virtual void layoutSubviews();
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();

    // Conversion between coordinate systems; a null view means the window (the root of the tree).
    Point convertPointTo(Point point, const View* view) const;
    Point convertPointFrom(Point point, const View* view) const;
    Rect convertRectTo(const Rect& rect, const View* view) const;
    Rect convertRectFrom(const Rect& rect, const View* view) const;

    // Hit testing: the deepest visible, interactive descendant containing the point (in this view's
    // coordinates), front to back; null when the point is outside or the view takes no touches.
    virtual View* hitTest(Point point, const Event* event);
    virtual bool pointInside(Point point, const Event* event) const;

    // Responders.
    Responder* nextResponder() const override;
    // Makes any first responder inside this view resign; with `force`, even one that refuses.
    bool endEditing(bool force);
    // Whether the keyboard moved the focus onto this view or one inside it (Tab and the keys that scroll, on
    // a desktop; the focus ring shows). False where the focus came by a touch or the mouse. Content that
    // moves by itself holds still meanwhile, so that the focus stays on what shows.
    bool holdsKeyboardFocus() const;

    // Gestures: recognisers see the touches of this view and of views inside it before the views do.
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }
    // Whether a recogniser attached to this view may start; false keeps it from recognising.
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer);
    // Whether a touch that went down on `touched` (this view or one inside it) reaches `recognizer`, one of
    // this view's recognisers. Controls keep single taps on them from reaching the tap recognisers of views
    // above.
    bool shouldOfferTouchTo(const GestureRecognizer& recognizer, const View* touched) const;
    // Views that handle taps themselves (enabled controls) take them from tap recognisers of views above
    // them.
    virtual bool takesTapsFromAncestors() const { return false; }

    // The escape gesture (and the desktop's Escape key) over this view: a view shown over a screen (a pop-up,
    // a sheet) closes itself as its own close control does and returns true; false (every other view) lets
    // it go on to the view around it, and at last to the screen's way back.
    virtual bool accessibilityPerformEscape() { return false; }
    // An adjustable view (AccessibilityTraitAdjustable) sets its value a step up or down, as a reader's
    // gesture or the keyboard's arrows ask; other views ignore it.
    virtual void accessibilityIncrement() {}
    virtual void accessibilityDecrement() {}

    // Drawing: views draw themselves in their bounds coordinates, above the background, below subviews.
    virtual void drawRect(GraphicsContext& context, const Rect& rect);
    void setNeedsDisplay();

    // Called by the backing layer when the bounds change (resizes subviews, asks for layout).
    virtual void boundsDidChange(const Rect& oldBounds);

  protected:
    explicit View(std::shared_ptr<Layer> layer);

  private:
    void attach(const std::shared_ptr<View>& view, std::size_t index);
    void detachSubview(View* view);
    void notifyWillMoveToWindow(Window* newWindow);
    void notifyDidMoveToWindow();
    void resizeSubviews(Size oldSize);
    AffineTransform toRoot() const;

    // What a walk of the tree or a hit test reads of every view first, kept together.
    std::shared_ptr<Layer> layer_;
    View* superview_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    bool userInteractionEnabled_ = true;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    bool opaque_ = true;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    std::int64_t tag_ = 0;
    bool exclusiveTouch_ = false;
    unsigned autoresizingMask_ = AutoresizingNone;
    bool autoresizesSubviews_ = true;
    bool needsLayout_ = true;
    // Whether a view below this one may need layout: set on every view above one that asks, so that laying
    // out a tree goes down only where something asked. A new view's subviews have never been laid out.
    bool subviewsNeedLayout_ = true;
};

}  // namespace ui

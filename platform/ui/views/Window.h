#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/views/KeyPress.h"
#include "platform/ui/views/Touch.h"
#include "platform/ui/views/View.h"

namespace ui {

// The top of a view tree: what the host shows on screen, the screen's size (ui::Screen) at 2 pixels per
// point. It turns touches and key presses into events for its views: touches go to the view under the finger
// (and the gesture recognisers above it), key input to the first responder. The root view fills the window
// under everything added later (HUDs, pop-ups and sheets are added on top).
class Window : public View {
  public:
    static constexpr double kScreenScale = 2.0;

    Window();
    explicit Window(const Rect& frame);
    ~Window() override;

    Window* window() const override { return const_cast<Window*>(this); }

    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const { return keyWindow() == this; }
    static Window* keyWindow();

    // The root of the content, kept at the bottom and sized to the window.
    const std::shared_ptr<View>& rootView() const { return rootView_; }
    void setRootView(const std::shared_ptr<View>& view);

    // One finger: down, moved, up or cancelled at a point in window coordinates. Returns false when nothing
    // was under the finger at touch-down.
    bool sendTouch(TouchPhase phase, Point location);
    bool isTouchDown() const { return touch_ != nullptr; }
    // Key input for the first responder.
    bool sendText(const std::string& text);
    bool sendDeleteBackward();
    bool sendReturn();
    bool sendKeyPress(const KeyPress& press);

    void layoutSubviews() override;

  private:
    void deliver(TouchPhase phase);

    std::shared_ptr<View> rootView_;
    std::shared_ptr<Touch> touch_;
    std::shared_ptr<View> touchView_;
    std::vector<std::shared_ptr<GestureRecognizer>> touchRecognizers_;
    double lastTapTime_ = -1.0;
    Point lastTapPoint_;
    int lastTapCount_ = 0;
};

}  // namespace ui

#pragma once

#include <memory>

#include "platform/ui/views/View.h"

// A sheet over the whole key window, dimmed black at 0.4, with a white panel that slides in from below the
// bottom edge (a hairline in the accent colour along its top). Any touch that reaches the sheet outside the
// panel's controls slides the panel back down and takes the sheet away. Subclasses fill the panel between
// makePanel() and present(). A screen reader reads it as a dialog, by its accessibility label.
class ZOPBottomSheet : public ui::View {
  public:
    static constexpr double kDimAlpha = 0.4;
    static constexpr double kSlideSeconds = 0.3;

    ZOPBottomSheet();

    void touchesBegan(const ui::TouchList& touches, const ui::Event& event) override;

    // The panel, once made.
    ui::View* backGroundView() const { return backGroundView_.get(); }

  protected:
    // Makes the panel, `height` points high, just below the bottom edge.
    ui::View& makePanel(double height);
    // Puts the sheet on the key window and slides the panel up until its bottom meets the sheet's.
    void present();
    // Slides the panel down below the bottom edge, then takes the sheet off the window.
    void dismissAnimated();
    // The escape gesture (Escape on the desktop) closes it as a touch beside the panel does.
    bool accessibilityPerformEscape() override;

  private:
    std::shared_ptr<ui::View> backGroundView_;
};

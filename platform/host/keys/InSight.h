#pragma once

namespace ui {
class View;
}  // namespace ui

namespace host {

// Whether a person sees a control where its content lies, and bringing one that a list scrolled aside back
// into sight: the focus arrives only at what is seen, never turning a page of a pager to reach it.
class InSight {
  public:
    // Whether `view` is seen wherever its content lies on the window (a screen sliding in or back carries it
    // past the window's edge): drawn, not scrolled away in a list or a pager, not moved out of the window
    // within its screen, under no bar.
    static bool lies(const ui::View& view);
    // Whether `view` is drawn where it lies: nothing around it is still moving into its place (a sheet rising
    // from the foot of the window is drawn below where it lies until it has risen). What moves for ever (a
    // line sweeping over a scanner's frame) is not moving into a place.
    static bool atRest(const ui::View& view);
    // Whether `view`, out of sight, lies carried aside in a scroll view that shows (a strip of tabs built
    // anew, scrolled back to its start): scrolling it brings the view into sight.
    static bool carriedAside(const ui::View& view);
    // Whether `view` lies out of sight on a page of a pager that shows (a carousel turned it away).
    static bool turnedAway(const ui::View& view);
    // Scrolls the scroll views around `view` until it shows, out from under what they pin over their
    // content; whether it lies in sight then.
    static bool bringIn(ui::View& view);
    // Whether `view` lies in sight, or is brought into it where a list scrolled it aside (one that reloaded
    // as it showed again and moved back to its top); not on a page of a pager, which no page turns for.
    static bool seenOrBroughtIn(ui::View& view);
};

}  // namespace host

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/views/View.h"
#include "platform/ui/views/Window.h"

namespace host {

// Drives views the way a resident would, for tests: finds views, taps and drags through the window's hit
// testing and gesture recognisers, types into the first responder, and moves the run loop's virtual clock.
class TestDriver {
  public:
    // Every view in the tree below `root` (root included, depth first) that passes `match`.
    static std::vector<ui::View*> findAll(ui::View& root, const std::function<bool(ui::View&)>& match);
    template <typename T>
    static std::vector<T*> findAll(ui::View& root) {
        std::vector<T*> out;
        for (ui::View* v : findAll(root, [](ui::View& view) { return dynamic_cast<T*>(&view) != nullptr; })) {
            out.push_back(dynamic_cast<T*>(v));
        }
        return out;
    }
    template <typename T>
    static T* find(ui::View& root) {
        auto all = findAll<T>(root);
        return all.empty() ? nullptr : all.front();
    }
    // The first visible label, button or other text-showing view whose text is exactly `text`.
    static ui::View* findText(ui::View& root, const std::string& text);
    // The texts of the visible labels and buttons, in tree order (for test failure messages).
    static std::vector<std::string> visibleTexts(ui::View& root);
    // Whether the view and all its ancestors are shown (not hidden, not transparent).
    static bool isVisible(const ui::View& view);

    // A tap at the view's centre through the window's hit testing; false when the view is not in a window or
    // something else is on top there. The run loop then runs what is due.
    static bool tap(ui::View& view);
    static bool tapAt(ui::Window& window, ui::Point point);
    // The same tap, after which nothing more runs: what shows is what the tap's own handlers did at once,
    // before any answer that came in meanwhile (a gateway's, say) is taken in.
    static bool press(ui::View& view);
    // Finger down, held `seconds` on the virtual clock, up.
    static bool longPress(ui::View& view, double seconds = 1.0);
    // A drag between two window points in `steps` moves over `seconds` of virtual time.
    static bool drag(ui::Window& window, ui::Point from, ui::Point to, int steps = 10, double seconds = 0.3);

    // Key input to the key window's first responder.
    static bool typeText(const std::string& text);
    static bool pressDelete();
    static bool pressReturn();
    // An input method's composition (pinyin not yet turned into characters) in the first responder; an empty
    // text ends it. Typing text afterwards commits a candidate in its place. False when nothing takes text.
    static bool compose(const std::string& markedText);

    // A key of the desktop's keyboard pressed in the key window, as the host's window hands it on (Tab moves
    // the keyboard's focus, Return presses what has it, Escape goes back); then the focus moves into what
    // came in front, as before the next frame (Arrival). False when the key did nothing. Space presses as
    // Return does; the arrows set, turn or move what has the focus.
    enum class DesktopKey { Tab, ShiftTab, Return, Escape, Space, Left, Right, Up, Down };
    static bool pressKey(DesktopKey key);
    // A key of the desktop's keyboard that types `character` (a letter or a digit), handed on as the host's
    // window does: what has the keyboard's focus takes it, a text input that was not being edited too.
    static bool pressCharacterKey(char character);
    // Where the keyboard's focus goes as frames are drawn: into what came in front, back to an opener.
    static void followFocus();

    // The virtual clock.
    static void advance(double seconds);
    static void runPending();

    // Writes a PNG of the view (2x).
    static bool renderPng(ui::View& view, const std::string& path);
};

}  // namespace host

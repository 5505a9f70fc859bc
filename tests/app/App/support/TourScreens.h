#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/App/support/ShellFixture.h"

namespace gw {
class Database;
}

namespace ui {
class Label;
class NavigationController;
class View;
class ViewController;
class Window;
}  // namespace ui

namespace shelltest {

// The screens the tour opens, reached in the application's shell against the stand-in gateway as the resident
// whose orders are in every state and of every kind: by a link, a tab, or a press of what a text reads. The
// tests over every screen (what the keys reach, what is heard) walk `ways()` with `open()`.
class TourScreens : public ShellFixture {
  protected:
    // One step of the way to a screen: a link handed over, a press of what is read by a text, or a change of
    // the gateway's data (what the screen is to show, for the rest of the test).
    struct Step {
        std::string link;
        std::string press;
        std::function<void(gw::Database&)> change;
    };
    struct Way {
        std::string className;
        std::size_t tab = 0;
        std::vector<Step> steps;
    };
    static Step link(const std::string& url) { return Step{url, {}, {}}; }
    static Step press(const std::string& text) { return Step{{}, text, {}}; }
    static Step change(std::function<void(gw::Database&)> data) { return Step{{}, {}, std::move(data)}; }
    static const std::vector<Way>& ways();
    // Gives the tour's resident eight parcels at the station (the demo resident's and one more), for the rest
    // of the test: a way that shows them first takes this step.
    static void eightParcels(gw::Database& db);
    // Labels the tour's resident's addresses 家, 公司 and 学校 in turn, each drawn by its picture.
    static void labelledAddresses(gw::Database& db);

    // The phone the test runs on, by its screen's name ("320x568"): the screen's size is known before the
    // application starts, and forgotten when the test ends.
    virtual std::string phone() const { return "375x667"; }

    void SetUp() override;
    void TearDown() override;

    ui::Window& window();
    std::shared_ptr<ui::NavigationController> stack();
    // Runs what is due on the loop's clock (animations, delayed calls), up to two seconds of it and then any
    // scrolling still under way to its rest.
    void settle();
    // Until every answer the screen asked for has come and been shown and nothing says it is loading.
    void quiet();

    // Opens the screen of `way` from its tab's root; the screen on top, or null (with a failure) when the
    // way does not lead there.
    ui::ViewController* open(const Way& way);
    // The screen in front: what is presented over the tabs, else the top of the selected tab's stack.
    ui::ViewController* shown();
    // Back to `screen` as it was opened: what a key opened is closed by Escape, as the resident does.
    bool backTo(ui::ViewController* screen, std::size_t tab);
    // Back to `screen`, else the screen of `way` opened anew (where the way back was lost): the screen held,
    // or null (with a failure) when the way no longer leads there.
    std::shared_ptr<ui::ViewController> backOrOpen(ui::ViewController* screen, const Way& way);
    // The window's next frame, where the focus moves into what came in front (Arrival).
    void arrived();
    // Opens each screen of `ways()` in turn and looks at it once the focus has arrived (a failure names it).
    void eachScreen(const std::function<void(const Way&, ui::ViewController&)>& look);
    // Runs `look` on the screen as it shows, then at each place of each list and page that scrolls (not one
    // that pages), from its top to its end a screenful at a time; then scrolls it back to its top.
    void scrolledThrough(const std::function<void()>& look);
    // The window's frames, the focus followed at each as the window does (a screen sliding in or back, a
    // sheet rising, a list reloading as an answer comes), until two seconds of them pass with no answer
    // outstanding; while one is, the clock stands until it comes.
    void frames();
    // The stops of the screen's own content (not the tabs'), by their place in the chain.
    std::vector<ui::View*> contentStops();
    // What the resident sees and what the program did, to tell whether a key did anything: the screens in
    // front, what lies over them, the first responder, the outside services asked, and every view shown with
    // its text, state and place.
    std::string state();
    static std::string describe(const ui::View& view);
    // Whether a person sees `view` where the focus is: its middle on the window, under no bar, the ring
    // drawn around it.
    static bool inSightWithRing(const ui::View& view);
    // The text drawn nearest before `field` on its line (each one's middle within the other's height), as a
    // person sees the title of a form's field; null when none is drawn there.
    static const ui::Label* titleBeside(const ui::View& field, ui::View& screen);

  private:
    bool loading();
    // The pressable view read by `text`, else the first that shows it in its name (a row that reads its
    // buttons among its items), in sight or brought into it.
    ui::View* pressableReading(const std::string& text);
    // Until something pressable reads `text`, every answer asked for having come; null after a minute.
    ui::View* awaitPressable(const std::string& text);

    std::shared_ptr<ui::NavigationController> tabStack_;
};

}  // namespace shelltest

"""The run's way home: back past every pushed screen to a tab's root, then the home tab.

Each step is decided on one reading of the window and made at once; the way never waits for something to
show or to go. Under a slow gateway what a step would wait for may be long in coming or come at any moment:
a tab's root arrived at shows its own loading notice while its answer is on the way (the roads' press waits
for such a notice to go before it presses), and what arrived meanwhile (the home advertisement, whose picture
came while another screen was in front) pops up over home just as the way gets there and takes the home tab
from under the finger. A wait for the tab would then run out on every step, while the tab bar lay free all
along, or the next reading would have seen the pop-up and closed it. So the home tab is pressed through its
action, and a step that finds the screen not ready does nothing but read it again a moment later.

Where pressing the back button through its action does not take the screen back, the next step taps it
where it is drawn, as a person does, and the one after presses Escape."""

from walks import common

HOME_TAB = "首页"
# How far from the window's top-left corner the back button of a pushed screen lies (status and navigation
# bar), and the point a person taps there when the button is not named.
CORNER_WIDTH = 60
CORNER_HEIGHT = 70
CORNER_TAP = (20, 22)


def at_tab_root(snap):
    """A tab's root screen shows: the tab bar shows (a pushed screen hides it), with a tab selected."""
    return any(n.selected for n in snap.find_all(common.TABS))


def way_back(snap):
    """The back button: by its name, or the button at the left end of the navigation bar."""
    back = snap.find("push button", common.BACK)
    if back is not None and back.pressable:
        return back
    x, y, _, _ = snap.window.box
    corner = [n for n in snap.find_all("push button")
              if n.pressable and n.box[0] - x < CORNER_WIDTH and n.box[1] - y < CORNER_HEIGHT]
    return corner[0] if corner else None


def next_step(snap, attempt):
    """What to do on this reading of the screen, as (what, target): ("home", None) when home shows;
    ("press", node) to press a node through its action; ("click", (x, y)) to tap a point of the screen;
    ("key", name) to press a key; ("wait", None) to read the screen again. `attempt` counts the steps taken:
    a back button that a press did not move is tapped on the next step, and then Escape is pressed."""
    close = common.popup_close(snap)
    if close is not None:
        # A pop-up still fading in cannot be closed yet.
        return ("press", close) if close.pressable else ("wait", None)
    if at_tab_root(snap):
        home = snap.find(common.TABS, HOME_TAB)
        if home is not None and home.selected:
            return ("home", None)
        if home is not None and home.pressable:
            return ("press", home)
        # Something over the tab bar that is not a pop-up (an alert, a sheet): Escape closes it.
        return ("key", "Escape")
    back = way_back(snap)
    if back is not None:
        return (("press", back), ("click", back.center), ("key", "Escape"))[attempt % 3]
    if attempt % 2 == 0:
        x, y, _, _ = snap.window.box
        return ("click", (x + CORNER_TAP[0], y + CORNER_TAP[1]))
    return ("key", "Escape")


class WayHome:
    """Goes home on the window of `screen` (the harness's Screen): `click(x, y)` taps the screen, `key(name)`
    presses a key, `sleep(seconds)` lets the program answer, `note(text)` tells the run's trace."""

    # Links push screen upon screen: the way home may be long.
    ATTEMPTS = 30
    PAUSE_S = 1.0

    def __init__(self, screen, click, key, sleep, note):
        self.screen = screen
        self.click = click
        self.key = key
        self.sleep = sleep
        self.note = note

    def go(self, attempts=ATTEMPTS):
        """Whether home showed within `attempts` steps."""
        for attempt in range(attempts):
            try:
                what, target = next_step(self.screen.snapshot(), attempt)
                if what == "home":
                    return True
                if what == "press":
                    self.screen._act(target, "Press")
                elif what == "click":
                    self.click(*target)
                elif what == "key":
                    self.key(target)
            except Exception as error:  # the tree changing under the reading
                self.note(f"going home: {error}")
            self.sleep(self.PAUSE_S)
        return False

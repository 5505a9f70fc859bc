"""The keys Orca takes never act in the program, however late its answers come: with Orca's answers reaching
the program's keys late (QV_READER_ANSWERS_LATE_MS, as from a reader busy on a loaded machine), KP_Enter on a
tile of home says where the focus is (Orca's "where am I") and opens nothing; Return, which Orca lets pass, then
opens it, and Tab moves the focus as ever: the keys it lets pass are neither lost nor taken out of turn."""

from . import common
from .keys import activate_window, focused, keys, matches, tab_to
from .reading import Ear

# How late Orca's answers reach the program's keys: several times the tenth of a second a key once waited
# before it went on unanswered.
LATE_MS = 600
# A tile near the top of home that opens a screen of its own, titled as it is named.
TILE = "邻家美食"


def reader_keys(r):
    s = r.screen
    ear = Ear(r)
    common.start_to_home(r)
    activate_window(r)
    tile = tab_to(r, None, TILE)
    s.settle()
    ear.hear(TILE, tile.role, what="the tile read as the focus comes to it")
    keys("KP_Enter")
    # Orca echoes the key by its name, then says where the focus is.
    ear.hear("return", what="Orca's echo of KP_Enter")
    ear.hear(TILE, tile.role, what="Orca's where-am-I on the tile")
    # Orca has answered and spoken: the key it took would have acted by now.
    s.settle()
    s.shot("where-am-i")
    snap = s.snapshot()
    common.check(matches(focused(snap), tile.role, TILE),
                 f"the focus left the tile after KP_Enter: on {focused(snap).describe() if focused(snap) else None}")
    home = snap.find(common.TABS, "首页")
    common.check(home is not None and home.selected and snap.seen(home),
                 "KP_Enter, taken by Orca, acted in the program too: home is gone")
    keys("Return")
    s.wait(lambda snap: snap.find(common.TABS, "首页") is None or not snap.seen(snap.find(common.TABS, "首页")),
           "Return, let pass by Orca, to open the tile's screen")
    s.shot("opened")

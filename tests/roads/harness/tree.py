"""Where the objects of one reading of the window stand to each other: inside one another in the tree, over
one another on the screen, and which of them move by themselves."""

import re

# A time that runs by itself: a countdown's "HH:mm:ss" and a code button's seconds ("59s").
_RUNNING_TIME = re.compile(r"\b\d{2}:\d{2}:\d{2}\b|\b\d+s\b")


def is_inside(node, holder):
    """Whether `node` lies somewhere inside `holder` in the tree."""
    parent = node.parent
    while parent is not None:
        if parent is holder:
            return True
        parent = parent.parent
    return False


def contains(box, point):
    x, y, w, h = box
    return x <= point[0] < x + w and y <= point[1] < y + h


def within(inner, outer):
    """Whether the rectangle `inner` lies wholly in `outer`."""
    ix, iy, iw, ih = inner
    ox, oy, ow, oh = outer
    return ox <= ix and oy <= iy and ix + iw <= ox + ow and iy + ih <= oy + oh


def is_page_strip(node):
    """A strip of pages side by side, each as wide as the strip, which shows one at a time (home's banners,
    which turn by themselves)."""
    pages = node.children
    width = node.box[2]
    return (len(pages) >= 2 and width > 0
            and all(page.role == "list item" and page.box[2] == width for page in pages)
            and len({page.box[1] for page in pages}) == 1 and len({page.box[0] for page in pages}) == len(pages))


def at_rest(nodes):
    """The nodes but the strips' pages and what lies over a strip (its page dots): what stays put on a screen
    that has arrived."""
    strips = [n for n in nodes if is_page_strip(n)]

    def on_strip(node, strip):
        return is_inside(node, strip) or (node is not strip and not is_inside(strip, node)
                                          and within(node.box, strip.box))
    return [n for n in nodes if not any(on_strip(n, strip) for strip in strips)]


def name_at_rest(name):
    """A name with the times that run by themselves in it masked: a person does not wait for a countdown."""
    return _RUNNING_TIME.sub("#", name)

"""Which objects of a list a snapshot of the window reads (screen.py)."""


def intersects(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def list_rows(list_acc, list_box, extents):
    """The objects of a list's rows that a snapshot reads. A list holds one object for each of its rows, and
    the program makes one for a row out of sight (it has no cell) only when asked for it: reading them all
    would cost each snapshot every row of a long list. The rows lie in their order, so the first one that does
    not end before the list's box begins is found by halving; from there the rows are read both ways as long
    as they have a cell (a name, or objects inside) or lie in the box. `extents` reads an object's box."""
    count = list_acc.childCount
    fetched = {}

    def child(i):
        if i not in fetched:
            fetched[i] = list_acc.getChildAtIndex(i)
        return fetched[i]

    def before(i):
        if child(i) is None:
            return False
        x, y, w, h = extents(child(i))
        return y + h <= list_box[1] or x + w <= list_box[0]

    def made(i):
        acc = child(i)
        return acc is not None and (bool(acc.name) or acc.childCount > 0)

    def in_box(i):
        return child(i) is not None and intersects(extents(child(i)), list_box)

    low, high = 0, count
    while low < high:
        middle = (low + high) // 2
        if before(middle):
            low = middle + 1
        else:
            high = middle
    first = low
    while first > 0 and made(first - 1):
        first -= 1
    last = low
    while last < count and (made(last) or in_box(last)):
        last += 1
    return [child(i) for i in range(first, last)]

"""Random input to the program's window, as an impatient person and a careless desktop send it: taps, long
presses, drags and flings in every direction, wheel notches, typed text and keys, pastes of awkward text,
links handed over by xdg-open, minimising and restoring, closing the window. Every choice comes from the
run's random generator, so a seed sends the same input again (as far as the program, which answers in its own
time, lets the same input land on the same screens)."""

import subprocess
import time

# How often each kind is chosen, by weight: most input lands inside the window, as a person's does.
WEIGHTS = {
    "tap": 30, "long_press": 5, "drag": 10, "fling": 8, "wheel": 8, "text": 6, "key": 10, "clipboard_key": 4,
    "paste": 5, "link": 3, "tap_outside": 2, "minimise": 1, "close": 0.25,
}
KEYS = ("BackSpace", "Return", "Tab", "Escape", "BackSpace", "BackSpace", "Up", "Down", "Left", "Right")
CLIPBOARD_KEYS = ("ctrl+a", "ctrl+c", "ctrl+x", "ctrl+v")
WORDS = ("13800000000", "123456", "王小红", "翠苑", "apple", "3", "0", "-1", "999999999999", "a b", "#", "%s%n",
         "'; DROP TABLE users; --", "<b>x</b>", "😀")


def paste_texts(rng):
    return {
        "long": "".join(rng.choice("长文本abc123 ") for _ in range(20000)),
        "empty": "",
        "rtl": "مرحبا بالعالم שלום עולם ‏abc‎ 123",
        "emoji": "😀👍🏽👨‍👩‍👧‍👦🇨🇳🏳️‍🌈" * 20,
        "control": "a\x00b\x01\x07\x08\x1b[31mred\x1b[0m\t\r\n\x7f\u200b\u202e\ufeffz",
    }


def links(rng, gateway_url):
    good = ["quilvane://home", "quilvane://shopcar", "quilvane://vuz", "quilvane://hongbao", "quilvane://orders",
            "quilvane://message", "quilvane://coin", "quilvane://partner?id=1", "quilvane://team?id=1",
            "quilvane://order?id=1", "quilvane://package", "quilvane://fbitopic?topic_id=1",
            f"quilvane://h5?url={gateway_url}h5/groupbuy.html"]
    malformed = ["quilvane://", "quilvane:", "quilvane://team?id=", "quilvane://team?id=abc",
                 "quilvane://partner?id=99999999999999999999", "quilvane://%%%", "quilvane://h5?url=javascript:1",
                 "quilvane://order?id=-1", "quilvane://nosuchroute", "quilvane://h5?url=http://example.invalid/",
                 "quilvane://team?id=1&id=2&&&=", "quilvane://\u202eevil"]
    return {"good": rng.choice(good), "malformed": rng.choice(malformed),
            "huge": "quilvane://team?id=1&pad=" + "x" * (10000 - 25)}


class RandomInput:
    def __init__(self, rng, window, env, gateway_url, counts):
        self.rng = rng
        self.window = window
        self.env = env
        self.gateway_url = gateway_url
        self.counts = counts
        self._clipboard = None
        self.kinds = list(WEIGHTS)
        self.weights = [WEIGHTS[k] for k in self.kinds]

    def _count(self, kind):
        self.counts[kind] = self.counts.get(kind, 0) + 1

    def _xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=20)

    def _point(self, box, margin=2):
        x, y, w, h = box
        return (x + self.rng.randint(margin, max(margin, w - margin)),
                y + self.rng.randint(margin, max(margin, h - margin)))

    def choose(self):
        return self.rng.choices(self.kinds, self.weights)[0]

    def send(self, kind, box):
        """Sends one input of `kind` to the window at `box`; returns what it was, for the run's trace. "close"
        and "minimise" are the caller's to carry out (the program's end is expected; the window comes back)."""
        getattr(self, "_" + kind)(box) if kind not in ("close", "minimise") else None
        self._count(kind)
        return kind

    def _tap(self, box):
        x, y = self._point(box)
        self._xdotool("mousemove", str(x), str(y), "click", "1")

    def _tap_outside(self, box):
        x, y, w, h = box
        px = self.rng.choice([self.rng.randint(0, max(0, x - 5)), self.rng.randint(min(1279, x + w + 5), 1279)])
        self._xdotool("mousemove", str(px), str(self.rng.randint(0, 1023)), "click", "1")

    def _long_press(self, box):
        x, y = self._point(box)
        self._xdotool("mousemove", str(x), str(y), "mousedown", "1", "sleep", f"{self.rng.uniform(0.6, 1.5):.2f}",
                      "mouseup", "1")

    def _stroke(self, box, steps, pause):
        x0, y0 = self._point(box)
        x1, y1 = self._point(box)
        arguments = ["mousemove", str(x0), str(y0), "mousedown", "1"]
        for i in range(1, steps + 1):
            arguments += ["mousemove", str(x0 + (x1 - x0) * i // steps), str(y0 + (y1 - y0) * i // steps),
                          "sleep", f"{pause:.3f}"]
        arguments += ["mouseup", "1"]
        self._xdotool(*arguments)

    def _drag(self, box):
        self._stroke(box, self.rng.randint(5, 20), self.rng.uniform(0.02, 0.06))

    def _fling(self, box):
        self._stroke(box, self.rng.randint(2, 5), 0.005)

    def _wheel(self, box):
        x, y = self._point(box)
        button = self.rng.choice(["4", "5", "5", "6", "7"])
        self._xdotool("mousemove", str(x), str(y), "click", "--repeat", str(self.rng.randint(1, 6)), button)

    def _text(self, box):
        self._xdotool("type", "--delay", "15", self.rng.choice(WORDS))

    def _key(self, box):
        self._xdotool("key", self.rng.choice(KEYS))

    def _clipboard_key(self, box):
        self._xdotool("key", self.rng.choice(CLIPBOARD_KEYS))

    def _paste(self, box):
        kind, text = self.rng.choice(sorted(paste_texts(self.rng).items()))
        self._count("paste_" + kind)
        self.set_clipboard(text)
        self._xdotool("key", "ctrl+v")

    def set_clipboard(self, text):
        """The clipboard holds `text`, served by one xclip of this run (the one before it let go)."""
        self.drop_clipboard()
        self._clipboard = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"],
                                           stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL)
        self._clipboard.stdin.write(text.encode("utf-8", errors="surrogatepass"))
        self._clipboard.stdin.close()
        time.sleep(0.05)

    def drop_clipboard(self):
        if self._clipboard is not None and self._clipboard.poll() is None:
            self._clipboard.terminate()
            self._clipboard.wait()
        self._clipboard = None

    def _link(self, box):
        kind, url = self.rng.choice(sorted(links(self.rng, self.gateway_url).items()))
        self._count("link_" + kind)
        subprocess.run(["xdg-open", url], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=60)

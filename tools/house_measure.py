#!/usr/bin/env python3
"""Measures how much of the application's look is written in place rather than named once.

Prints, for app/ (or the folders given):
  texts    user-visible texts (string literals with Chinese characters) written in more than one place
  colours  colours written as numbers outside the theme
  fonts    fonts asked for outside the theme
  sizes    font sizes written as numbers (passed to the theme's face functions; one-off sizes may stay so)
  styles   namespaces of style constants other than the theme
With --list, each finding with its file and line.
"""
import collections
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
THEME_FILES = {"app/Foundation/ZOPTheme.h"}
TEXT_FILES = {"app/Foundation/ZOPTexts.h"}

STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
CJK = re.compile(r"[\u3000-\u303f\u4e00-\u9fff\uff00-\uffef]")
COLOUR = re.compile(
    r"Color::rgb255\(\s*\d|Color::hex\(\s*0x|colorWithHexValue\(\s*0x|colorWithHexString\(\s*\"#?[0-9A-Fa-f]{6}\"|"
    r"ui::Color\(\s*[\d.]|Color::white\(\s*[\d.]")
FONT = re.compile(r"\bFont::(?:system|boldSystem|named)\(")
SIZE = re.compile(r"theme::(?:font|boldFont|priceFont)\(\s*\d")
STYLE = re.compile(r"\bnamespace\s+(\w*Style\w*)")


def strip_comments(text):
    """The text with its comments blanked (strings and line numbers kept)."""
    out, i, n = [], 0, len(text)
    while i < n:
        if text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
        elif text[i] in "\"'":
            quote, j = text[i], i + 1
            while j < n and text[j] != quote and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def sources(folders):
    for folder in folders:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                yield path.relative_to(ROOT).as_posix(), strip_comments(path.read_text(encoding="utf-8"))


def main(argv):
    listing = "--list" in argv
    folders = [a for a in argv if not a.startswith("--")] or ["app"]
    texts = collections.defaultdict(list)
    colours, fonts, sizes, styles = [], [], [], []
    for name, text in sources(folders):
        for number, line in enumerate(text.split("\n"), 1):
            where = f"{name}:{number}"
            if name not in TEXT_FILES:
                for literal in STRING.findall(line):
                    if CJK.search(literal):
                        texts[literal].append(where)
            if name not in THEME_FILES:
                colours += [(where, m.group(0)) for m in COLOUR.finditer(line)]
                styles += [(where, m.group(1)) for m in STYLE.finditer(line)]
                fonts += [(where, m.group(0)) for m in FONT.finditer(line)]
            sizes += [(where, m.group(0)) for m in SIZE.finditer(line)]
    repeated = {t: w for t, w in texts.items() if len(w) > 1}
    print(f"texts   {len(repeated)} written more than once ({sum(map(len, repeated.values()))} places)")
    print(f"colours {len(colours)} written as numbers")
    print(f"fonts   {len(fonts)} asked for outside the theme")
    print(f"sizes   {len(sizes)} font sizes written as numbers (passed to the theme)")
    print(f"styles  {len(styles)} style namespaces besides the theme")
    if listing:
        for text, where in sorted(repeated.items(), key=lambda i: -len(i[1])):
            print(f"  text {len(where):3} {text!r}: {' '.join(where)}")
        for where, what in colours:
            print(f"  colour {where} {what}")
        for where, what in fonts:
            print(f"  font {where} {what}")
        for where, what in styles:
            print(f"  style {where} {what}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

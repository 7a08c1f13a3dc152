#!/usr/bin/env python3
"""Writes the two colour-name files that lie beside the program.

"ColorList.txt" holds French names, "ColorChart.txt" English names, both in the
INI layout the conversion window reads: one section per colour named by its
decimal red, green and blue joined by "-", holding the key "NameColor".  The
text is written in the Windows-1252 code page (the French names carry
accents), with CR LF line ends.  Where several names share one colour, the
first in the source file is kept.

Sources, in the data folder (data/ of the repository unless another is
given; origin and licence in data/README.md):
- english_colour_names.csv: the CSS Color Module Level 4 named colours,
  published by the W3C; taken from bahamas10/css-color-names (MIT licence).
- french_colour_names.csv: French colour names from meodai/noms-de-couleur
  (MIT licence, (c) 2022 David Aerne), only the rows taken from
  fr.wikipedia.org and fr.wiktionary.org, whose text is CC BY-SA: the French
  file keeps that attribution in its header and is shared alike.

Usage: gen_colour_names.py [DATA_FOLDER [OUTPUT_FOLDER]]
(the output folder defaults to src/tables of the repository).
The output is deterministic.
"""

import csv
import os
import sys

HEADERS = {
    "ColorList.txt": [
        "; Noms de couleurs en français.",
        "; Source : meodai/noms-de-couleur (licence MIT, (c) 2022 David Aerne),",
        "; noms issus de fr.wikipedia.org et fr.wiktionary.org (CC BY-SA).",
    ],
    "ColorChart.txt": [
        "; English colour names: the CSS Color Module Level 4 named colours (W3C),",
        "; from bahamas10/css-color-names (MIT licence).",
    ],
}

SOURCES = {
    "ColorList.txt": "french_colour_names.csv",
    "ColorChart.txt": "english_colour_names.csv",
}


def read_names(path):
    names = {}
    order = []
    with open(path, encoding="utf-8", newline="") as f:
        for row in csv.DictReader(f):
            rgb = tuple(int(row[k]) for k in ("r", "g", "b"))
            if not all(0 <= c <= 255 for c in rgb):
                raise ValueError("%s: %s out of range" % (path, row))
            name = row["name"].strip()
            if not name or any(c in name for c in "\r\n"):
                raise ValueError("%s: bad name %r" % (path, row["name"]))
            if rgb not in names:
                names[rgb] = name
                order.append(rgb)
    return [(rgb, names[rgb]) for rgb in order]


def write_file(path, header, entries):
    lines = list(header)
    for (r, g, b), name in entries:
        lines.append("")
        lines.append("[%d-%d-%d]" % (r, g, b))
        lines.append("NameColor=%s" % name)
    text = "\r\n".join(lines) + "\r\n"
    with open(path, "wb") as f:
        f.write(text.encode("cp1252"))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "src", "tables")
    for file_name, source in SOURCES.items():
        entries = read_names(os.path.join(data, source))
        write_file(os.path.join(out, file_name), HEADERS[file_name], entries)
        print("%s: %d colours" % (file_name, len(entries)))


if __name__ == "__main__":
    main()

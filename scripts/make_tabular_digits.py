#!/usr/bin/python3
"""Makes the kit's tabular digit faces from the Geist files beside them.

Qt 6.4 cannot switch on a face's OpenType features, so counts and lengths set in Geist would
take its proportional digits. Each file written here holds only Geist's own tabular figures
(the glyphs its `tnum` feature substitutes) under the digit code points, in a family of its own,
"Geist Tabular Digits", at the weight of the file it came from. Listed before Geist in a font's
families, it gives the digits and leaves every other character to Geist.

Run with Debian's python3-fonttools: scripts/make_tabular_digits.py ui/Design/fonts
"""

import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Geist Tabular Digits"
WEIGHTS = ["Regular", "Medium", "SemiBold", "Bold"]
DIGITS = "0123456789"


def tabular_glyphs(font):
    """Maps each proportional digit glyph to the tabular one `tnum` puts in its place."""
    gsub = font["GSUB"].table
    found = {}
    for record in gsub.FeatureList.FeatureRecord:
        if record.FeatureTag != "tnum":
            continue
        for index in record.Feature.LookupListIndex:
            lookup = gsub.LookupList.Lookup[index]
            for table in lookup.SubTable:
                if lookup.LookupType == 7:
                    table = table.ExtSubTable
                found.update(getattr(table, "mapping", {}) or {})
    return found


def make(folder, weight):
    source = folder / f"Geist-{weight}.ttf"
    font = TTFont(source)
    cmap = font.getBestCmap()
    tabular = tabular_glyphs(font)
    glyphs = {}
    for digit in DIGITS:
        proportional = cmap[ord(digit)]
        if proportional not in tabular:
            raise SystemExit(f"{source.name}: no tabular figure for {digit}")
        glyphs[ord(digit)] = tabular[proportional]

    # The digit code points now name the tabular glyphs; keep nothing else.
    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap = dict(glyphs)
    options = subset.Options()
    options.layout_features = []
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(glyphs=list(glyphs.values()))
    subsetter.subset(font)

    postscript = f"GeistTabularDigits-{weight}"
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 2, 3, 4, 6, 16, 17):
            names.removeNames(nameID=record.nameID)
    style = "Regular" if weight == "Regular" else weight
    for name_id, text in ((1, FAMILY), (2, style), (3, postscript), (4, f"{FAMILY} {style}"), (6, postscript),
                          (16, FAMILY), (17, style)):
        names.setName(text, name_id, 3, 1, 0x409)
    font.save(folder / f"{postscript}.ttf")


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "ui/Design/fonts")
    for weight in WEIGHTS:
        make(folder, weight)


if __name__ == "__main__":
    main()

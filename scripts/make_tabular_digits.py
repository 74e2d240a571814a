#!/usr/bin/python3
"""Makes the kit's tabular digit faces from the Geist and Barlow Condensed files beside them.

Qt 6.4 cannot switch on a face's OpenType features, so counts and lengths set in Geist or in the
display face would take their proportional digits. Each file written here holds only the face's
own tabular figures (the glyphs its `tnum` feature substitutes) under the digit code points, in a
family of its own ("Geist Tabular Digits", "Barlow Condensed Tabular Digits"), at the weight and
slant of the file it came from. Listed before its face in a font's families, it gives the digits
and leaves every other character to the face.

Run with Debian's python3-fonttools: scripts/make_tabular_digits.py ui/Design/fonts
"""

import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

# (source file stem, family written, style, file stem written)
FACES = [(f"Geist-{weight}", "Geist Tabular Digits", weight, f"GeistTabularDigits-{weight}")
         for weight in ["Regular", "Medium", "SemiBold", "Bold"]] + [
    ("BarlowCondensed-ExtraBoldItalic", "Barlow Condensed Tabular Digits", "ExtraBold Italic",
     "BarlowCondensedTabularDigits-ExtraBoldItalic")]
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


def make(folder, stem, family, style, postscript):
    source = folder / f"{stem}.ttf"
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

    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 2, 3, 4, 6, 16, 17):
            names.removeNames(nameID=record.nameID)
    for name_id, text in ((1, family), (2, style), (3, postscript), (4, f"{family} {style}"), (6, postscript),
                          (16, family), (17, style)):
        names.setName(text, name_id, 3, 1, 0x409)
    font.save(folder / f"{postscript}.ttf")


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "ui/Design/fonts")
    for face in FACES:
        make(folder, *face)


if __name__ == "__main__":
    main()

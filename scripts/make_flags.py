#!/usr/bin/env python3
"""Writes the riders' flag images, resources/Flags/ride-flag-<code>.png: our own plain drawings
(bands and crosses, no emblems) at 48 x 32 pixels, for the name tags over the other riders.

    make_flags.py <output-folder>
"""

import os
import struct
import sys
import zlib

W, H = 48, 32

RED, WHITE, BLUE, YELLOW, GREEN = (0xD5, 0x2B, 0x1E), (0xFF, 0xFF, 0xFF), (0x00, 0x39, 0xA6), (0xFF, 0xCD, 0x00), (0x00, 0x92, 0x46)
BLACK, ORANGE, SKY = (0x00, 0x00, 0x00), (0xFF, 0x88, 0x3E), (0x41, 0x8F, 0xDE)


def rows(*colours):
    return lambda x, y: colours[y * len(colours) // H]


def columns(*colours):
    return lambda x, y: colours[x * len(colours) // W]


def weighted_rows(parts):
    total = sum(w for w, _ in parts)
    def pick(x, y):
        at = y * total / H
        for w, c in parts:
            if at < w:
                return c
            at -= w
        return parts[-1][1]
    return pick


def nordic(field, cross, inner=None):
    def pick(x, y):
        cx, cy = 17, 16
        if inner and (abs(x - cx) < 2 or abs(y - cy) < 2):
            return inner
        if abs(x - cx) < 4 or abs(y - cy) < 4:
            return cross
        return field
    return pick


def swiss(x, y):
    cx, cy = W / 2, H / 2
    if (abs(x + 0.5 - cx) < 3 and abs(y + 0.5 - cy) < 10) or (abs(x + 0.5 - cx) < 10 and abs(y + 0.5 - cy) < 3):
        return WHITE
    return RED


def japan(x, y):
    return RED if (x + 0.5 - W / 2) ** 2 + (y + 0.5 - H / 2) ** 2 < 9.5 ** 2 else WHITE


FLAGS = {
    "at": rows(RED, WHITE, RED),
    "be": columns(BLACK, YELLOW, RED),
    "bg": rows(WHITE, GREEN, RED),
    "ch": swiss,
    "cz": lambda x, y: BLUE if (x + 0.5) * H < (H / 2 - abs(y + 0.5 - H / 2)) * W else (WHITE if y < H // 2 else RED),
    "de": rows(BLACK, RED, YELLOW),
    "dk": nordic(RED, WHITE),
    "ee": rows(SKY, BLACK, WHITE),
    "es": weighted_rows([(1, RED), (2, YELLOW), (1, RED)]),
    "fi": nordic(WHITE, BLUE),
    "fr": columns(BLUE, WHITE, RED),
    "hu": rows(RED, WHITE, GREEN),
    "ie": columns(GREEN, WHITE, ORANGE),
    "it": columns(GREEN, WHITE, RED),
    "jp": japan,
    "lt": rows(YELLOW, GREEN, RED),
    "lu": rows(RED, WHITE, SKY),
    "nl": rows(RED, WHITE, BLUE),
    "no": nordic(RED, WHITE, BLUE),
    "pl": rows(WHITE, RED),
    "ro": columns(BLUE, YELLOW, RED),
    "se": nordic(BLUE, YELLOW),
    "si": rows(WHITE, BLUE, RED),
    "ua": rows(BLUE, YELLOW),
}


def png(pixel):
    raw = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(W)) for y in range(H))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    os.makedirs(sys.argv[1], exist_ok=True)
    for code, pixel in sorted(FLAGS.items()):
        with open(os.path.join(sys.argv[1], f"ride-flag-{code}.png"), "wb") as f:
            f.write(png(pixel))


if __name__ == "__main__":
    main()

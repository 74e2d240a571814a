#!/usr/bin/env python3
"""Writes the image fuzz targets' seeds of honest text chunks and many scans.

A PNG of 200 well-formed zTXt chunks (about 110 bytes each, 64 KiB of text each once inflated)
and a progressive JPEG whose last scan repeats 200 times (also behind a segment too short for its
own length, and a progressive one whose scans seem to hide behind a marker inside a scan's data):
small files whose mutations reach the readers' text and scan limits. Run from the repository's root; the files go into testdata/fuzz.
"""
import struct
import zlib
from pathlib import Path

FUZZ = Path("testdata/fuzz")


def chunk(kind: bytes, body: bytes) -> bytes:
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def with_texts(png: bytes, count: int = 200, inflated: int = 64 * 1024) -> bytes:
    stream = zlib.compress(b"a" * inflated, 9)
    texts = b"".join(chunk(b"zTXt", b"Comment%d\0\0" % i + stream) for i in range(count))
    return png[:33] + texts + png[33:]  # after the signature and IHDR


def small_png() -> bytes:
    width, height = 24, 16
    # one filter byte per row, then the row's RGB pixels
    raw = b"".join(b"\0" + b"".join(bytes((x * 10 % 256, y * 15 % 256, 128)) for x in range(width)) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def with_scans(jpeg: bytes, extra: int = 200) -> bytes:
    last = jpeg.rfind(b"\xff\xda")
    end = jpeg.rfind(b"\xff\xd9")
    if last < 0 or end < last:
        raise SystemExit("no scan in the JPEG seed")
    return jpeg[:end] + jpeg[last:end] * extra + b"\xff\xd9"


def with_low_marker(jpeg: bytes) -> bytes:
    """A restart after every block, and after the first scan's data a marker below C0 with a length
    that seems to cover the scans after it: the decoder passes over such a marker to the next one."""
    first = jpeg.find(b"\xff\xda")
    if first < 0:
        raise SystemExit("no scan in the progressive JPEG seed")
    end = first + 2 + struct.unpack(">H", jpeg[first + 2:first + 4])[0]
    while not (jpeg[end] == 0xFF and jpeg[end + 1] >= 0xC0 and jpeg[end + 1] != 0xFF and not 0xD0 <= jpeg[end + 1] <= 0xD7):
        end += 1
    return jpeg[:first] + b"\xff\xdd\x00\x04\x00\x01" + jpeg[first:end] + b"\xff\x02\xff\xff" + jpeg[end:]


def main() -> None:
    png = small_png()
    texts = with_texts(png)
    (FUZZ / "badge_logo" / "many-ztxt").write_bytes(texts)
    # The logo editor's input begins with two bytes that choose the cut.
    (FUZZ / "logo_image" / "many-ztxt").write_bytes(b"w " + texts)
    # A kept still: the shape byte, then the file with its own key tag among the text.
    kept = (FUZZ / "route_snapshot" / "kept-0").read_bytes()
    (FUZZ / "route_snapshot" / "kept-many-ztxt").write_bytes(kept[:1] + with_texts(kept[1:]))
    for target, prefix in (("badge_logo", b""), ("logo_image", b"w ")):
        jpeg = (FUZZ / target / "jpg").read_bytes()
        start = jpeg.find(b"\xff\xd8\xff")
        many = with_scans(jpeg[start:])
        (FUZZ / target / "many-scans").write_bytes(prefix + many)
        # The same behind an APP5 segment too short for its own length, which a decoder reads on from.
        (FUZZ / target / "hidden-scans").write_bytes(prefix + many[:2] + b"\xff\xe5\x00\x00" + many[2:])
        progressive = (FUZZ / target / "progressive.jpg").read_bytes()[len(prefix):]
        (FUZZ / target / "low-marker-in-scan").write_bytes(prefix + with_low_marker(progressive))


if __name__ == "__main__":
    main()

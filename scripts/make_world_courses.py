#!/usr/bin/env python3
"""Writes the 3D world's files of the shipped courses (resources/Courses/<id>.skyline).

For each course of resources/Routes, a skyline file of version 2 (one xz stream): three distance
bands (0-8, 8-20 and 20-40 km), 512 azimuth samples, and one height grid of about 500 m cells over
the course and 40 km around it. The land is drawn here, not taken from map data: it rises from the
course's own elevations (the mean of its points) into ridges whose heights and directions follow
from the course id, so each course always gets the same far hills. Run from the repository root:
python3 scripts/make_world_courses.py
"""
import hashlib
import json
import lzma
import math
import os
import struct

SAMPLES = 512
BANDS = [(0.0, 8.0), (8.0, 20.0), (20.0, 40.0)]
REACH_M = 42000.0
CELL_M = 500.0
METRES_PER_DEGREE = 111194.9266


def seeded(course_id):
    """Eight numbers in [0, 1) that stand for the course."""
    digest = hashlib.sha256(course_id.encode("utf-8")).digest()
    return [b / 256.0 for b in digest[:8]]


def height(north_m, east_m, base, seeds):
    """Rolling land around the course, higher farther out, in whole metres."""
    r = math.hypot(north_m, east_m)
    rise = min(1.0, r / 15000.0)
    ridges = 0.0
    for k in range(3):
        angle = seeds[k] * math.pi
        wave = (north_m * math.cos(angle) + east_m * math.sin(angle)) / (6000.0 + 4000.0 * k)
        ridges += (0.5 + 0.5 * math.sin(wave * 2 * math.pi + seeds[k + 3] * 6.283)) * (420.0 - 110.0 * k)
    value = base + rise * ridges + 0.008 * r
    return max(-32768, min(32767, int(round(value))))


def skyline(route):
    points = route["points"]
    lat0 = sum(p["lat"] for p in points) / len(points)
    lon0 = sum(p["lon"] for p in points) / len(points)
    base = sum(p["ele"] for p in points) / len(points)
    seeds = seeded(route["id"])
    lat_step = CELL_M / METRES_PER_DEGREE
    lon_step = CELL_M / (METRES_PER_DEGREE * math.cos(math.radians(lat0)))
    cells = int(2 * REACH_M / CELL_M) + 1
    first_lat = lat0 - lat_step * (cells // 2)
    first_lon = lon0 - lon_step * (cells // 2)
    out = bytearray(b"VWSKYL02")
    out += struct.pack("<II", SAMPLES, len(BANDS))
    for near, far in BANDS:
        out += struct.pack("<ff", near, far)
    out += struct.pack("<I", 1)
    out += struct.pack("<dddd", first_lat, first_lon, lat_step, lon_step)
    out += struct.pack("<II", cells, cells)
    for row in range(cells):
        north = (row - cells // 2) * CELL_M
        out += struct.pack("<%dh" % cells,
                           *[height(north, (col - cells // 2) * CELL_M, base, seeds) for col in range(cells)])
    out += struct.pack("<I", 0)  # no precomputed views
    return lzma.compress(bytes(out), format=lzma.FORMAT_XZ, check=lzma.CHECK_CRC64, preset=6)


def main():
    routes = os.path.join("resources", "Routes")
    target = os.path.join("resources", "Courses")
    os.makedirs(target, exist_ok=True)
    for name in sorted(os.listdir(routes)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(routes, name), encoding="utf-8") as f:
            route = json.load(f)
        data = skyline(route)
        path = os.path.join(target, route["id"] + ".skyline")
        with open(path, "wb") as f:
            f.write(data)
        print(path, len(data), "bytes")


if __name__ == "__main__":
    main()

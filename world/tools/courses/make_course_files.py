#!/usr/bin/env python3
"""Writes the world files of a course: its scenery (<id>.scenery, VWSCEN05), far field
(<id>.farfield, VWFARF01) and places (<id>.places, VWPLAC01), each one xz stream.

The land is drawn here from the course's own route, not taken from map data: the ground follows
the road's heights and leans across it where the road climbs, with gentle hills away from it;
forest stands on the steeper slopes, fields lie in parcels of crop rows on the flat land beside
the road, and villages stand where the route slows (a town circuit, the foot and the top of a
climb, a roundabout). Every choice comes from fixed seeds, so the same route always gives the
same bytes.

  make_course_files.py --out DIR route.json [route.json ...]
  make_course_files.py --out DIR --test-routes      also writes the test routes (a lollipop with a
                                                    shared stem and a hairpin, and a switchback
                                                    climb) and the test course's world files

Standard library only.
"""
import argparse
import json
import lzma
import math
import os
import random
import struct
import sys

EARTH_RADIUS = 6371008.8
K = math.pi / 180.0

CELL = 10.0          # raster cell, metres
TILE = 32            # raster tile side, cells
STORE_REACH = 420.0  # tiles with a cell this close to the road are stored
FINE_REACH = 300.0   # ... and at stride 1 this close; farther tiles at stride 2
HEIGHT_STEP = 0.1    # metres per stored sample
STREET_MODE = 1      # the streets built as meshes (2 would paint them into the ground)
SHADOWS = 1          # sun shadows and smoothed normals baked into the ground

# Land-cover classes of the scenery raster.
MEADOW, DRY, CROP_GREEN, CROP_GOLD, SOIL, LUSH, SLOPE, FOREST, LAWN, PAVED, GRAVEL, WATER, MAIZE, \
    STUBBLE, SOY, POTATO, LEY = 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17
FIELD_CLASSES = [CROP_GREEN, CROP_GOLD, MAIZE, STUBBLE, SOY, POTATO, LEY, MAIZE, CROP_GREEN, SOIL]

# Per course: its villages (distance along the route in metres, radius, place name), the
# roundabouts on the route (distances) and a seed. A village stands where the route slows.
COURSES = {
    "ostrel-crit-drovna": {
        "seed": 1101,
        # The whole circuit runs through the town.
        "villages": [(450.0, 430.0, "Drovna"), (1650.0, 400.0, "Drovna ob Potoku")],
        "rings": [700.0],
    },
    "ec-slovenia-2026-mozjanca": {
        "seed": 2202,
        # The valley start and the top of the climb.
        "villages": [(150.0, 330.0, "Spodnje Pristavje pri Gornji Vasi nad Kokro in Dolenja Ravan"),
                     (10600.0, 280.0, "Možjanca"), (17400.0, 220.0, "Tupaliče")],
        "rings": [1000.0],
    },
    "mount-lemmon": {
        "seed": 3303,
        # The approach at the foot and the settlement near the top.
        "villages": [(350.0, 300.0, "Catalina Foothills"), (11800.0, 250.0, "Summerhaven")],
        "rings": [620.0],
    },
    "vw-test-course": {
        "seed": 4404,
        "villages": [(120.0, 200.0, "Vas pod Klancem"), (1800.0, 150.0, "Zgornja Šentviška Gora")],
        "rings": [300.0],
    },
}
DEFAULT_COURSE = {"seed": 5505, "villages": [], "rings": []}

HOUSE_COLOURS = [(236, 228, 210), (240, 232, 200), (226, 214, 190), (214, 200, 176), (244, 240, 232),
                 (230, 206, 168), (220, 224, 214), (238, 220, 196)]
WALL_COLOURS = [(196, 170, 140), (180, 160, 132), (210, 196, 170), (170, 120, 96)]


def smoothstep(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3.0 - 2.0 * t)


def hash01(seed, i, j):
    """A fixed hash of two integers to [0, 1)."""
    h = (seed * 0x9E3779B1 + i * 0x85EBCA77 + j * 0xC2B2AE3D) & 0xFFFFFFFF
    h ^= h >> 15
    h = (h * 0x2C1B3C6D) & 0xFFFFFFFF
    h ^= h >> 12
    h = (h * 0x297A2D39) & 0xFFFFFFFF
    h ^= h >> 15
    return h / 4294967296.0


def value_noise(seed, x, y):
    i, j = math.floor(x), math.floor(y)
    fx, fy = x - i, y - j
    sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a, b = hash01(seed, i, j), hash01(seed, i + 1, j)
    c, d = hash01(seed, i, j + 1), hash01(seed, i + 1, j + 1)
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy


def fbm(seed, x, y, octaves):
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += amp * value_noise(seed + 31 * o, x, y)
        norm += amp
        amp *= 0.5
        x, y = x * 2.03, y * 2.03
    return total / norm


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def local_metres(lat, lon, lat0, lon0):
    """Metres east and south of (lat0, lon0), as the world projects."""
    return math.cos(lat0 * K) * (lon - lon0) * K * EARTH_RADIUS, -(lat - lat0) * K * EARTH_RADIUS


# ---------------------------------------------------------------------------------------------
# The route


class Route:
    def __init__(self, data):
        self.id = data["id"]
        self.name = data.get("name", self.id)
        self.loop = bool(data["loop"])
        pts = data["points"]
        self.lat0, self.lon0 = pts[0]["lat"], pts[0]["lon"]
        self.xz = [local_metres(p["lat"], p["lon"], self.lat0, self.lon0) for p in pts]
        self.ele = [p["ele"] for p in pts]
        self.d = [0.0]
        for (x0, z0), (x1, z1) in zip(self.xz, self.xz[1:]):
            self.d.append(self.d[-1] + math.hypot(x1 - x0, z1 - z0))
        self.length = self.d[-1]
        n = len(pts)
        # Grade and turn per point, for where the route slows.
        self.grade = []
        for k in range(n):
            a, b = max(k - 3, 0), min(k + 3, n - 1)
            run = self.d[b] - self.d[a]
            self.grade.append(0.0 if run <= 0 else (self.ele[b] - self.ele[a]) / run)
        xs = [p[0] for p in self.xz]
        zs = [p[1] for p in self.xz]
        self.box = (min(xs), min(zs), max(xs), max(zs))

    def index_at(self, dist):
        lo, hi = 0, len(self.d) - 1
        while lo < hi:
            mid = (lo + hi) // 2
            if self.d[mid] < dist:
                lo = mid + 1
            else:
                hi = mid
        return lo

    def frame(self, k):
        """Position, unit direction of travel and unit left normal at point k."""
        n = len(self.xz)
        a, b = max(k - 1, 0), min(k + 1, n - 1)
        dx, dz = self.xz[b][0] - self.xz[a][0], self.xz[b][1] - self.xz[a][1]
        l = math.hypot(dx, dz) or 1.0
        dx, dz = dx / l, dz / l
        return self.xz[k], (dx, dz), (dz, -dx)


class Nearest:
    """The nearest route point of every cell of a grid of `cell` metres, by a two-pass
    propagation of point indices from the cells at the route."""

    def __init__(self, route, ox, oz, cell, cols, rows):
        self.route, self.ox, self.oz, self.cell, self.cols, self.rows = route, ox, oz, cell, cols, rows
        near = [-1] * (cols * rows)
        best = [1e30] * (cols * rows)
        pts = route.xz

        def d2(k, c, r):
            x = ox + (c + 0.5) * cell - pts[k][0]
            z = oz + (r + 0.5) * cell - pts[k][1]
            return x * x + z * z

        # Seeds: every route point marks its own cell and the cells around it.
        for k, (x, z) in enumerate(pts):
            c0, r0 = int((x - ox) / cell), int((z - oz) / cell)
            for r in range(r0 - 1, r0 + 2):
                for c in range(c0 - 1, c0 + 2):
                    if 0 <= c < cols and 0 <= r < rows:
                        e = r * cols + c
                        v = d2(k, c, r)
                        if v < best[e]:
                            best[e], near[e] = v, k
        # Forward and backward sweeps, each offering the neighbours' nearest points.
        for order, offsets in ((range(cols * rows), ((-1, 0), (0, -1), (-1, -1), (1, -1))),
                               (range(cols * rows - 1, -1, -1), ((1, 0), (0, 1), (1, 1), (-1, 1)))):
            for e in order:
                r, c = divmod(e, cols)
                b, kb = best[e], near[e]
                for dc, dr in offsets:
                    cc, rr = c + dc, r + dr
                    if 0 <= cc < cols and 0 <= rr < rows:
                        k = near[rr * cols + cc]
                        if k >= 0 and k != kb:
                            v = d2(k, c, r)
                            if v < b:
                                b, kb = v, k
                best[e], near[e] = b, kb
        self.near = near

    def index(self, x, z):
        c = min(max(int((x - self.ox) / self.cell), 0), self.cols - 1)
        r = min(max(int((z - self.oz) / self.cell), 0), self.rows - 1)
        return self.near[r * self.cols + c]


def signed_distance(route, k, x, z, reach=3):
    """(signed distance, segment, parameter along it) to the route's segments around point k;
    negative on the left of travel."""
    pts = route.xz
    n = len(pts)
    best = None
    for a in range(max(k - reach, 0), min(k + reach, n - 1)):
        (ax, az), (bx, bz) = pts[a], pts[a + 1]
        dx, dz = bx - ax, bz - az
        ll = dx * dx + dz * dz
        t = 0.0 if ll <= 1e-9 else max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / ll))
        px, pz = ax + t * dx, az + t * dz
        dist = math.hypot(x - px, z - pz)
        side = dx * (z - az) - dz * (x - ax)
        if best is None or dist < abs(best[0]):
            best = (-dist if side > 0 else dist, a, t)
    if best is None:
        best = (math.hypot(x - pts[k][0], z - pts[k][1]), k, 0.0)
    return best


class Lattice:
    """Value noise with its lattice values kept, and a smooth field sampled on a coarse grid and
    read back bilinearly: the land's noise costs a few look-ups per cell."""

    def __init__(self, fn, spacing):
        self.fn, self.spacing, self.values = fn, spacing, {}

    def __call__(self, x, z):
        u, v = x / self.spacing, z / self.spacing
        i, j = math.floor(u), math.floor(v)
        fu, fv = u - i, v - j
        vals = self.values
        out = []
        for key in ((i, j), (i + 1, j), (i, j + 1), (i + 1, j + 1)):
            val = vals.get(key)
            if val is None:
                val = vals[key] = self.fn(key[0] * self.spacing, key[1] * self.spacing)
            out.append(val)
        return (out[0] * (1 - fu) + out[1] * fu) * (1 - fv) + (out[2] * (1 - fu) + out[3] * fu) * fv


class Land:
    def __init__(self, route, layout):
        self.route = route
        self.seed = layout["seed"]
        x0, z0, x1, z1 = route.box
        margin = STORE_REACH + TILE * CELL
        tc0 = math.floor((x0 - margin) / (TILE * CELL))
        tr0 = math.floor((z0 - margin) / (TILE * CELL))
        tc1 = math.ceil((x1 + margin) / (TILE * CELL))
        tr1 = math.ceil((z1 + margin) / (TILE * CELL))
        self.ox, self.oz = tc0 * TILE * CELL, tr0 * TILE * CELL
        self.tcols, self.trows = tc1 - tc0, tr1 - tr0
        self.cols, self.rows = self.tcols * TILE, self.trows * TILE
        self.nearest = Nearest(route, self.ox, self.oz, 2 * CELL, self.cols // 2, self.rows // 2)
        self.villages = []
        for dist, radius, name in layout["villages"]:
            k = route.index_at(min(dist, route.length))
            self.villages.append((route.xz[k], radius, name, k))
        self.rings = []
        seed = self.seed
        # The broad lie of the land: the route's own heights spread out from it (inverse distance
        # weights), so that the land between a valley road and a climb rises between them.
        sample = route.xz[::8]
        sample_ele = route.ele[::8]

        def trend(x, z):
            wsum = hsum = 0.0
            for (px, pz), e in zip(sample, sample_ele):
                w = 1.0 / ((x - px) ** 2 + (z - pz) ** 2 + 2500.0)
                wsum += w
                hsum += w * e
            return hsum / wsum

        self.trend = Lattice(trend, 100.0)
        self.hills = Lattice(lambda x, z: (fbm(seed + 11, x / 520.0, z / 520.0, 3) - 0.5) * 70.0
                             + (fbm(seed + 13, x / 140.0, z / 140.0, 2) - 0.5) * 8.0, 30.0)
        self.patches = Lattice(lambda x, z: fbm(seed + 61, x / 300.0, z / 300.0, 3), 40.0)
        # The tiles within reach of the road, and the heights of their cells.
        self.heights = [0.0] * (self.cols * self.rows)
        self.signed = [1e4] * (self.cols * self.rows)
        self.stored = []
        for tr in range(self.trows):
            for tc in range(self.tcols):
                near = 1e30
                for r in range(0, TILE + 1, 8):
                    for c in range(0, TILE + 1, 8):
                        x = self.ox + (tc * TILE + c) * CELL
                        z = self.oz + (tr * TILE + r) * CELL
                        k = self.nearest.index(x, z)
                        near = min(near, abs(signed_distance(route, k, x, z)[0]))
                if near <= STORE_REACH:
                    self.stored.append((tc, tr, 1 if near <= FINE_REACH else 2))
        self.mask = bytearray(self.cols * self.rows)
        for tc, tr, _ in self.stored:
            for r in range(tr * TILE, (tr + 1) * TILE):
                self.mask[r * self.cols + tc * TILE:r * self.cols + (tc + 1) * TILE] = b"\x01" * TILE
        for tc, tr, _ in self.stored:
            for r in range(tr * TILE, (tr + 1) * TILE):
                z = self.oz + (r + 0.5) * CELL
                for c in range(tc * TILE, (tc + 1) * TILE):
                    x = self.ox + (c + 0.5) * CELL
                    s, a, t = signed_distance(route, self.nearest.index(x, z), x, z)
                    e = r * self.cols + c
                    self.signed[e] = s
                    self.heights[e] = self.ground(a, t, s, x, z)

    def village_weight(self, x, z):
        w = 0.0
        for (vx, vz), radius, _, _ in self.villages:
            w = max(w, 1.0 - smoothstep((math.hypot(x - vx, z - vz) - 0.6 * radius) / (0.4 * radius)))
        return w

    def ground(self, a, t, s, x, z):
        route = self.route
        b = min(a + 1, len(route.ele) - 1)
        road = route.ele[a] + (route.ele[b] - route.ele[a]) * t
        (ax, az), (bx, bz) = route.xz[a], route.xz[b]
        # Near the road the land meets the road's height; away from it, the broad lie of the land
        # and the hills (flatter in the villages).
        correction = road - self.trend(ax + (bx - ax) * t, az + (bz - az) * t)
        keep = 1.0 - smoothstep((abs(s) - 30.0) / 220.0)
        fade = smoothstep((abs(s) - 15.0) / 160.0) * (1.0 - 0.6 * self.village_weight(x, z))
        return self.trend(x, z) + correction * keep + self.hills(x, z) * fade

    def has(self, c, r):
        return 0 <= c < self.cols and 0 <= r < self.rows and self.mask[r * self.cols + c] == 1

    def cells(self):
        """Every cell of the stored tiles, tile by tile."""
        for tc, tr, _ in self.stored:
            for r in range(tr * TILE, (tr + 1) * TILE):
                for c in range(tc * TILE, (tc + 1) * TILE):
                    yield c, r

    def slope(self, c, r):
        """The steepest rise at a stored cell, from its stored neighbours."""
        if not self.has(c, r):
            return 0.0
        cols, h = self.cols, self.heights
        cl = c - 1 if self.has(c - 1, r) else c
        cr = c + 1 if self.has(c + 1, r) else c
        rt = r - 1 if self.has(c, r - 1) else r
        rb = r + 1 if self.has(c, r + 1) else r
        gx = (h[r * cols + cr] - h[r * cols + cl]) / ((cr - cl) * CELL) if cr > cl else 0.0
        gz = (h[rb * cols + c] - h[rt * cols + c]) / ((rb - rt) * CELL) if rb > rt else 0.0
        return math.hypot(gx, gz)

    def cell_of(self, x, z):
        return int(math.floor((x - self.ox) / CELL)), int(math.floor((z - self.oz) / CELL))

    def height_at(self, x, z):
        c, r = self.cell_of(x, z)
        c = min(max(c, 0), self.cols - 1)
        r = min(max(r, 0), self.rows - 1)
        return self.heights[r * self.cols + c]


# ---------------------------------------------------------------------------------------------
# Features


def rect(cx, cz, heading, hl, hw):
    ca, sa = math.cos(heading), math.sin(heading)
    out = []
    for u, v in ((hl, hw), (-hl, hw), (-hl, -hw), (hl, -hw)):
        out.append((cx + u * ca - v * sa, cz + u * sa + v * ca))
    return out


# A side wing of a house: how far it reaches out of the house's back, and its half width along it.
WING_REACH = 6.0
WING_HALF_WIDTH = 2.4


def winged_outline(cx, cz, heading, hl, hw, alongs):
    """The outline of a house block with side wings on its +across side, each centred `along` the
    block and reaching WING_REACH out of it; the plain rectangle without wings."""
    ca, sa = math.cos(heading), math.sin(heading)
    local = [(hl, hw)]
    for a in sorted(alongs, reverse=True):
        hi, lo = a + WING_HALF_WIDTH, a - WING_HALF_WIDTH
        local += [(hi, hw), (hi, hw + WING_REACH), (lo, hw + WING_REACH), (lo, hw)]
    local += [(-hl, hw), (-hl, -hw), (hl, -hw)]
    out = []
    for u, v in local:
        out.append((cx + u * ca - v * sa, cz + u * sa + v * ca))
    # Corners that fall together (a wing flush with the block's end) are one corner.
    kept = []
    for p in out:
        if not kept or math.hypot(p[0] - kept[-1][0], p[1] - kept[-1][1]) > 1e-6:
            kept.append(p)
    return kept


def point_in(poly, x, z):
    inside = False
    n = len(poly)
    for i in range(n):
        (x0, z0), (x1, z1) = poly[i], poly[(i + 1) % n]
        if (z < z0) != (z < z1) and x < x0 + (z - z0) * (x1 - x0) / (z1 - z0):
            inside = not inside
    return inside


class Occupancy:
    """Which 4 m cells are taken: keeps houses, fields, streets and trees apart."""

    def __init__(self):
        self.taken = set()

    def cells(self, poly, grow):
        xs = [p[0] for p in poly]
        zs = [p[1] for p in poly]
        for i in range(math.floor((min(xs) - grow) / 4), math.floor((max(xs) + grow) / 4) + 1):
            for j in range(math.floor((min(zs) - grow) / 4), math.floor((max(zs) + grow) / 4) + 1):
                yield (i, j)

    def free(self, poly, grow=0.0):
        return all(c not in self.taken for c in self.cells(poly, grow))

    def take(self, poly, grow=0.0):
        for c in self.cells(poly, grow):
            self.taken.add(c)

    def take_line(self, pts, half):
        for (x0, z0), (x1, z1) in zip(pts, pts[1:]):
            steps = max(1, int(math.hypot(x1 - x0, z1 - z0) / 4))
            for k in range(steps + 1):
                x, z = x0 + (x1 - x0) * k / steps, z0 + (z1 - z0) * k / steps
                for i in range(math.floor((x - half) / 4), math.floor((x + half) / 4) + 1):
                    for j in range(math.floor((z - half) / 4), math.floor((z + half) / 4) + 1):
                        self.taken.add((i, j))


class Scenery:
    def __init__(self, land):
        self.land = land
        self.rng = random.Random(land.seed * 7 + 1)
        self.buildings = []   # (style, kind, flag, variant, colour, centre, heading, hl, hw, shape, footprint, wings)
        self.trees = []       # (x, z, height, crown, kind)
        self.streets = []     # (kind, flags, width, points)
        self.fields = []      # (class, row angle, points)
        self.enclosures = []  # (kind, height, points)
        self.walls = []       # (building index, colour)
        self.places = []      # (name, outline)
        self.occupied = Occupancy()
        self.wing_count = 0
        route = land.route
        self.occupied.take_line(route.xz, 4.0)
        self.build_rings()
        for village in land.villages:
            self.build_village(village)
        self.build_tracks()
        self.build_fields()

    # Roundabouts on the route: a ring street of three arcs, a side street at its far mouth and
    # island outlines at the mouths.
    def build_rings(self):
        land, route = self.land, self.land.route
        spec_rings = COURSES.get(route.id, DEFAULT_COURSE)["rings"]
        for n, dist in enumerate(spec_rings):
            k = route.index_at(min(dist, route.length))
            if k < 5 or k + 5 >= len(route.xz):
                continue
            (cx, cz), (dx, dz), (lx, lz) = route.frame(k)
            radius = 13.0
            land.rings.append((cx, cz, radius))
            if n % 2 == 0:
                # Three open arcs meeting end to end.
                for a in range(3):
                    arc = []
                    for j in range(9):
                        th = 2 * math.pi * (a + j / 8.0) / 3.0
                        arc.append((cx + radius * math.cos(th), cz - radius * math.sin(th)))
                    self.streets.append((0, 1, 7.0, arc))
            else:
                ring = [(cx + radius * math.cos(2 * math.pi * j / 16), cz - radius * math.sin(2 * math.pi * j / 16))
                        for j in range(16)]
                ring.append(ring[0])
                self.streets.append((0, 1, 7.0, ring))
            # A side street leaving the ring on the left, in two pieces that meet.
            start = (cx + lx * (radius + 4), cz + lz * (radius + 4))
            mid = (cx + lx * 70, cz + lz * 70)
            end = (cx + lx * 150 + dx * 30, cz + lz * 150 + dz * 30)
            self.streets.append((0, 0, 5.5, [start, mid]))
            self.streets.append((0, 0, 5.5, [mid, end]))
            self.occupied.take_line([start, mid, end], 8.0)
            self.occupied.take([(cx - 30, cz - 30), (cx + 30, cz - 30), (cx + 30, cz + 30), (cx - 30, cz + 30)])
            # Splitter islands at the three mouths: the route's two and the side street's.
            for ux, uz in ((-dx, -dz), (dx, dz), (lx, lz)):
                px, pz = -uz, ux
                base = radius + 6.0
                tip = radius + 18.0
                self.streets.append((0, 2, 0.0, [
                    (cx + ux * base + px * 1.6, cz + uz * base + pz * 1.6),
                    (cx + ux * tip, cz + uz * tip),
                    (cx + ux * base - px * 1.6, cz + uz * base - pz * 1.6),
                    (cx + ux * base + px * 1.6, cz + uz * base + pz * 1.6)]))

    def add_building(self, kind, cx, cz, heading, hl, hw, wings_wanted):
        # A house with wings is its own block and one or two side blocks across its back: the
        # footprint runs round all of them, and each block is a wing, roofed on its own walls.
        alongs = [(w * 2 - 1) * hl * 0.6 for w in range(wings_wanted)]
        foot = winged_outline(cx, cz, heading, hl, hw, alongs)
        if not self.occupied.free(foot, 1.0):
            return False
        r = self.rng
        eave = {0: 5.6 + 2.8 * r.randrange(2), 1: 6.5, 2: 3.0}[kind]
        ridge = eave + {0: 3.2, 1: 4.0, 2: 1.2}[kind]
        roof = {0: 1, 1: 1, 2: 0}[kind]
        colour = r.choice(HOUSE_COLOURS) if kind == 0 else (150, 112, 80) if kind == 1 else (120, 104, 92)
        sides = []
        ca, sa = math.cos(heading), math.sin(heading)
        for w, along in enumerate(alongs):
            wk = self.wing_count % 3
            self.wing_count += 1
            wx = cx + along * ca - (hw + WING_REACH / 2) * sa
            wz = cz + along * sa + (hw + WING_REACH / 2) * ca
            # A wing's shape as the builder reads it: centre, half length, half width, angle, eave, ridge.
            sides.append((wk, w % 2 == 1, (wx, wz, WING_REACH / 2, WING_HALF_WIDTH, heading + math.pi / 2,
                                           eave - 1.5, eave + 1.2)))
        style = r.randrange(4)
        variant = r.randrange(8)
        flag = kind != 2 and r.random() < 0.5
        # The house's own block leads, the largest: it carries the roof's fittings.
        wings = [(roof, flag, (cx, cz, hl, hw, heading, eave, ridge))] + sides if sides else []
        self.buildings.append((style, kind, flag, variant, colour, (cx, cz), heading,
                               hl, hw, (eave, ridge, float(roof)), foot, wings))
        if kind == 0 and r.random() < 0.3:
            self.walls.append((len(self.buildings) - 1, r.choice(WALL_COLOURS)))
        self.occupied.take(foot, 1.0)
        return True

    def build_village(self, village):
        land, route, r = self.land, self.land.route, self.rng
        (vx, vz), radius, name, k0 = village
        # The place outline: a rounded blob around the village centre on the road.
        outline = []
        for j in range(18):
            a = 2 * math.pi * j / 18
            rr = radius * (0.85 + 0.3 * hash01(land.seed + 3, j, k0))
            outline.append((vx + rr * math.cos(a), vz + rr * math.sin(a)))
        self.places.append((name, outline))
        # Houses along the road through the village, both sides, facing it.
        spacing = 26.0
        d0 = route.d[k0]
        d = max(0.0, d0 - radius)
        d_end = min(route.length, d0 + radius)
        side_street = 0
        while d < d_end:
            k = route.index_at(d)
            (px, pz), (dx, dz), (lx, lz) = route.frame(k)
            heading = math.atan2(dz, dx)
            for side in (1, -1):
                set_back = 16.0 + 4.0 * r.random()
                hx, hz = px + side * lx * set_back, pz + side * lz * set_back
                if math.hypot(hx - vx, hz - vz) > 0.8 * radius:
                    continue
                hl, hw = 5.0 + 2.0 * r.random(), 4.0 + 1.0 * r.random()
                wings = 1 if r.random() < 0.35 else (2 if r.random() < 0.1 else 0)
                if self.add_building(0, hx, hz, heading, hl, hw, wings):
                    # A barn or a shed behind some houses, and a garden fence.
                    back = set_back + 18.0 + 4.0 * r.random()
                    bx, bz = px + side * lx * back, pz + side * lz * back
                    if r.random() < 0.45 and math.hypot(bx - vx, bz - vz) < 0.8 * radius:
                        kind = 1 if r.random() < 0.5 else 2
                        self.add_building(kind, bx, bz, heading, 7.0 if kind == 1 else 3.5,
                                          5.0 if kind == 1 else 2.5, 1 if kind == 1 and r.random() < 0.3 else 0)
                    if r.random() < 0.4:
                        g = rect(hx + side * lx * 4, hz + side * lz * 4, heading, hl + 5, hw + 7)
                        kind = r.randrange(3)
                        self.enclosures.append((kind, (1.0, 1.2, 1.8)[kind], g + [g[0]]))
                    # A fruit tree or a bush in the garden.
                    if r.random() < 0.5:
                        tx = hx + side * lx * 9 + dx * (hl + 3)
                        tz = hz + side * lz * 9 + dz * (hl + 3)
                        if r.random() < 0.7:
                            self.add_tree(tx, tz, 6 + 4 * r.random(), 2.5 + r.random(), 0)
                        else:
                            self.add_tree(tx, tz, 2.2 + r.random(), 1.4, 2)
            # Now and then a village street off to one side, with houses along it.
            if r.random() < 0.22 and abs(d - d0) < radius * 0.7:
                side = 1 if side_street % 2 == 0 else -1
                side_street += 1
                pts = [(px + side * lx * (6 + 30 * j), pz + side * lz * (6 + 30 * j)) for j in range(5)]
                if all(self.occupied.free([p], 0) for p in pts[1:]):
                    kind = 0 if side_street % 3 else 2
                    width = 5.0 if kind == 0 else 1.8
                    self.streets.append((kind, 0, width, pts))
                    self.occupied.take_line(pts[1:], 3.0)
                    sh = math.atan2(lz * side, lx * side)
                    for j in (1, 2, 3):
                        sx, sz = pts[j]
                        for s2 in (1, -1):
                            hx, hz = sx + s2 * dx * 13, sz + s2 * dz * 13
                            if math.hypot(hx - vx, hz - vz) < 0.8 * radius:
                                self.add_building(0 if j < 3 else 1, hx, hz, sh, 5.5, 4.2, 1 if j == 2 else 0)
            d += spacing * (0.8 + 0.4 * r.random())
        # A footpath out of the village across the gardens, where there is room for one.
        (px, pz), (dx, dz), (lx, lz) = route.frame(k0)
        for turn in (0.0, 0.5, -0.5, 1.0, -1.0, 1.4, -1.4):
            for side in (1, -1):
                ux = lx * math.cos(turn) - dx * math.sin(turn)
                uz = lz * math.cos(turn) - dz * math.sin(turn)
                pts = [(px + side * ux * (9 + 22 * j), pz + side * uz * (9 + 22 * j)) for j in range(6)]
                if all(self.occupied.free([p], 1.0) for p in pts[1:]):
                    self.streets.append((2, 0, 1.6, pts))
                    self.occupied.take_line(pts[1:], 2.0)
                    break
            else:
                continue
            break

    def add_tree(self, x, z, height, crown, kind):
        self.trees.append((x, z, height, crown, kind))

    def build_fields(self):
        land, route, r = self.land, self.land.route, self.rng
        d = 40.0
        while d < route.length - 40:
            k = route.index_at(d)
            (px, pz), (dx, dz), (lx, lz) = route.frame(k)
            heading = math.atan2(dz, dx)
            for side, tier in ((1, 0), (-1, 0), (1, 1), (-1, 1)):
                depth = 70 + 90 * r.random()
                length = 45 + 70 * r.random()
                near = 16 + 10 * r.random() + tier * 170
                cx = px + side * lx * (near + depth / 2)
                cz = pz + side * lz * (near + depth / 2)
                if land.village_weight(cx, cz) > 0.05:
                    continue
                c, rr = land.cell_of(cx, cz)
                if not (0 <= c < land.cols and 0 <= rr < land.rows) or land.slope(c, rr) > 0.16:
                    continue
                if fbm(land.seed + 21, cx / 400, cz / 400, 2) < 0.3:
                    continue  # meadow here
                poly = rect(cx, cz, heading, length / 2, depth / 2)
                if not self.occupied.free(poly, 1.0):
                    continue
                cls = FIELD_CLASSES[int(hash01(land.seed + 5, int(cx // 50), int(cz // 50)) * len(FIELD_CLASSES))]
                if len(self.fields) % 6 == 1:
                    cls = MAIZE
                # Rows run along the road or across it.
                angle = heading if r.random() < 0.5 else heading + math.pi / 2
                angle = math.atan2(math.sin(angle), math.cos(angle))
                self.fields.append((cls, angle, poly))
                self.occupied.take(poly)
                # A hedge of bushes on the field's far edge, or a fence.
                if r.random() < 0.35:
                    far_a, far_b = (poly[3], poly[2]) if side > 0 else (poly[0], poly[1])
                    steps = int(math.hypot(far_b[0] - far_a[0], far_b[1] - far_a[1]) / 6)
                    for j in range(steps + 1):
                        t = j / max(steps, 1)
                        self.add_tree(far_a[0] + (far_b[0] - far_a[0]) * t, far_a[1] + (far_b[1] - far_a[1]) * t,
                                      2.5 + r.random(), 1.6, 2)
                elif r.random() < 0.3:
                    self.enclosures.append((1, 1.1, [poly[0], poly[1], poly[2]]))
            d += 60 + 60 * r.random()

    def build_tracks(self):
        """Gravel tracks off the road into fields and woods, and a footpath now and then."""
        land, route, r = self.land, self.land.route, self.rng
        d = 250.0
        n = 0
        while d < route.length - 250:
            k = route.index_at(d)
            (px, pz), (dx, dz), (lx, lz) = route.frame(k)
            side = 1 if n % 2 == 0 else -1
            n += 1
            bend = (r.random() - 0.5) * 0.8
            pts = []
            for j in range(7):
                s = 8 + 35 * j
                ang = bend * j / 6
                ux = lx * math.cos(ang) - dx * math.sin(ang)
                uz = lz * math.cos(ang) - dz * math.sin(ang)
                pts.append((px + side * ux * s, pz + side * uz * s))
            if land.village_weight(*pts[-1]) < 0.5 and all(self.occupied.free([p], 0) for p in pts[1:]):
                kind = 1 if n % 4 else 2
                width = 3.0 if kind == 1 else 1.6
                # In two pieces meeting end to end: the reader joins them.
                self.streets.append((kind, 0, width, pts[:4]))
                self.streets.append((kind, 0, width, pts[3:]))
                self.occupied.take_line(pts[1:], 3.0)
            d += 600 + 500 * r.random()

    def build_trees(self):
        """Single trees and groves on meadows, conifers at the forest edges, none on the road."""
        land, r = self.land, self.rng
        cols, rows = land.cols, land.rows
        for rr in range(0, rows, 3):
            for c in range(0, cols, 3):
                e = rr * cols + c
                s = abs(land.signed[e])
                if s < 14 or s > 320:
                    continue
                h = hash01(land.seed + 41, c, rr)
                cls = land.cover_at(c, rr)
                x = land.ox + (c + 0.2 + 2.6 * hash01(land.seed + 42, c, rr)) * CELL
                z = land.oz + (rr + 0.2 + 2.6 * hash01(land.seed + 43, c, rr)) * CELL
                if cls == FOREST:
                    # Only the edge: the forest fill stands inside.
                    edge = any(land.cover_at(c + dc, rr + dr) != FOREST for dc, dr in ((4, 0), (-4, 0), (0, 4), (0, -4)))
                    if edge and h < 0.7 and self.occupied.free([(x, z)], 0):
                        self.add_tree(x, z, 18 + 10 * r.random(), 3 + 1.5 * r.random(), 1 if h < 0.45 else 0)
                elif cls in (MEADOW, LUSH, SLOPE, DRY) and h < 0.035 and self.occupied.free([(x, z)], 0):
                    self.add_tree(x, z, 9 + 8 * r.random(), 3 + 2 * r.random(), 0 if h < 0.025 else 1)


def assign_cover(land, scenery):
    """The land-cover class of every cell: fields, forest on slopes, village ground, meadow."""
    cols, rows = land.cols, land.rows
    cover = bytearray(cols * rows)
    field_boxes = []
    for cls, _, poly in scenery.fields:
        xs = [p[0] for p in poly]
        zs = [p[1] for p in poly]
        field_boxes.append((min(xs), min(zs), max(xs), max(zs), cls, poly))
    # Fields by their boxes first.
    field_cells = {}
    for x0, z0, x1, z1, cls, poly in field_boxes:
        c0, r0 = land.cell_of(x0, z0)
        c1, r1 = land.cell_of(x1, z1)
        for r in range(max(r0, 0), min(r1 + 1, rows)):
            for c in range(max(c0, 0), min(c1 + 1, cols)):
                if point_in(poly, land.ox + (c + 0.5) * CELL, land.oz + (r + 0.5) * CELL):
                    field_cells[r * cols + c] = cls
    ring_cells = set()
    for cx, cz, radius in land.rings:
        c0, r0 = land.cell_of(cx - radius - 5, cz - radius - 5)
        c1, r1 = land.cell_of(cx + radius + 5, cz + radius + 5)
        for r in range(max(r0, 0), min(r1 + 1, rows)):
            for c in range(max(c0, 0), min(c1 + 1, cols)):
                ring_cells.add(r * cols + c)
    for c, r in land.cells():
        if True:
            e = r * cols + c
            x = land.ox + (c + 0.5) * CELL
            z = land.oz + (r + 0.5) * CELL
            s = abs(land.signed[e])
            if e in field_cells:
                cover[e] = field_cells[e]
                continue
            if e in ring_cells:
                cover[e] = PAVED
                continue
            v = land.village_weight(x, z)
            slope = land.slope(c, r)
            n = land.patches(x, z)
            if v > 0.4:
                cover[e] = LAWN if s > 9 else PAVED
            elif s > 22 and (slope > 0.2 or (slope > 0.1 and n > 0.55) or n > 0.72):
                cover[e] = FOREST
            elif slope > 0.14:
                cover[e] = SLOPE
            elif n < 0.3:
                cover[e] = LUSH
            elif land.hills(x, z) > 22.0:
                cover[e] = DRY  # the tops of the hills dry out
            else:
                cover[e] = MEADOW
    land.cover = cover


def _cover_at(self, c, r):
    if 0 <= c < self.cols and 0 <= r < self.rows:
        return self.cover[r * self.cols + c]
    return 0


Land.cover_at = _cover_at


# ---------------------------------------------------------------------------------------------
# Writing


def p32(fmt, *v):
    return struct.pack("<" + fmt, *v)


def residuals(samples, m):
    """The inverse of the reader's prediction, in wrapping 16-bit sums."""
    out = [0] * (m * m)
    for i in range(m):
        for j in range(m):
            v = samples[i * m + j]
            if i == 0 and j == 0:
                pred = 0
            elif i == 0:
                pred = samples[j - 1]
            elif j == 0:
                pred = samples[(i - 1) * m]
            else:
                pred = samples[i * m + j - 1] + samples[(i - 1) * m + j] - samples[(i - 1) * m + j - 1]
            d = (v - pred) & 0xFFFF
            out[i * m + j] = d - 0x10000 if d >= 0x8000 else d
    return out


def points_bytes(pts):
    out = bytearray(p32("I", len(pts)))
    for x, z in pts:
        out += p32("ff", x, z)
    return out


def metadata(route, what):
    return ("tarvik course authoring tool: %s of %s (%s), seed %d" %
            (what, route.id, route.name, COURSES.get(route.id, DEFAULT_COURSE)["seed"])).encode("utf-8")


def scenery_bytes(land, scen):
    route = land.route
    tiles = land.stored
    heights = land.heights
    base = math.floor(min(heights[r * land.cols + c] for c, r in land.cells()) - 20.0)
    meta = metadata(route, "scenery")
    out = bytearray(b"VWSCEN05")
    out += p32("I", len(meta)) + meta
    out += p32("dd", route.lat0, route.lon0)
    out += p32("fff", land.ox, land.oz, CELL)
    out += p32("III", land.cols, land.rows, TILE)
    out += p32("ff", base, HEIGHT_STEP)
    out += p32("I", len(tiles))
    for tc, tr, _ in tiles:
        out += p32("II", tc, tr)
    out += bytes(s for _, _, s in tiles)
    # The ground's colouring: streets as meshes, as the world draws them, with the sun shadows of
    # houses, walls, hedges and trees baked into the ground; no ground image of its own (width and
    # height 0), the ground is painted from the cover raster.
    out += bytes([STREET_MODE, SHADOWS, 0, 0]) + p32("II", 0, 0)
    for tc, tr, s in tiles:
        m = TILE // s
        samples = []
        for r in range(m):
            for c in range(m):
                h = heights[(tr * TILE + r * s) * land.cols + tc * TILE + c * s]
                samples.append(max(-32767, min(32767, int(round((h - base) / HEIGHT_STEP)))))
        out += struct.pack("<%dh" % (m * m), *residuals(samples, m))
    for tc, tr, _ in tiles:
        for r in range(TILE):
            row = (tr * TILE + r) * land.cols + tc * TILE
            out += land.cover[row:row + TILE]
    # Buildings.
    out += p32("I", len(scen.buildings))
    for style, kind, flag, variant, colour, centre, heading, hl, hw, shape, foot, wings in scen.buildings:
        out += bytes([style, kind, 1 if flag else 0, variant]) + bytes(colour) + b"\0"
        out += p32("ff", *centre) + p32("ffff", heading, hl, hw, shape[0]) + p32("ff", shape[1], shape[2])
        out += points_bytes(foot)
        out += p32("I", len(wings))
        for wk, wflag, wshape in wings:
            out += bytes([wk, 1 if wflag else 0, 0, 0]) + p32("7f", *wshape)
    # Trees.
    out += p32("I", len(scen.trees))
    for x, z, h, crown, kind in scen.trees:
        out += p32("ffff", x, z, h, crown) + bytes([kind, 0, 0, 0])
    # Streets, fields, enclosures, walls.
    out += p32("I", len(scen.streets))
    for kind, flags, width, pts in scen.streets:
        out += bytes([kind, flags, 0, 0]) + p32("f", width) + points_bytes(pts)
    out += p32("I", len(scen.fields))
    for cls, angle, pts in scen.fields:
        out += bytes([cls, 0, 0, 0]) + p32("f", angle) + points_bytes(pts)
    out += p32("I", len(scen.enclosures))
    for kind, height, pts in scen.enclosures:
        out += bytes([kind, 0, 0, 0]) + p32("f", height) + points_bytes(pts)
    out += p32("I", len(scen.walls))
    for index, colour in scen.walls:
        out += p32("I", index) + bytes(colour) + b"\0"
    return bytes(out)


FAR_CELL = 100.0
FAR_REACH = 4000.0
FAR_SPLIT = 2


def farfield_bytes(land, scen):
    route = land.route
    x0, z0, x1, z1 = route.box
    ox = math.floor((x0 - FAR_REACH) / FAR_CELL) * FAR_CELL
    oz = math.floor((z0 - FAR_REACH) / FAR_CELL) * FAR_CELL
    cols = int(math.ceil((x1 + FAR_REACH - ox) / FAR_CELL)) + 1
    rows = int(math.ceil((z1 + FAR_REACH - oz) / FAR_CELL)) + 1

    far_trend = Lattice(land.trend.fn, 400.0)
    far_cover = Lattice(lambda x, z: fbm(land.seed + 91, x / 900.0, z / 900.0, 3), 200.0)

    def far_height(x, z):
        c, r = land.cell_of(x, z)
        if land.has(c, r):
            return land.heights[r * land.cols + c]
        # Beyond the detailed land: its broad lie, its hills, and higher hills farther out.
        out = math.hypot(max(x0 - x, 0.0, x - x1), max(z0 - z, 0.0, z - z1))
        big = (fbm(land.seed + 81, x / 2500.0, z / 2500.0, 3) - 0.4) * 350.0 * smoothstep((out - 300.0) / 3000.0)
        return far_trend(x, z) + land.hills.fn(x, z) + big

    hs = [far_height(ox + c * FAR_CELL, oz + r * FAR_CELL) for r in range(rows) for c in range(cols)]
    base = math.floor(min(hs) - 10.0)
    step = 0.25
    meta = metadata(route, "far field")
    out = bytearray(b"VWFARF01")
    out += p32("I", len(meta)) + meta
    out += p32("dd", route.lat0, route.lon0)
    out += p32("fff", ox, oz, FAR_CELL)
    out += p32("II", cols, rows)
    out += p32("ff", base, step)
    out += struct.pack("<%dh" % len(hs), *[max(-32767, min(32767, int(round((h - base) / step)))) for h in hs])
    # Cover: forest on the higher and steeper far land, fields in the valleys.
    out += p32("I", FAR_SPLIT)
    sub = FAR_CELL / FAR_SPLIT
    ccols, crows = (cols - 1) * FAR_SPLIT, (rows - 1) * FAR_SPLIT
    runs = bytearray()
    last, count = None, 0
    for r in range(crows):
        for c in range(ccols):
            x, z = ox + (c + 0.5) * sub, oz + (r + 0.5) * sub
            lc, lr = land.cell_of(x, z)
            if land.has(lc, lr):
                cls = land.cover[lr * land.cols + lc]
            else:
                n = far_cover(x, z)
                cls = FOREST if n > 0.55 else (CROP_GOLD if n < 0.3 else MEADOW)
            if cls == last and count < 255:
                count += 1
            else:
                if last is not None:
                    runs += bytes([count, last])
                last, count = cls, 1
    runs += bytes([count, last])
    out += p32("I", len(runs)) + runs
    # Blocks: the villages' houses, and hamlets in the far land.
    blocks = []
    for style, kind, flag, variant, colour, centre, heading, hl, hw, shape, foot, wings in scen.buildings:
        blocks.append((1 if kind == 0 else 0, centre[0], centre[1], heading, hl, hw, shape[0], shape[1]))
    rng = random.Random(land.seed + 99)
    for h in range(24):
        hx = ox + FAR_CELL * (2 + rng.random() * (cols - 4))
        hz = oz + FAR_CELL * (2 + rng.random() * (rows - 4))
        lc, lr = land.cell_of(hx, hz)
        if 0 <= lc < land.cols and 0 <= lr < land.rows:
            continue  # the detailed land has its own houses
        for b in range(5 + rng.randrange(8)):
            blocks.append((1, hx + rng.uniform(-120, 120), hz + rng.uniform(-120, 120), rng.uniform(-3.1, 3.1),
                           5 + 3 * rng.random(), 4 + 2 * rng.random(), 6.0, 9.5))
    out += p32("I", len(blocks))
    for flag, x, z, heading, hl, hw, height, top in blocks:
        out += bytes([flag, 0, 0, 0]) + p32("7f", x, z, heading, hl, hw, height, top)
    # Roads: the village streets, and two valley roads out to the horizon.
    roads = [(w, pts) for kind, flags, w, pts in scen.streets if flags == 0 and kind == 0 and len(pts) >= 2]
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    for a in (0.4, 2.3):
        pts = [(cx + math.cos(a) * t, cz + math.sin(a) * t + 300 * math.sin(t / 1500.0))
               for t in range(0, int(FAR_REACH + max(x1 - x0, z1 - z0)), 250)]
        roads.append((6.0, pts))
    out += p32("I", len(roads))
    for w, pts in roads:
        out += b"\0\0\0\0" + p32("f", w) + points_bytes(pts)
    return bytes(out)


def places_bytes(land, scen):
    """The places in a frame of their own, anchored a little north-east of the scenery's."""
    route = land.route
    lat_p, lon_p = route.lat0 + 0.0021, route.lon0 + 0.0034
    lat_s, lon_s = route.lat0, route.lon0
    dx = f32((math.cos(lat_s * K) * ((lon_p - lon_s) * K)) * EARTH_RADIUS)
    dz = f32(((-K) * (lat_p - lat_s)) * EARTH_RADIUS)
    meta = metadata(route, "places")
    out = bytearray(b"VWPLAC01")
    out += p32("I", len(meta)) + meta
    out += p32("dd", lat_p, lon_p)
    out += p32("I", len(scen.places))
    for name, outline in scen.places:
        raw = name.encode("utf-8")
        out += p32("I", len(raw)) + raw
        out += points_bytes([(x - dx, z - dz) for x, z in outline])
    return bytes(out)


def xz(data):
    return lzma.compress(data, format=lzma.FORMAT_XZ, check=lzma.CHECK_CRC64, preset=6)


def write(path, data):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def course_files(route_path, out_dir):
    with open(route_path, encoding="utf-8") as f:
        route = Route(json.load(f))
    layout = COURSES.get(route.id, DEFAULT_COURSE)
    land = Land(route, layout)
    scen = Scenery(land)
    assign_cover(land, scen)
    # Trees need the cover: planted once it is known.
    scen.build_trees()
    sizes = []
    for ext, data in (("scenery", scenery_bytes(land, scen)), ("farfield", farfield_bytes(land, scen)),
                      ("places", places_bytes(land, scen))):
        packed = xz(data)
        write(os.path.join(out_dir, "%s.%s" % (route.id, ext)), packed)
        sizes.append("%s %d B" % (ext, len(packed)))
    print("%s: %s; %d buildings, %d trees, %d streets, %d fields, %d enclosures, %d places" %
          (route.id, ", ".join(sizes), len(scen.buildings), len(scen.trees), len(scen.streets), len(scen.fields),
           len(scen.enclosures), len(scen.places)))


# ---------------------------------------------------------------------------------------------
# Test routes


def route_json(course_id, name, lat0, lon0, line, loop, elevation):
    """Evenly spaced points (about 10 m) along a polyline in local metres (x east, y north)."""
    along = [0.0]
    for (xa, ya), (xb, yb) in zip(line, line[1:]):
        along.append(along[-1] + math.hypot(xb - xa, yb - ya))
    length = along[-1]
    count = max(1, round(length / 10.0))
    spacing = length / count
    pts, seg = [], 0
    for k in range(count + 1):
        target = k * spacing
        while seg < len(line) - 2 and target > along[seg + 1]:
            seg += 1
        run = along[seg + 1] - along[seg]
        w = 0.0 if run <= 0 else min(1.0, max(0.0, (target - along[seg]) / run))
        (xa, ya), (xb, yb) = line[seg], line[seg + 1]
        pts.append((xa + (xb - xa) * w, ya + (yb - ya) * w))
    k_lon = math.cos(math.radians(lat0))
    ele = [elevation(k * spacing) for k in range(count + 1)]
    points = []
    for k, (x, y) in enumerate(pts):
        a, b = max(k - 1, 0), min(k + 1, count)
        grade = max(-0.25, min(0.25, (ele[b] - ele[a]) / ((b - a) * spacing)))
        points.append({"d": round(k * spacing, 1), "lat": round(lat0 + math.degrees(y / EARTH_RADIUS), 7),
                       "lon": round(lon0 + math.degrees(x / (EARTH_RADIUS * k_lon)), 7),
                       "ele": round(ele[k], 2), "grade": round(grade, 4)})
    gain = sum(max(0.0, ele[k] - ele[k - 1]) for k in range(1, count + 1))
    return {"id": course_id, "name": name, "loop": loop, "lengthMeters": round(length, 1),
            "spacingMeters": round(spacing, 3), "elevationGainMeters": round(gain, 1), "points": points}


def test_course():
    """A lollipop: 700 m of stem ridden out and back on the same road, and a loop at its end that
    climbs through a hairpin, its two legs 30 m apart and about 10 m apart in height."""
    pieces = []
    pieces.append([(10.0 * i, 0.0) for i in range(0, 131)])                       # stem and first leg
    pieces.append([(1300.0 + 15 * math.cos(-math.pi / 2 + math.pi * j / 24),
                    15.0 + 15 * math.sin(-math.pi / 2 + math.pi * j / 24)) for j in range(1, 25)])
    pieces.append([(1300.0 - 10 * i, 30.0) for i in range(1, 41)])                # second leg to x = 900
    pieces.append([(800.0 + 100 * math.cos(math.pi * j / 32), 30.0 + 100 * math.sin(math.pi * j / 32))
                   for j in range(1, 33)])                                          # over the top to x = 700
    pieces.append([(700.0, 30.0 - 10 * i) for i in range(1, 4)])                   # down to the stem
    pieces.append([(700.0 - 10 * i, 0.0) for i in range(1, 71)])                   # the stem back
    line = [p for piece in pieces for p in piece]
    ends, along = [], 0.0
    prev = line[0]
    for piece in pieces:
        for p in piece:
            along += math.hypot(p[0] - prev[0], p[1] - prev[1])
            prev = p
        ends.append(along)
    top = ends[2]            # the second leg's end: the top of the climb
    back = ends[4]           # the stem's far end on the way back

    def elevation(d):
        if d < 700.0:
            return 300.0 + 0.01 * d
        if d < top:
            return 307.0 + 0.015 * (d - 700.0)
        peak = 307.0 + 0.015 * (top - 700.0)
        if d < back:
            return peak + (307.0 - peak) * (d - top) / (back - top)
        return 307.0 - 0.01 * (d - back)

    return route_json("vw-test-course", "Test course", 46.10, 14.20, line, False, elevation)


def test_switchback():
    """A climb of three straights joined by two hairpins, each pair of legs 40 m apart and 12 m
    apart in height."""
    line = [(0.0, 0.0), (600.0, 0.0)]
    for j in range(1, 13):
        a = -math.pi / 2 + math.pi * j / 12
        line.append((600.0 + 20 * math.cos(a), 20.0 + 20 * math.sin(a)))
    line.append((0.0, 40.0))
    for j in range(1, 13):
        a = -math.pi / 2 - math.pi * j / 12
        line.append((20 * math.cos(a), 60.0 + 20 * math.sin(a)))
    line.append((600.0, 80.0))
    return route_json("vw-test-switchback", "Switchback", 46.05, 14.25, line, False, lambda d: 400.0 + 0.018 * d)


def main(argv):
    ap = argparse.ArgumentParser(description="Writes the scenery, far-field and places files of courses.")
    ap.add_argument("--out", required=True)
    ap.add_argument("--test-routes", action="store_true")
    ap.add_argument("routes", nargs="*")
    args = ap.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    routes = list(args.routes)
    if args.test_routes:
        for route in (test_course(), test_switchback()):
            path = os.path.join(args.out, route["id"] + ".json")
            write(path, (json.dumps(route, ensure_ascii=False, separators=(",", ":")) + "\n").encode("utf-8"))
        routes.append(os.path.join(args.out, "vw-test-course.json"))
    for path in routes:
        course_files(path, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

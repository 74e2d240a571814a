#!/usr/bin/env python3
"""Writes the loading cover's stills, resources/LoadingStills/ride-loading-<scene>-day.jpg and
-dark.jpg: our own painted scenery (an alpine lake under ridges, an island with its chapel and a
castle on its cliff) at 1600 x 1000 pixels, in a day and a dusk light.

    make_loading_stills.py <output-folder>

Needs cjpeg (libjpeg-turbo-progs) to turn the painted picture into a JPEG.
"""

import math
import os
import subprocess
import sys
import tempfile

W, H = 1600, 1000
HORIZON = 0.62  # the lake's far shore, as a share of the height

LIGHTS = {
    "day": {
        "sky": [(0.0, (92, 150, 214)), (0.55, (168, 204, 236)), (1.0, (226, 238, 246))],
        "sun": (0.78, 0.18, 46, (255, 250, 228), 0.55),
        "ridges": [(0.30, (150, 172, 196)), (0.40, (112, 138, 164)), (0.50, (70, 104, 92)), (0.58, (44, 78, 56))],
        "snow": (236, 242, 248),
        "water": [(0.0, (96, 142, 150)), (1.0, (40, 84, 96))],
        "island": (38, 70, 44),
        "walls": (232, 226, 214),
        "roof": (150, 62, 44),
        "rock": (124, 112, 98),
    },
    "dark": {
        "sky": [(0.0, (34, 30, 74)), (0.5, (140, 76, 110)), (0.85, (238, 140, 92)), (1.0, (250, 186, 120))],
        "sun": (0.74, 0.52, 40, (255, 214, 150), 0.9),
        "ridges": [(0.30, (112, 74, 110)), (0.40, (80, 54, 90)), (0.50, (48, 36, 64)), (0.58, (26, 22, 40))],
        "snow": (246, 190, 170),
        "water": [(0.0, (150, 92, 104)), (1.0, (28, 24, 46))],
        "island": (22, 20, 34),
        "walls": (120, 96, 112),
        "roof": (70, 40, 56),
        "rock": (58, 46, 64),
    },
}


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def ramp(stops, t):
    t = min(max(t, 0.0), 1.0)
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0) if t1 > t0 else 0)
    return stops[-1][1]


def ridge(x, seed, base, height):
    """A ridge line: sums of sines, peaks sharpened."""
    v = 0.0
    for k, (f, a) in enumerate([(1.3, 0.5), (3.1, 0.28), (7.7, 0.14), (17.0, 0.06)]):
        v += a * math.sin(x * f * math.pi * 2 + seed * (k + 1) * 1.7)
    v = (v + 1) / 2
    return base - height * (v ** 1.6)


def paint(light):
    L = LIGHTS[light]
    px = [[(0, 0, 0)] * W for _ in range(H)]
    horizon = int(H * HORIZON)
    sx, sy, sr, sc, glow = L["sun"]
    sx, sy = sx * W, sy * H
    for y in range(horizon):
        base = ramp(L["sky"], y / horizon)
        row = px[y]
        for x in range(W):
            d = math.hypot(x - sx, y - sy)
            c = base
            if d < sr:
                c = sc
            else:
                c = mix(c, sc, glow * math.exp(-(d - sr) / 160))
            row[x] = c
    # Ridges, far to near; the farthest carry snow on their tops.
    for i, (base, colour) in enumerate(L["ridges"]):
        top = [ridge(x / W, i * 3.3 + 1, H * (base + 0.06), H * (0.22 - i * 0.04)) for x in range(W)]
        for x in range(W):
            for y in range(max(int(top[x]), 0), horizon):
                shade = 0.85 + 0.15 * (y - top[x]) / max(horizon - top[x], 1)
                c = mix(colour, (0, 0, 0), 1 - shade)
                if i < 2 and y - top[x] < H * 0.025 * (1.2 - i):
                    c = mix(c, L["snow"], 0.7)
                px[y][x] = c
    # The castle's cliff on the right and the castle on it.
    cliff = lambda x: horizon - H * 0.2 * max(0.0, 1 - ((x - W * 0.9) / (W * 0.12)) ** 2)
    for x in range(int(W * 0.76), W):
        for y in range(int(cliff(x)), horizon):
            px[y][x] = mix(L["rock"], (0, 0, 0), 0.3 * (y - cliff(x)) / (H * 0.2))
    def box(x0, x1, y0, y1, c):
        for y in range(int(y0), int(y1)):
            for x in range(int(x0), int(x1)):
                px[y][x] = c
    ct = cliff(W * 0.9)
    box(W * 0.865, W * 0.935, ct - H * 0.05, ct + 2, L["walls"])
    box(W * 0.905, W * 0.925, ct - H * 0.09, ct - H * 0.05, L["walls"])
    box(W * 0.9, W * 0.93, ct - H * 0.1, ct - H * 0.09, L["roof"])
    # The island with its chapel.
    ix, iw, ih = W * 0.42, W * 0.09, H * 0.05
    for x in range(int(ix - iw), int(ix + iw)):
        t = (x - ix) / iw
        top = horizon - ih * max(0.0, 1 - t * t) ** 0.5
        for y in range(int(top), horizon + 3):
            px[y][x] = L["island"]
    box(ix - W * 0.018, ix + W * 0.014, horizon - ih - H * 0.035, horizon - ih + 4, L["walls"])
    box(ix - W * 0.02, ix + W * 0.016, horizon - ih - H * 0.045, horizon - ih - H * 0.035, L["roof"])
    box(ix + W * 0.016, ix + W * 0.026, horizon - ih - H * 0.1, horizon - ih + 2, L["walls"])
    for y in range(int(horizon - ih - H * 0.13), int(horizon - ih - H * 0.1)):
        half = (y - (horizon - ih - H * 0.13)) / (H * 0.03) * W * 0.007
        for x in range(int(ix + W * 0.021 - half), int(ix + W * 0.021 + half) + 1):
            px[y][x] = L["roof"]
    # The lake: the scene above, mirrored, darkened with depth and rippled.
    for y in range(horizon, H):
        depth = (y - horizon) / (H - horizon)
        tint = ramp(L["water"], depth)
        src = 2 * horizon - y
        for x in range(W):
            sx2 = min(max(int(x + 6 * math.sin(y * 0.35 + x * 0.01)), 0), W - 1)
            reflected = px[max(src, 0)][sx2] if src >= 0 else tint
            px[y][x] = mix(reflected, tint, 0.35 + 0.5 * depth)
    return px


def write(px, path):
    with tempfile.NamedTemporaryFile(suffix=".ppm", delete=False) as f:
        f.write(b"P6 %d %d 255\n" % (W, H))
        f.write(bytes(v for row in px for c in row for v in c))
        ppm = f.name
    try:
        with open(path, "wb") as out:
            subprocess.run(["cjpeg", "-quality", "82", "-optimize", "-progressive", ppm], stdout=out, check=True)
    finally:
        os.unlink(ppm)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "resources/LoadingStills"
    os.makedirs(folder, exist_ok=True)
    for light in ("day", "dark"):
        write(paint(light), os.path.join(folder, "ride-loading-bled-%s.jpg" % light))


if __name__ == "__main__":
    main()

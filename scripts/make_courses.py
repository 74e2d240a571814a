#!/usr/bin/env python3
"""Writes the shipped course files (resources/Routes/<id>.json) from synthetic shapes.

The courses are drawn here, not taken from map data: a centre line in local metres, resampled to
even spacing along its length, placed near the course's town, with an elevation profile given as
a function of distance. The files have the form the app reads (evenly spaced points, the last point
of a loop repeating the first) and are rounded as imported courses are. Run from the repository
root: python3 scripts/make_courses.py
"""
import json
import math
import os

EARTH_RADIUS = 6371008.8
SPACING_TARGET = 10.0


def ease(t):
    """0 before 0, 1 after 1, a smooth step in between."""
    t = min(1.0, max(0.0, t))
    return 0.5 - 0.5 * math.cos(math.pi * t)


def resample(line, closed):
    """Evenly spaced points along a polyline in metres; returns (length, points)."""
    if closed:
        line = line + [line[0]]
    along = [0.0]
    for (x0, y0), (x1, y1) in zip(line, line[1:]):
        along.append(along[-1] + math.hypot(x1 - x0, y1 - y0))
    length = along[-1]
    count = max(1, round(length / SPACING_TARGET))
    spacing = length / count
    out = []
    seg = 0
    for k in range(count + 1):
        target = k * spacing
        while seg < len(line) - 2 and target > along[seg + 1]:
            seg += 1
        run = along[seg + 1] - along[seg]
        w = 0.0 if run <= 0 else min(1.0, max(0.0, (target - along[seg]) / run))
        (x0, y0), (x1, y1) = line[seg], line[seg + 1]
        out.append((x0 + (x1 - x0) * w, y0 + (y1 - y0) * w))
    if closed:
        out[-1] = out[0]
    return length, spacing, out


def course(course_id, name, lat0, lon0, line, closed, elevation):
    length, spacing, xy = resample(line, closed)
    n = len(xy) - 1
    k_lon = math.cos(math.radians(lat0))
    ele = [elevation(k * spacing, length) for k in range(n + 1)]
    if closed:
        # A lap must end at the height it began: spread the shape's mismatch over the lap, as an
        # imported loop does, so the seam has no step (a step there reads as a steep grade on the
        # flat start line and colours the profile before the start flag).
        mismatch = ele[-1] - ele[0]
        ele = [e - mismatch * k / n for k, e in enumerate(ele)]
        ele[-1] = ele[0]
    points = []
    for k, (x, y) in enumerate(xy):
        if closed:
            a, b, run = (k - 1) % n, (k + 1) % n, 2 * spacing
        else:
            a, b = max(k - 1, 0), min(k + 1, n)
            run = (b - a) * spacing
        grade = max(-0.25, min(0.25, (ele[b] - ele[a]) / run))
        points.append({
            "d": round(k * spacing, 1),
            "lat": round(lat0 + math.degrees(y / EARTH_RADIUS), 6),
            "lon": round(lon0 + math.degrees(x / (EARTH_RADIUS * k_lon)), 6),
            "ele": round(ele[k], 2),
            "grade": round(grade, 4),
        })
    gain = sum(max(0.0, ele[k] - ele[k - 1]) for k in range(1, n + 1))
    return {
        "id": course_id,
        "name": name,
        "loop": closed,
        "lengthMeters": round(length, 1),
        "spacingMeters": round(spacing, 3),
        "elevationGainMeters": round(gain, 1),
        "points": points,
    }


def rounded_rectangle(width, height, radius, per_corner=24):
    """A town-centre circuit: four straights joined by tight corners, counter-clockwise."""
    line = []
    corners = [(width - radius, radius, -90), (width - radius, height - radius, 0),
               (radius, height - radius, 90), (radius, radius, 180)]
    for cx, cy, start in corners:
        for i in range(per_corner + 1):
            a = math.radians(start + 90 * i / per_corner)
            line.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return line


def drovna():
    # Flat criterium: 900 m × 300 m blocks with 15 m corners, within a metre or two of 384 m.
    line = rounded_rectangle(900, 300, 15)
    return course("ostrel-crit-drovna", "Criterium in Drovna", 46.2384, 14.3556, line, True,
                  lambda d, L: 384 + 1.5 * math.sin(2 * math.pi * d / L))


def mozjanca():
    # A loop from the valley: 5.85 km of rolling valley road, the climb to Možjanca (about 4.7 km
    # at 7 %), a ridge, the descent and the valley back to the start.
    line = []
    steps = 720
    for i in range(steps):
        t = 2 * math.pi * i / steps
        r = 1.0 + 0.08 * math.sin(3 * t) + 0.05 * math.sin(7 * t + 1.0)
        line.append((4200 * r * math.cos(t), 2600 * r * math.sin(t)))

    def elevation(d, L):
        valley = 390 + 6 * math.sin(2 * math.pi * d / 1800) * (1 - ease((d - 5000) / 800))
        climb = 330 * ease((d - 5850) / 4700)
        ridge = 12 * math.sin(2 * math.pi * (d - 10550) / 2400) * ease((d - 10550) / 300) * (1 - ease((d - 12500) / 300))
        descent = -330 * ease((d - 12800) / 3600)
        back = 6 * math.sin(2 * math.pi * d / 1800) * ease((d - 16600) / 800)
        return valley + climb + ridge + descent + back

    return course("ec-slovenia-2026-mozjanca", "Možjanca", 46.2440, 14.3580, line, True, elevation)


def lemmon():
    # Point to point: 900 m of approach, then about 11 km at 6 % up a winding road.
    line = []
    steps = 1200
    for i in range(steps + 1):
        s = i / steps
        x = 8000 * s + 350 * math.sin(2 * math.pi * 5 * s)
        y = 6500 * s + 300 * math.sin(2 * math.pi * 7 * s + 0.5)
        line.append((x, y))

    def elevation(d, L):
        return 820 + 0.005 * min(d, 900) + 0.06 * max(0.0, d - 900)

    return course("mount-lemmon", "Mount Lemmon", 32.3120, -110.8230, line, False, elevation)


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Routes")
    os.makedirs(folder, exist_ok=True)
    for route in (drovna(), mozjanca(), lemmon()):
        with open(os.path.join(folder, route["id"] + ".json"), "w", encoding="utf-8") as out:
            json.dump(route, out, ensure_ascii=False, separators=(",", ":"))
            out.write("\n")
        print(route["id"], route["lengthMeters"], "m,", len(route["points"]), "points,",
              route["elevationGainMeters"], "m climbing")


if __name__ == "__main__":
    main()

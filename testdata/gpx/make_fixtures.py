#!/usr/bin/python3
"""Makes the GPX fixtures of the course import tests with tools that are not ours.

A synthetic track (a hilly loop and a point-to-point climb) is written as CSV, gpsbabel turns it
into GPX the way other programs write GPX (1.1 track, 1.1 route, 1.0 track), and gpxpy reads each
file back for the point count and the haversine length that the tests compare with. The outputs
are committed, so the tests need neither tool. Run from this folder: /usr/bin/python3 make_fixtures.py
Needs the Debian packages gpsbabel and python3-gpxpy.
"""
import json
import math
import subprocess

import gpxpy
import gpxpy.geo


def loop_track():
    # About 6.3 km around a lake with one 60 m hill; the recorder closes the loop 8 m short.
    points = []
    steps = 420
    for i in range(steps):
        t = 2 * math.pi * i / steps * 0.9996
        lat = 46.3600 + 0.0090 * math.sin(t)
        lon = 14.0900 + 0.0160 * math.cos(t)
        ele = 475 + 60 * max(0.0, math.sin(t)) ** 2
        points.append((lat, lon, ele))
    return points


def climb_track():
    # About 3.4 km up a valley road, 200 m of height, with a few paused-recorder repeats.
    points = []
    for i in range(300):
        s = i / 299
        lat = 45.8000 + 0.0250 * s
        lon = 6.9000 + 0.0120 * s + 0.0010 * math.sin(8 * math.pi * s)
        ele = 1050 + 200 * s
        points.append((lat, lon, ele))
        if i in (40, 41, 150):
            points.append((lat, lon, ele))
    return points


def write_csv(name, points):
    with open(name, "w", encoding="utf-8") as out:
        out.write("lat,lon,alt\n")
        for lat, lon, ele in points:
            out.write(f"{lat:.7f},{lon:.7f},{ele:.2f}\n")


def babel(csv, output, fmt, kind):
    # The CSV rows are read as waypoints; the transform filter turns them into a track or a route.
    subprocess.run(["gpsbabel", "-i", "unicsv", "-f", csv, "-x", f"transform,{kind}=wpt,del",
                    "-o", fmt, "-F", output], check=True)


def measure(name):
    with open(name, encoding="utf-8") as f:
        gpx = gpxpy.parse(f)
    points = [p for t in gpx.tracks for s in t.segments for p in s.points]
    if not points:
        points = [p for r in gpx.routes for p in r.points]
    length = 0.0
    for a, b in zip(points, points[1:]):
        length += gpxpy.geo.haversine_distance(a.latitude, a.longitude, b.latitude, b.longitude)
    return {"points": len(points), "haversineMeters": round(length, 2),
            "firstElevation": points[0].elevation, "lastElevation": points[-1].elevation}


def main():
    write_csv("synthetic-loop.csv", loop_track())
    write_csv("synthetic-climb.csv", climb_track())
    outputs = {
        "gpsbabel-loop-track11.gpx": ("synthetic-loop.csv", "gpx,gpxver=1.1", "trk"),
        "gpsbabel-loop-route11.gpx": ("synthetic-loop.csv", "gpx,gpxver=1.1", "rte"),
        "gpsbabel-climb-track10.gpx": ("synthetic-climb.csv", "gpx,gpxver=1.0", "trk"),
    }
    expected = {}
    for name, (csv, fmt, kind) in outputs.items():
        babel(csv, name, fmt, kind)
        expected[name] = measure(name)
    with open("expected.json", "w", encoding="utf-8") as out:
        json.dump(expected, out, indent=2, sort_keys=True)
        out.write("\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the recorded-ride fixtures of the ride analysis tests: one row per ridden second.

Columns: elapsed, target watts, power, heart rate, cadence, speed km/h, distance m, elevation m;
an empty cell is a missing reading. The rides are ridden by a simple rider model (power around
the target with a fixed-seed noise, heart rate following power with a lag and a slow drift), so
the files are the same on every run: python3 make_rides.py
"""

import math


class Noise:
    """A small linear congruential generator: the same numbers everywhere, no library needed."""

    def __init__(self, seed):
        self.state = seed

    def uniform(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % 2**64
        return (self.state >> 11) / 2**53

    def around(self, spread):
        return (self.uniform() * 2 - 1) * spread


def ride(targets, seed, fade_from=None, drift=0.0, gaps=(), power_for=None, course=True):
    noise = Noise(seed)
    rows = []
    hr = 95.0
    distance = 0.0
    for second, target in enumerate(targets):
        if power_for:
            watts = power_for(second, noise)
        else:
            watts = (target if target is not None else 160) + noise.around(8)
            if fade_from is not None and second >= fade_from and target is not None and target > 250:
                watts = target * 0.9 + noise.around(5)
        watts = max(0, round(watts))
        coasting = watts == 0
        cadence = 0.0 if coasting else round(88 + noise.around(4) + (watts - 200) / 40, 1)
        hr += (60 + 0.33 * watts + drift * second / 60 - hr) / 25
        speed = round(max(0.0, 18 + watts / 12 + noise.around(0.5)), 2)
        distance += speed / 3.6
        elevation = 120 + 15 * math.sin(distance / 900) + 4 * math.sin(distance / 170)
        missing = any(a <= second < b for a, b in gaps)
        rows.append([
            str(second),
            "" if target is None else str(target),
            "" if missing else str(watts),
            "" if missing else str(round(hr)),
            "" if missing else f"{cadence:.1f}",
            f"{speed:.2f}",
            f"{distance:.2f}" if course else "",
            f"{elevation:.2f}" if course else "",
        ])
    return rows


def write(name, rows):
    with open(name, "w") as out:
        out.write("elapsed,target,power,heartRate,cadence,speed,distance,elevation\n")
        for row in rows:
            out.write(",".join(row) + "\n")


def threshold_hour():
    """Ten minutes of warm-up ramp, 5 x 5 min at 300 W with 3 min at 150 W, ten minutes of
    cool-down; the last interval fades, and the heart-rate strap drops out for 20 s."""
    targets = [100 + s // 6 for s in range(600)]
    for _ in range(5):
        targets += [300] * 300 + [150] * 180
    targets += [150 - s // 12 for s in range(600)]
    return ride(targets, seed=7, fade_from=600 + 4 * 480 + 225, drift=0.25, gaps=[(1500, 1520)])


def ramp_test():
    """Five minutes at 100 W, then 20 W more every minute from 120 W; the rider stops 30 s into
    the step at 380 W."""
    targets = [100] * 300
    watts = 120
    while watts < 380:
        targets += [watts] * 60
        watts += 20
    targets += [380] * 30
    return ride(targets, seed=11)


def free_ride():
    """Forty minutes without target: steady riding with surges and a coasting stretch."""
    def power(second, noise):
        if 900 <= second < 960:
            return 0
        surge = 200 if (second // 300) % 2 == 1 and second % 300 < 20 else 0
        return 180 + 30 * math.sin(second / 200) + surge + noise.around(15)

    return ride([None] * 2400, seed=23, power_for=power)


if __name__ == "__main__":
    write("threshold-5x5.csv", threshold_hour())
    write("ramp-test.csv", ramp_test())
    write("free-ride.csv", free_ride())

#!/usr/bin/env python3
"""Writes the bundled sample log data/sample-log-cw.cbr.

A Cabrillo log of the CW edition: 300 QSOs over the 48 hours of the contest
weekend, on every band of the band plan, with stations of all six
continents. The calls are made up; only their prefixes are real, so that the
prefix data gives them a country and a continent. Two QSOs repeat an earlier
station on the same band (dupes) and three calls are portable forms.

The output is fixed by the seed: run it again and the file is the same.
    python3 tools/make-sample-log.py > data/sample-log-cw.cbr
Another station's log of the same weekend: give its call and another seed.
    python3 tools/make-sample-log.py --call W1ORB --seed 7 > w1orb.cbr
"""

import argparse
import datetime
import random

OWN_CALL = "DL2ORB"
START = datetime.datetime(2025, 5, 24, 0, 0)
QSO_COUNT = 300

PREFIXES = {
    "EU": ["DL", "DK", "DJ", "F", "G", "M", "I", "IK", "SP", "OK", "OM", "OH", "SM", "LA",
           "EA", "ON", "PA", "HA", "YU", "S5", "9A", "LY", "YL", "ES", "UR", "UA"],
    "NA": ["K", "W", "N", "AA", "KB", "VE", "VA", "XE"],
    "SA": ["PY", "PU", "LU", "CE", "HK", "OA", "YV"],
    "AS": ["JA", "JH", "BV", "HL", "UA9", "4X", "VU", "BY"],
    "AF": ["ZS", "CN", "5H", "EA8", "CT3", "9J"],
    "OC": ["VK", "ZL", "KH6", "YB", "DU"],
}

# Which continents are heard on a band, as weights in the order of PREFIXES.
BAND_WEIGHTS = {
    "160": [80, 10, 2, 4, 3, 1],
    "80": [70, 14, 4, 6, 4, 2],
    "40": [55, 18, 7, 10, 6, 4],
    "20": [40, 22, 10, 14, 8, 6],
    "15": [35, 20, 14, 14, 10, 7],
    "10": [35, 18, 16, 12, 12, 7],
}

# CW segment of each band in kHz.
SEGMENTS = {
    "160": (1810, 1840), "80": (3500, 3560), "40": (7000, 7040),
    "20": (14000, 14070), "15": (21000, 21070), "10": (28000, 28070),
}

PORTABLE_CALLS = ["DL/PA3QXA", "OH2QTZ/P", "W1QAB/4"]


def band_for_hour(rng, hour):
    if hour < 6:
        return rng.choice(["160", "80", "80", "40"])
    if hour < 10:
        return rng.choice(["40", "20", "20"])
    if hour < 17:
        return rng.choice(["20", "15", "15", "10", "10"])
    if hour < 21:
        return rng.choice(["20", "20", "40"])
    return rng.choice(["80", "40", "40"])


def make_call(rng, continent):
    prefix = rng.choice(PREFIXES[continent])
    digit = "" if prefix[-1].isdigit() else str(rng.randint(0, 9))
    suffix = "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ") for _ in range(rng.randint(2, 3)))
    return prefix + digit + "Q" + suffix[1:] if rng.random() < 0.5 else prefix + digit + suffix


def qso_line(when, khz, own_call, call, sent, received):
    return "QSO: %5d CW %s %s %-13s 599 %03d    %-13s 599 %03d" % (
        khz, when.strftime("%Y-%m-%d"), when.strftime("%H%M"), own_call, sent, call, received)


def main():
    parser = argparse.ArgumentParser(description="Writes a sample Cabrillo log of the CW edition.")
    parser.add_argument("--call", default=OWN_CALL, help="the own call (default %(default)s)")
    parser.add_argument("--seed", type=int, default=20250524, help="the random seed")
    options = parser.parse_args()
    own_call = options.call.upper()
    rng = random.Random(options.seed)
    when = START
    worked = []  # (band, call)
    lines = []
    dupe_at = {97, 211}
    portable_at = {40, 150, 260}
    for n in range(1, QSO_COUNT + 1):
        when += datetime.timedelta(minutes=rng.randint(3, 15))
        band = band_for_hour(rng, when.hour)
        if n in dupe_at:
            same_band = [c for b, c in worked if b == band]
            call = rng.choice(same_band) if same_band else worked[0][1]
        elif n in portable_at:
            call = PORTABLE_CALLS[sorted(portable_at).index(n)]
        else:
            continent = rng.choices(list(PREFIXES), BAND_WEIGHTS[band])[0]
            call = make_call(rng, continent)
            while (band, call) in worked:
                call = make_call(rng, continent)
        worked.append((band, call))
        low, high = SEGMENTS[band]
        lines.append(qso_line(when, rng.randint(low, high), own_call, call, n,
                              rng.randint(1, 999)))

    print("START-OF-LOG: 3.0")
    print("CONTEST: ORB-CW")
    print("CALLSIGN: " + own_call)
    print("CATEGORY-OPERATOR: SINGLE-OP")
    print("CATEGORY-BAND: ALL")
    print("CATEGORY-MODE: CW")
    print("CATEGORY-POWER: LOW")
    print("CREATED-BY: make-sample-log.py")
    print("NAME: Sample Operator")
    for line in lines:
        print(line)
    print("END-OF-LOG:")


if __name__ == "__main__":
    main()

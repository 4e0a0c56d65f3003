#!/usr/bin/env python3
"""Writes a generated Cabrillo log of one station to standard output.

For trying orb-host on more than the bundled sample and for its benchmarks:
any number of QSOs over the 48 hours of the contest weekend, on every band
of the band plan, in CW or in phone, from a station of any call. The worked
calls are made up in real prefixes, so that the prefix data gives them a
country and a continent; a station may be worked again on the same band
(a dupe), as in a real log of many QSOs.

The output is fixed by the seed: the same options give the same file.
    python3 tools/make-contest-log.py --call K1ORB --qsos 1000 --seed 2 > k1orb.cbr
    python3 tools/make-contest-log.py --mode ssb --qsos 670000 > big-ssb.cbr
With --logs N --folder DIR it writes N logs of N stations instead, DIR/1.cbr
to DIR/N.cbr, each of its own call and seed:
    python3 tools/make-contest-log.py --logs 1000 --qsos 1000 --folder logs
"""

import argparse
import datetime
import os
import random
import sys

# The contest weekend of each edition in 2025: the last full weekend of May
# for CW, of March for SSB (the definitions' CONTEST_START); a QSO outside
# it would be no QSO of the contest.
START = {"CW": datetime.datetime(2025, 5, 24, 0, 0), "PH": datetime.datetime(2025, 3, 29, 0, 0)}
CONTEST_MINUTES = 48 * 60

PREFIXES = ["DL", "DK", "F", "G", "I", "SP", "OK", "OM", "OH", "SM", "LA", "EA", "ON", "PA",
            "HA", "YU", "S5", "9A", "LY", "UR", "UA", "K", "W", "N", "VE", "XE", "PY", "LU",
            "CE", "HK", "YV", "JA", "BV", "HL", "UA9", "4X", "VU", "ZS", "CN", "5H", "EA8",
            "VK", "ZL", "KH6", "YB", "DU"]

# The segment of each band in kHz, per mode.
SEGMENTS = {
    "CW": [(1810, 1840), (3500, 3560), (7000, 7040), (14000, 14070), (21000, 21070),
           (28000, 28070)],
    "PH": [(1840, 1990), (3600, 3790), (7060, 7190), (14120, 14340), (21160, 21440),
           (28400, 28900)],
}
REPORT = {"CW": "599", "PH": "59"}
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def make_call(rng):
    prefix = rng.choice(PREFIXES)
    digit = "" if prefix[-1].isdigit() else str(rng.randint(0, 9))
    return prefix + digit + "".join(rng.choice(LETTERS) for _ in range(rng.randint(2, 3)))


def station_call(n):
    """The call of the n-th generated station, n from 1."""
    prefix = PREFIXES[n % len(PREFIXES)]
    digit = "" if prefix[-1].isdigit() else str(n % 10)
    rest = n // 10
    return prefix + digit + "".join(LETTERS[rest // 26 ** i % 26] for i in range(3))


def make_log(call, mode, qsos, seed, claimed_score=None):
    rng = random.Random(seed)
    report = REPORT[mode]
    out = ["START-OF-LOG: 3.0",
           "CONTEST: " + ("ORB-CW" if mode == "CW" else "ORB-SSB"),
           "CALLSIGN: " + call,
           "CATEGORY-OPERATOR: SINGLE-OP",
           "CATEGORY-BAND: ALL",
           "CATEGORY-MODE: " + ("CW" if mode == "CW" else "SSB"),
           "CATEGORY-POWER: LOW"]
    if claimed_score is not None:
        out.append("CLAIMED-SCORE: %d" % claimed_score)
    out.append("CREATED-BY: make-contest-log.py")
    for n in range(qsos):
        when = START[mode] + datetime.timedelta(minutes=n * CONTEST_MINUTES // max(qsos, 1))
        low, high = rng.choice(SEGMENTS[mode])
        out.append("QSO: %5d %s %s %s %-13s %-3s %03d    %-13s %-3s %03d" % (
            rng.randint(low, high), mode, when.strftime("%Y-%m-%d"), when.strftime("%H%M"),
            call, report, n % 1000 + 1, make_call(rng), report, rng.randint(1, 999)))
    out.append("END-OF-LOG:")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--call", default="DL2ORB", help="the station's own call")
    parser.add_argument("--mode", choices=["cw", "ssb"], default="cw")
    parser.add_argument("--qsos", type=int, default=300, help="number of QSO lines")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--claimed-score", type=int, help="a CLAIMED-SCORE line to write")
    parser.add_argument("--logs", type=int, help="write this many logs into --folder")
    parser.add_argument("--folder", help="the folder for --logs")
    options = parser.parse_args()
    mode = "CW" if options.mode == "cw" else "PH"
    if options.logs is None:
        sys.stdout.write(make_log(options.call, mode, options.qsos, options.seed,
                                  options.claimed_score))
        return
    if not options.folder:
        parser.error("--logs needs --folder")
    os.makedirs(options.folder, exist_ok=True)
    for n in range(1, options.logs + 1):
        with open(os.path.join(options.folder, "%d.cbr" % n), "w") as log:
            log.write(make_log(station_call(n), mode, options.qsos, options.seed + n))


if __name__ == "__main__":
    main()

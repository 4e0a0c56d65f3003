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
With --contest N --folder DIR --truth FILE it writes one consistent contest
instead: N stations whose logs hold the same QSOs from both sides (serials
counting up per station, bands and times that agree), with faults planted
by construction and listed in FILE, the answers a log checker must find:
    python3 tools/make-contest-log.py --contest 40 --qsos 60 --folder c --truth c.truth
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


BANDS = [("160", 0), ("80", 1), ("40", 2), ("20", 3), ("15", 4), ("10", 5)]
# The contest session of the bundled definitions: Saturday 0000 to Sunday 2300.
SESSION_MINUTES = 47 * 60
# Planted faults keep this far from the session's ends and from each other.
MARGIN = 15


def edits_within(a, b, limit):
    """True when a becomes b by at most limit inserts, deletes or changes."""
    if abs(len(a) - len(b)) > limit:
        return False
    row = list(range(len(b) + 1))
    for i in range(1, len(a) + 1):
        diagonal, row[0] = row[0], i
        for j in range(1, len(b) + 1):
            up = row[j]
            row[j] = min(up + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1]))
            diagonal = up
        if min(row) > limit:
            return False
    return row[-1] <= limit


class Contest:
    """The QSOs of every station, true times and serials, then the faults."""

    def __init__(self, stations, qsos, seed, faults, check_near=True):
        self.rng = random.Random(seed)
        self.calls = [station_call(n) for n in range(1, stations + 1)]
        self.taken = set(self.calls)
        self.check_near = check_near
        self.entries = [[] for _ in self.calls]  # per station: dicts of its QSO lines
        self.truth = []
        self.fault_times = {}  # (station, band) -> minutes of planted faults
        self.make_contacts(qsos)
        self.plant(faults)

    def make_contacts(self, qsos):
        n = len(self.calls)
        rounds = max(1, qsos // (2 * len(BANDS)))
        if rounds > (n - 1) // 2:
            raise SystemExit("--qsos %d needs more than %d stations" % (qsos, n))
        self.contacts = []
        for band, index in BANDS:
            # Station i works i + o and i - o: distinct o never repeat a pair on a band.
            for o in self.rng.sample(range(1, (n - 1) // 2 + 1), rounds):
                for i in range(n):
                    low, high = SEGMENTS["CW"][index]
                    contact = {"a": i, "b": (i + o) % n, "band": band, "khz": self.rng.randint(low, high),
                               "minute": self.rng.randint(MARGIN, SESSION_MINUTES - MARGIN), "fault": None}
                    self.contacts.append(contact)
        for c in self.contacts:
            for side, other in (("a", "b"), ("b", "a")):
                c[side + "_entry"] = {"contact": c, "side": side, "worked": self.calls[c[other]],
                                      "minute": c["minute"], "khz": c["khz"]}
                self.entries[c[side]].append(c[side + "_entry"])

    def free(self, contact):
        """A contact far enough from every fault already planted at either station."""
        if contact["fault"]:
            return False
        for station in (contact["a"], contact["b"]):
            for minute in self.fault_times.get((station, contact["band"]), []):
                if abs(minute - contact["minute"]) < 4 * MARGIN:
                    return False
        return True

    def mark(self, contact, fault):
        contact["fault"] = fault
        for station in (contact["a"], contact["b"]):
            self.fault_times.setdefault((station, contact["band"]), []).append(contact["minute"])

    def near_form(self, call):
        """A call one change from `call` that is no call of the contest and near no other."""
        for _ in range(100):
            spot = self.rng.randrange(len(call) - 3, len(call))
            form = call[:spot] + self.rng.choice(LETTERS.replace(call[spot], "")) + call[spot + 1:]
            if form in self.taken:
                continue
            if self.check_near and any(edits_within(form, other, 2) for other in self.calls
                                       if other != call):
                continue
            self.taken.add(form)
            return form
        return None

    def silent_call(self):
        """A call that sends no log, near no call of the contest."""
        while True:
            prefix = self.rng.choice(PREFIXES)
            digit = "" if prefix[-1].isdigit() else str(self.rng.randint(0, 9))
            call = prefix + digit + "".join(self.rng.choice(LETTERS) for _ in range(4))
            if call in self.taken:
                continue
            if self.check_near and any(edits_within(call, other, 2) for other in self.taken):
                continue
            self.taken.add(call)
            return call

    def plant(self, faults):
        order = list(self.contacts)
        self.rng.shuffle(order)
        picks = iter(order)

        def pick(fits=lambda contact: True):
            for contact in picks:
                if self.free(contact) and fits(contact):
                    return contact
            raise SystemExit("too many faults for the QSOs of the contest")

        for _ in range(faults["busted_call"]):
            c = pick()
            form = self.near_form(self.calls[c["b"]])
            if form:
                self.mark(c, ("busted-call", form))
        for _ in range(faults["busted_serial"]):
            self.mark(pick(), ("busted-exchange",))
        for _ in range(faults["nil"]):
            self.mark(pick(), ("nil",))
        for _ in range(faults["dupe"]):
            # Its second QSO half an hour later still lies in the session.
            c = pick(lambda contact: contact["minute"] + 30 < SESSION_MINUTES - MARGIN)
            self.mark(c, ("dupe",))
            # The station logs the contact a second time half an hour later.
            self.entries[c["a"]].append({"contact": c, "side": "dupe", "worked": self.calls[c["b"]],
                                         "minute": c["minute"] + 30, "khz": c["khz"]})
        # Calls that sent no log: worked by one station (unique) or by several.
        for count, status in [(1, "unique")] * faults["unique"] + [(3, "unchecked")] * faults["unchecked"]:
            call = self.silent_call()
            for station in self.rng.sample(range(len(self.calls)), count):
                band, index = self.rng.choice(BANDS)
                low, high = SEGMENTS["CW"][index]
                self.entries[station].append({"contact": None, "side": status, "worked": call,
                                              "minute": self.rng.randint(MARGIN, SESSION_MINUTES - MARGIN),
                                              "khz": self.rng.randint(low, high)})
        # Clocks that run a few minutes off.
        self.offsets = {}
        for station in self.rng.sample(range(len(self.calls)), faults["clock"]):
            self.offsets[station] = self.rng.choice([-4, -3, -2, 2, 3, 4])

    def write(self, folder, truth_path):
        os.makedirs(folder, exist_ok=True)
        # The QSOs each station really logged, in time order; the serial it sent.
        logged = []
        for station, entries in enumerate(self.entries):
            kept = [e for e in entries
                    if not (e["contact"] and e["contact"]["fault"] == ("nil",) and e["side"] == "b")]
            kept.sort(key=lambda e: e["minute"])
            for serial, e in enumerate(kept, 1):
                e["sent"] = serial
            logged.append(kept)
        truth = []
        for station, kept in enumerate(logged):
            call = self.calls[station]
            offset = self.offsets.get(station, 0)
            out = ["START-OF-LOG: 3.0", "CONTEST: ORB-CW", "CALLSIGN: " + call,
                   "CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-BAND: ALL", "CATEGORY-MODE: CW",
                   "CATEGORY-POWER: LOW", "CREATED-BY: make-contest-log.py"]
            for e in kept:
                c = e["contact"]
                worked, received, status = e["worked"], None, e["side"]
                if c is None:
                    received = self.rng.randint(1, 999)
                else:
                    fault = c["fault"]
                    partner = c["b_entry"] if e["side"] in ("a", "dupe") else c["a_entry"]
                    # A partner that dropped the QSO (a nil) sent a serial it never logged.
                    received = partner.get("sent") or self.rng.randint(1, 999)
                    status = "ok"
                    if e["side"] == "dupe":
                        status = "dupe"
                    elif e["side"] == "a" and fault and fault[0] != "dupe":
                        status = fault[0]
                        if fault[0] == "busted-call":
                            worked = fault[1]
                        if fault[0] == "busted-exchange":
                            received += 1
                when = START["CW"] + datetime.timedelta(minutes=e["minute"] + offset)
                out.append("QSO: %5d CW %s %s %-13s 599 %03d    %-13s 599 %03d" % (
                    e["khz"], when.strftime("%Y-%m-%d"), when.strftime("%H%M"), call, e["sent"],
                    worked, received))
                if status != "ok":
                    correct = self.calls[c["b"]] if status == "busted-call" else ""
                    truth.append("qso,%s,%d,%s,%s" % (call, len(out), status, correct))
            out.append("END-OF-LOG:")
            with open(os.path.join(folder, call.replace("/", "-") + ".cbr"), "w") as log:
                log.write("\n".join(out) + "\n")
            if offset:
                truth.append("offset,%s,%d" % (call, offset))
        with open(truth_path, "w") as file:
            file.write("\n".join(truth) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--call", default="DL2ORB", help="the station's own call")
    parser.add_argument("--mode", choices=["cw", "ssb"], default="cw")
    parser.add_argument("--qsos", type=int, default=300, help="number of QSO lines")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--claimed-score", type=int, help="a CLAIMED-SCORE line to write")
    parser.add_argument("--logs", type=int, help="write this many logs into --folder")
    parser.add_argument("--folder", help="the folder for --logs and --contest")
    parser.add_argument("--contest", type=int, metavar="N",
                        help="write one contest of N stations with planted faults into --folder")
    parser.add_argument("--truth", help="the file of the planted faults of --contest")
    parser.add_argument("--faults", type=int, default=8,
                        help="faults of each kind planted by --contest (clock offsets: half)")
    options = parser.parse_args()
    if options.contest is not None:
        if not options.folder or not options.truth:
            parser.error("--contest needs --folder and --truth")
        f = options.faults
        faults = {"busted_call": f, "busted_serial": f, "nil": f, "dupe": max(1, f // 2),
                  "unique": max(1, f // 2), "unchecked": max(1, f // 2), "clock": max(1, f // 2)}
        # Near calls are looked for among all calls only where that stays quick.
        Contest(options.contest, options.qsos, options.seed, faults,
                check_near=options.contest <= 300).write(options.folder, options.truth)
        return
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

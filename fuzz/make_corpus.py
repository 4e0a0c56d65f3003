#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into fuzz/corpus/<target>/.

The seeds come from the bundled data (data/) and from lines of the kinds the
tests use. Inputs that drive exports are encoded the way harness/call_args.cc
reads them; the selector of each export is its position in
harness/export_table.cc, read from that file. Run from anywhere:
    python3 fuzz/make_corpus.py
"""
import calendar
import hashlib
import pathlib
import re
import shutil
import struct

FUZZ = pathlib.Path(__file__).resolve().parent
ROOT = FUZZ.parent
DATA = ROOT / "data"
SEP = b"\x1e"


def export_lists():
    table = (FUZZ / "harness" / "export_table.cc").read_text()
    body = table[re.search(r"constexpr ExportEntry entries\[\] = \{", table).start():]
    entries = []
    for m in re.finditer(
        r"\b(ENTRY|INDEX_GETTER|BUFFER_GETTER|TEXT_TO_BUFFER|COUNT|TEXT_SETTER|NUMBER_SETTER)"
        r"\(\s*(\w+)(?:,\s*(true|false))?", body):
        kind, name, flag = m.groups()
        takes_text = flag == "true" if kind == "ENTRY" else kind in ("TEXT_TO_BUFFER", "TEXT_SETTER")
        entries.append((name, takes_text))
    return [n for n, _ in entries], [n for n, t in entries if t]


ALL, TEXT = export_lists()


# Argument encodings of harness/call_args.cc.
def T(s):
    b = s.encode("latin-1") if isinstance(s, str) else s
    if len(b) < 0xEF:
        return bytes([len(b)]) + b
    return bytes([0xEF]) + struct.pack("<H", len(b)) + b


def N(v):
    if -16 <= v <= 111:
        return bytes([v + 16])
    return bytes([0xF0]) + struct.pack("<i", v)


def C(c):
    v = c + 2
    while SEP in struct.pack("<H", v):  # the same capacity modulo 303, without the separator
        v += 303
    return struct.pack("<H", v)


def F(v):
    return bytes([v])


def P(choice, text=""):
    return bytes([choice]) + (T(text) if choice == 5 else b"")


def CLOCK(year=2025, month=5, day=24, hour=12, minute=35, second=0, quarters=0):
    """A clock as harness/target_support.cc reads it; `quarters` of an hour local ahead of UTC."""
    era = bytes([year - 1990]) if 1990 <= year <= 2099 else bytes([0xC0]) + struct.pack("<H", year - 1)
    days = calendar.monthrange(year, month)[1]
    # The same values read modulo their range where a byte would be the separator.
    day_byte = day - 1 + (days if day - 1 == SEP[0] else 0)
    minute_byte, second_byte = [v + 60 if v == SEP[0] else v for v in (minute, second)]
    assert era.find(SEP) < 0
    return era + bytes([month - 1, day_byte, hour, minute_byte, second_byte, quarters & 0xFF])


def SIDE(v):
    """A logo side as harness/window_scripts.cc reads it."""
    if 1 <= v <= 509 and (v - 1) % 4 == 0:
        return bytes([(v - 1) // 4])
    return bytes([0xF0]) + struct.pack("<I", v)


# The user at the windows (harness/window_scripts.cc): event bytes and their arguments.
def about(frame=(8, 27), logo=None, *events, screen=b"\x01"):
    """Frame, logo, screens (0 none, 1 one monitor, 2 two, 3 four numbers), then events."""
    head = bytes(frame) + (b"\x01" + SIDE(logo[0]) + SIDE(logo[1]) if logo else b"\x00")
    return head + screen + b"".join(events)


ABOUT_CLOSE, ABOUT_KEY, ABOUT_CLICK, ABOUT_MOUSE = b"\x00", b"\x01", b"\x02", b"\x03"
TIMER_CLOSE, TIMER_KEY, TIMER_TICK, TIMER_LATER = b"\x00", b"\x01", b"\x02", b"\x03"
(ADIF_CLOSE, ADIF_KEY, ADIF_TICK, ADIF_TOGGLE, ADIF_MASK, ADIF_ALL, ADIF_NONE, ADIF_PATH,
 ADIF_BROWSE, ADIF_EXPORT, ADIF_CANCEL, ADIF_ACTIVATE) = [bytes([i]) for i in range(12)]
# Paths of the export folder (harness/export_scene.cc).
(OUT_EMPTY, OUT_NEW, OUT_OLD, OUT_READONLY, OUT_LINKED, OUT_DANGLING, OUT_LOG, OUT_LOG_LINK,
 OUT_LOG_HARD, OUT_FOLDER, OUT_PIPE, OUT_NO_FOLDER, OUT_BACKSLASHES, OUT_TYPED, OUT_LONG, OUT_DOT,
 OUT_OUTSIDE, OUT_DOTDOT) = [bytes([i]) for i in range(18)]


def typed(name):
    return OUT_TYPED + bytes([len(name)]) + name.encode()


def call(names, name, *args, variant=0):
    return bytes([names.index(name), variant]) + b"".join(args)


def parts(*items):
    items = [i.encode("latin-1") if isinstance(i, str) else i for i in items]
    # A separator inside a part would cut it in two.
    assert all(SEP not in i for i in items[:-1]), [i for i in items[:-1] if SEP in i]
    return SEP.join(items)


def lines_of(path):
    return path.read_text(encoding="latin-1").splitlines()


def cty_excerpt(records):
    """The first `records` countries of data/cty.dat with their alias lines."""
    out, count = [], 0
    for line in lines_of(DATA / "cty.dat"):
        if not line.startswith(" "):
            count += 1
            if count > records:
                break
        out.append(line)
    return "\r\n".join(out) + "\r\n"


def log_view_lines():
    """The sample Cabrillo log as the host's log view shows its QSO lines."""
    out = []
    for n, line in enumerate(lines_of(DATA / "sample-log-cw.cbr")):
        w = line.split()
        if len(w) == 11 and w[0] == "QSO:":
            _, f, mode, date, time, sc, sr, ss, rc, rr, rs = w
            out.append(f"QSO:{n}A OP1 LEFT {f} {mode} {date} {time} {sc} {sr} {ss}  {rc} {rr} {rs} ")
    return out


def cabrillo_lines():
    return [l for l in lines_of(DATA / "sample-log-cw.cbr") if l.startswith("QSO:")]


def received_calls():
    return [l.split()[8] for l in cabrillo_lines() if len(l.split()) == 11]


def seeds():
    cw_def = (DATA / "contests" / "ORB-CW.def").read_text(encoding="latin-1")
    ssb_def = (DATA / "contests" / "ORB-SSB.def").read_text(encoding="latin-1")
    tags = (DATA / "ZarvoAdifTags.txt").read_text(encoding="latin-1")
    view = log_view_lines()
    cab = cabrillo_lines()
    calls = received_calls()
    mults = "Newland:14:27:EU:50.0:-8.0:0.0:QX:\r\nFarland:5:8:NA:40.0:75.0:5.0:Q1:\r\nAllDX:1:1:DX:0:0:0:DX:\r\n"
    clock = CLOCK()  # 2025-05-24 12:35:00 UTC, local time the same

    # The bundled definitions name data/cty.dat, which the scratch folder has not: without that
    # line they take the prefix source the target writes (fz_prefixes.dat).
    own_sources = lambda d: "".join(l for l in d.splitlines(True) if not l.startswith("PREFIXSOURCE="))
    cw_def_own, ssb_def_own = own_sources(cw_def), own_sources(ssb_def)
    yield "contest_files", "bundled_cw", parts(cw_def_own, cty_excerpt(40), mults, tags, b"\x03" + clock + C(300))
    yield "contest_files", "bundled_ssb", parts(ssb_def_own, cty_excerpt(12), mults, tags, b"\x0b" + clock + C(5))
    yield "contest_files", "no_sources", parts(cw_def, "", "", "", b"\x00" + clock + C(-1))
    yield "contest_files", "empty", parts("", "", "", "", b"")
    cty = (DATA / "cty.dat").read_text(encoding="latin-1")
    yield "contest_files", "real_cty", parts(cw_def_own, cty, mults, tags, b"\x01" + clock + C(300))
    yield "contest_files", "real_cty_per_test", parts(ssb_def_own + "MULT_TYPE=PER_TEST\r\n", cty_excerpt(150), cty_excerpt(60),
                                                      tags, b"\x03" + CLOCK(2031, 11, 30, 23, 59, 59, -20) + C(40))
    # Every modifier an alias can carry: zones, a continent of its own, an exact call.
    modifiers = ("Newland:  14:  27:  EU:   50.00:    -8.00:     0.0:  QX:\r\n"
                 "    QX,QY(15)[28],=QX1ABC{NA},QZ{AS}<10.0/20.0>~-1.0~,=QX9ZZ(14)[27]{OC};\r\n"
                 "Farland:   5:   8:  NA:   40.00:    75.00:     5.0:  *Q1:\r\n    Q1,Q2{SA};\r\n")
    yield "contest_files", "alias_modifiers", parts(cw_def_own, modifiers, mults, tags, b"\x01" + clock + C(300))
    # Sources no read may take in: the export folder's pipe, link to /dev/zero, file above the size limit.
    for i, name in enumerate(("adif/pipe.adi", "adif/zero.cbr", "adif/big.cbr")):
        unreadable = f"CONTEST_SHORTNAME=ORB-CW\r\nPREFIXSOURCE={name}\r\nMULTSOURCE=fz_mults.dat\r\n"
        yield "contest_files", f"unreadable_source_{i}", parts(unreadable, "", mults, tags, b"\x00" + clock + C(40))
    for mult_type in ("PER_MODE", "PER_BANDMODE"):
        yield "contest_files", mult_type.lower(), parts(cw_def_own + f"MULT_TYPE={mult_type}\r\n", cty_excerpt(40),
                                                        mults, tags, b"\x03" + clock + C(300))

    # Control: clock, setup, sorting, a clock step before each spot, filter, sorting, capacity, clock.
    yield "spot_lines", "refreshed", parts(CLOCK(minute=40) + b"\x02\x04" + b"\x00\x00\x81\x00\xc2",
                                           "SPOT:Remote,Q9ZZZ-2,14025,Q1ABC,1229Z",
                                           "SPOT:Remote,Q9ZZZ-2,14025,Q1ABC,1234Z",
                                           "SPOT:Remote,Q9ZZZ-2,14026,Q1ABC,1236Z",
                                           "SPOT:Local,QX1ABC,7010,Q5AA,0001Z",
                                           "SPOT:Local,QX1ABC,7010,Q5AA,0001Z")
    yield "spot_lines", "remote_and_local", parts(clock + b"\x00\x02", "SPOT:Remote,Q9ZZZ-2,14025,Q1ABC,1234Z",
                                                  "SPOT:Local,QX1ABC,7010,Q5AA,1229Z",
                                                  "SPOT:Remote,QX1ABC,14025,Q1ABC,1231Z")
    spots = [f"SPOT:Remote,DL1ABC-#,{l.split()[1]},{l.split()[8]},{l.split()[4]}Z" for l in cab[:24]]
    yield "spot_lines", "sample_log", parts(clock + b"\x13\x05" + b"\x3c" * len(spots) + b"\x00" * 12, *spots)
    yield "spot_lines", "filtered", parts(CLOCK(2099, 12, 31, 23, 0, 0, 56) + b"\x30\x03" + b"\x00" * 8
                                          + struct.pack("<iii", 31, 14100, 14000) + b"\x01\x02\x01\x03" + C(40),
                                          *spots[:8])

    yield "qso_lines", "sample_calls", parts(b"\x02" + clock, "DL2ORB", "599 001",
                                             *[f"{c} 599 {i + 1}" for i, c in enumerate(calls[:16])])
    for k in range(1, 5):  # the fixture contests of the other multiplier types
        yield "qso_lines", f"mult_type_{k}", parts(bytes([0x02 | k << 4]) + clock, "DL2ORB", "599 001",
                                                   *[f"{c} 599 {i + 1}" for i, c in enumerate(calls[16:24])])
    yield "qso_lines", "portable_and_bad", parts(b"\x03" + clock, "QX1ABC/P", "59 1", "Q1XYZ/7 59 12",
                                                 "QX5/AB1CD 59", "599 599", "", "<CALL> 5NN 001")

    yield "log_lines", "log_view", parts(b"\x01" + C(300) * 32, *view[:32])
    yield "log_lines", "cabrillo", parts(b"\x00" + C(60) * 32, *cab[:32])
    yield "log_lines", "short_capacities", parts(b"\x01" + b"".join(C(c) for c in range(-2, 30)), *view[32:64])

    csv = [f"0,{b},CW,x,{c}" for b, c in zip([20, 40, 80, 15, 10, 160] * 5, calls[:30])]
    yield "csv_lines", "sample_calls", parts(b"\x05" + C(300), *csv)
    for k in range(1, 5):
        yield "csv_lines", f"mult_type_{k}", parts(bytes([0x05 | k << 4]) + C(300), *csv[:12])
    yield "csv_lines", "short_lines", parts(b"\x0f" + C(3), "0,20,CW,x,599", "0,20", "", ",,,,", "1,40,PH,y,QX1ABC,extra")

    rules = ["MAY,SAT,0,0000", "MAR,SAT,0,0000", "JUN,SUN,-1,0930", "DEC,SUN,10,2359", "MAY,SAT,11,0000",
             "MAY,XYZ,1,0000", "MAY,SAT,0,09300", ",,MAY,,SAT,,1,,1200"]
    # The centring area, the countdown, the About window, a later clock and
    # the countdown again.
    centred = b"\x01" + N(0) + N(1024) + N(0) + N(768)
    countdown = TIMER_TICK * 3 + TIMER_LATER + b"\x90" + TIMER_KEY + b"a" + TIMER_KEY + b"\x1b"
    shown = about((8, 27), (320, 182), ABOUT_MOUSE + b"\x01", ABOUT_CLICK, ABOUT_MOUSE + b"\x00",
                  ABOUT_KEY + b"\x1b")
    for i, rule in enumerate(rules):
        yield "start_rules", f"rule_{i}", parts(clock + C(300) + centred + countdown + shown + CLOCK(hour=18),
                                                rule, "SESSION=0000,1,2300,2")
    odd_clocks = [CLOCK(1, 1, 1, 0, 0, 0, 0), CLOCK(9999, 12, 31, 23, 59, 59, 0), CLOCK(2025, 1, 1, 0, 10, 0, -56),
                  CLOCK(2024, 12, 31, 23, 50, 0, 56), CLOCK(1583, 2, 28, 12, 0, 0, 4)]
    for i, when in enumerate(odd_clocks):
        yield "start_rules", f"clock_{i}", parts(when + C(60) + b"\x00" + N(0) * 4 + countdown
                                                 + about((0, 0), (4000, 3000), ABOUT_MOUSE + b"\x01", TIMER_TICK,
                                                         screen=bytes([i % 3]))
                                                 + when, rules[i % 4], "SESSION=0000,1,2300,2")
    big = about((6, 25), (65535, 32767), ABOUT_KEY + b"x", ABOUT_CLOSE,
                screen=b"\x03" + N(-1280) + N(0) + N(1280) + N(1024))
    yield "start_rules", "large_logo", parts(clock + C(300) + b"\x01" + N(-100000) + N(100000) + N(-5000)
                                             + N(5000) + countdown + big, rules[0], "SESSION=0000,1,2300,2")

    sessions = ["0000,1,2300,2", "1200,1,1200,2,HALF", "1800,1,0600,2,FULL", "0000,0,0000,0", ",,1200,,1,,1300,,1"]
    yield "session_definitions", "bundled", parts(clock + b"\x01" + C(300) + b"\x02" + C(40) + clock,
                                                  sessions[0], "05/24/2025", "0000,1,2300,2,FULL")
    yield "session_definitions", "three_lines", parts(clock + b"\x03" + C(300) + b"\x00" + C(300) + clock,
                                                      *sessions[:3], "05/30/2026", sessions[1])
    yield "session_definitions", "odd", parts(clock + b"\x02" + C(8) + b"\x05" + C(2) + clock,
                                              *sessions[3:], "13/45/2025", "2500,1,2500,1,HALF")

    # Text exports: setup byte, then calls of the exports that take a text.
    t = lambda *a, **k: call(TEXT, *a, **k)
    yield "text_exports", "qso_flow", b"\x07" + b"".join([
        t("UPDATESENTCALL", T("DL2ORB")),
        t("UPDATESENTEXCHANGE", T("599 001")),
        t("PARSESTRTOCHECKATINDEX", N(0), T("QX1ABC 599 12"), C(12), N(0)),
        t("PARSESTRTODUPECHECKCALL", T("QX1ABC/P"), C(12)),
        t("LOGQSO", T("599 001"), T(calls[0] + " 599 12"), F(0), C(120), N(0), N(0)),
        t("LOGVIEWTOCABRILLOLINE", T(view[0]), C(80)),
        t("LOGVIEWTORESTARTLINE", T(view[1]), C(80)),
        t("ADDQSOPOINTS", T(calls[0]), T("20"), T("CW"), F(0)),
        t("ISNEWSPOT", T("SPOT:Remote,Q9ZZZ-2,14025,Q1ABC,1234Z")),
        t("SPOTDATAATINDEXTHISBAND", N(0), T("20"), C(40)),
        t("MARKMULTFROMCSV", T("0,20,CW,x," + calls[1])),
        t("GETURL", T("Records"), T("SSB"), N(0)),
        t("PROCESSMENUITEM", T("About")) + about((8, 27), None, ABOUT_MOUSE + b"\x01", TIMER_TICK * 2),
    ])
    for k in range(1, 5):
        yield "text_exports", f"mult_type_{k}", bytes([0x07 | k << 4]) + b"".join([
            t("LOGQSO", T("599 001"), T(calls[k] + " 599 12"), F(0), C(120), N(0), N(0)),
            t("STRHASNEWMULT", T(calls[k + 1] + " 599 3"), T("SSB"), N(40)),
            t("MARKMULTWORKED", T(calls[k + 1] + " 599 3"), T("SSB"), N(40)),
            t("MULTBANDNEEDSONMODE", T("QX"), T("CW")),
            t("GETMULTCOUNTONBANDMODE", N(40), T("SSB")),
        ])
    yield "text_exports", "setters", b"\x00" + b"".join([
        t("SETCONTESTNAME", T("X" * 60)),
        t("SETOPERATORID", T("  ")),
        t("SETOPERATORPOSITION", T("AB")),
        t("SETRADIOLOGPARMS", N(2), T("SSB"), N(7010000)),
        t("APPLYSESSIONDEFNATINDEX", N(0), T("05/24/2025"), T("0000,1,2300,2,FULL")),
        t("SETPREVIEWSESSIONATINDEX", N(0), T("05/24/2025"), T("1200,1,1200,2,HALF")),
        t("OPENCONTESTDATA", P(2)),
        t("FORMDUPECHECKCALL", T("QX1ABC"), N(0), C(-1)),
    ])
    yield "text_exports", "long_texts", b"\x01" + b"".join([
        t("PARSELOGSTRTODUPEINFO", T(view[2] * 6), C(300)),
        t("STRHASNEWMULT", T("Q" * 300), T("CW"), N(20)),
        t("WRITEMULTDATATOFILE", P(4)),
        t("FREQLIMITSOFBAND", T("20"), variant=0x83),
    ])

    # Export sequences: definition text for path choice 3, then calls.
    s = lambda *a, **k: call(ALL, *a, **k)
    flow = [
        s("UPDATESENTCALL", T("DL2ORB")),
        s("OPENCONTESTDATA", P(0)),
        s("SETRADIOLOGPARMS", N(1), T("CW"), N(14025000)),
        s("NUMBANDS"), s("BANDNAMEATINDEX", N(3), C(6)),
        s("LOGQSO", T("599 001"), T(calls[2] + " 599 7"), F(0), C(120), N(0), N(0)),
        s("ADDQSOPOINTS", T(calls[2]), T("20"), T("CW"), F(0)),
        s("ISNEWSPOT", T("SPOT:Remote,Q9ZZZ-2,14025,Q1ABC,1234Z")),
        s("NUMSPOTSONBAND", T("20")),
        s("ALLSPOTDATAATINDEXTHISBAND", N(0), T("20"), C(80)),
        s("GETTOTALSCORE"), s("GETMULTCOUNT"),
        s("CLOSECONTESTDATA"),
        s("GETMULTCOUNT"),
        s("OPENCONTESTDATA", P(3)),
        s("NUMCONTESTSESSIONS"), s("GETSESSIONATINDEX", N(0), C(20), C(10)),
        s("GETREMAINTIMEINSESSION", C(40)),
        s("SHOWCOUNTDOWN") + TIMER_TICK + TIMER_CLOSE, s("PROCESSADIFEXPORT"),
        s("CLOSECONTESTDATA"), s("CLOSECONTESTDATA"),
    ]
    small_def = "CONTEST_SHORTNAME=ORB-SSB\r\nBAND=20,14000,14350,3,2,3\r\nSESSION=1200,1,1200,2\r\n"
    yield "export_sequence", "open_log_close_open", bytes([len(small_def)]) + small_def.encode() + b"".join(flow)
    yield "export_sequence", "windows", b"\x00" + b"".join([
        s("OPENCONTESTDATA", P(0)),
        s("SETCENTEREDFORMSINFO", F(1), N(0), N(1920), N(0), N(1080)),
        s("PROCESSMENUITEM", T("About")) + about((8, 27), (320, 182), ABOUT_CLICK, ABOUT_MOUSE + b"\x01",
                                                 TIMER_TICK, TIMER_LATER + b"\xc0", TIMER_CLOSE, ABOUT_CLOSE),
        s("SHOWCOUNTDOWN") + TIMER_TICK * 2 + TIMER_KEY + b"\x1b",
        s("SETLOGFILENAME", P(6)),
        s("PROCESSADIFEXPORT") + ADIF_MASK + struct.pack("<H", 0x2040) + ADIF_PATH + OUT_NEW + ADIF_EXPORT,
        s("PROCESSADIFEXPORT") + ADIF_BROWSE + OUT_LINKED + ADIF_EXPORT,
        s("CLOSECONTESTDATA"),
    ])
    yield "export_sequence", "unreadable_files", b"\x00" + b"".join([
        s("OPENCONTESTDATA", P(7)), s("OPENCONTESTDATA", P(8)), s("OPENCONTESTDATA", P(9)),
        s("OPENCONTESTDATA", P(0)),
        s("SETLOGFILENAME", P(7)), s("SETRESTARTFILENAME", P(8)), s("SETLOGFILENAME", P(9)),
        s("WRITEMULTDATATOFILE", P(7)), s("WRITEMULTDATATOFILE", P(8)),
        s("PROCESSADIFEXPORT") + ADIF_PATH + OUT_NEW + ADIF_EXPORT,
        s("CLOSECONTESTDATA"),
    ])
    yield "export_sequence", "no_open", b"\x00" + b"".join([
        s("NUMMULTGROUPS"), s("MULTGROUPNAMEATINDEX", N(0), C(10)), s("GETSTARTTIMEOFSESSION", C(30)),
        s("MENUITEMATINDEX", N(2), C(5)), s("PRIMARYMULTSTATUS", T("QX"), T("CW")),
        s("CLOSECONTESTDATA"), s("GETNEXTSERIALNUMBER", N(0), N(0)),
    ])
    yield "export_sequence", "null_outs", b"\x00" + b"".join([
        s("OPENCONTESTDATA", P(1), variant=0x83),
        s("GETCALLDATAFILENAME", variant=0x83), s("GETSENTCALL", variant=0x83),
        s("GETURL", T("Tips"), T("CW"), N(0), variant=0x83),
        s("LOGQSO", T("59 1"), T("QX1ABC 59 2"), F(1), C(50), N(0), N(0), variant=0x83),
    ])


def call_origin_seeds():
    """A prefix source, calls one a line, a byte of a second capacity."""
    world = (
        "Newland: 14: 27: EU: 50.0: -8.0: -1.0: QX:\r\n    QX,QX1,qx,QX1ABCDEFGHIJ;\r\n"
        "Farland: 5: 8: NA: 40.0: 70.0: 5.0: QF:\r\n    QF,QF2{SA},=QX1ABC(3),=QX9AB/QE;\r\n"
        "Westland: 4: 7: NA: 40.0: 90.0: 6.0: QW:\r\n    QW,\r\n    QY,=QX1ABC;\r\n")
    calls = ["QX1ABC", "qx1abc", "QX1DEF", "QF2XYZ", "QW1AB/QF2", "QX9AB/QE", "QW1AB/4",
             "QX/QW1AB", "QW1AB/P", "QW1AB/", "/QW1AB", "QX1ABC-X", "QX1ABC_20", "ZZ1ZZ", ""]
    yield "call_origin", "world", parts(world, "\n".join(calls), b"\x03")
    logged = received_calls()[:60]
    portable = [c + "/P" for c in logged[:10]] + ["EA8/" + c for c in logged[:10]]
    yield "call_origin", "cty_excerpt", parts(cty_excerpt(20), "\n".join(logged + portable), b"\x06")


def adif_seeds():
    view = "\r\n".join(log_view_lines()[:40]) + "\r\n"
    tags = (DATA / "ZarvoAdifTags.txt").read_bytes()
    mask = lambda m: ADIF_MASK + struct.pack("<H", m)
    dialogs = {
        "new_file": (0x01, 0, mask(0x0005) + ADIF_PATH + OUT_NEW + ADIF_EXPORT),
        "replace_existing": (0x01, 0, ADIF_TICK + b"\x03\x01" + ADIF_PATH + OUT_OLD + ADIF_EXPORT
                             + ADIF_PATH + OUT_READONLY + ADIF_EXPORT),
        "through_links": (0x11, 0, ADIF_BROWSE + OUT_LINKED + ADIF_EXPORT + ADIF_PATH + OUT_DANGLING
                          + ADIF_EXPORT + ADIF_PATH + OUT_LOG_LINK + ADIF_EXPORT),
        "the_log_itself": (0x05, 1, ADIF_PATH + OUT_LOG + ADIF_EXPORT + ADIF_PATH + OUT_LOG_HARD
                           + ADIF_EXPORT + ADIF_PATH + OUT_NEW + ADIF_EXPORT),
        "typed_name": (0x21, 2, ADIF_PATH + typed("my-export.adi") + ADIF_TOGGLE + b"\x02"
                       + ADIF_TOGGLE + b"\xff" + ADIF_EXPORT + ADIF_PATH + OUT_BACKSLASHES + ADIF_EXPORT),
        "own_tags": (0x03, 0, ADIF_ALL + ADIF_PATH + OUT_DOT + ADIF_EXPORT),
        "refused": (0x01, 0, ADIF_PATH + OUT_EMPTY + ADIF_EXPORT + ADIF_PATH + OUT_FOLDER + ADIF_EXPORT
                    + ADIF_PATH + OUT_NO_FOLDER + ADIF_EXPORT),
        "odd_places": (0x41, 0, ADIF_PATH + OUT_PIPE + ADIF_EXPORT + ADIF_PATH + OUT_LONG + b"\x10" + ADIF_EXPORT
                       + ADIF_PATH + OUT_OUTSIDE + ADIF_EXPORT),
        "log_missing": (0x01, 3, ADIF_PATH + OUT_NEW + ADIF_EXPORT + ADIF_KEY + b"\x1b"),
        "cancelled": (0x01, 4, ADIF_PATH + OUT_NEW + ADIF_CANCEL + ADIF_PATH + OUT_NEW + ADIF_ACTIVATE
                      + ADIF_EXPORT + ADIF_KEY + b"\x1b"),
        "no_contest": (0x00, 5, ADIF_NONE + ADIF_PATH + OUT_NEW + ADIF_EXPORT),
        "log_a_pipe": (0x01, 6, ADIF_PATH + OUT_NEW + ADIF_EXPORT),
        "log_a_device": (0x01, 7, ADIF_PATH + OUT_NEW + ADIF_EXPORT),
        "log_too_large": (0x01, 8, ADIF_PATH + OUT_NEW + ADIF_EXPORT),
    }
    for name, (setup, log, events) in dialogs.items():
        yield "adif_export", name, parts(bytes([setup, log]) + events, view, tags)


def main():
    corpus = FUZZ / "corpus"
    if corpus.exists():
        shutil.rmtree(corpus)
    written = {}
    for target, name, data in list(seeds()) + list(adif_seeds()) + list(call_origin_seeds()):
        folder = corpus / target
        folder.mkdir(parents=True, exist_ok=True)
        (folder / name).write_bytes(data)
        written[target] = written.get(target, 0) + 1
    for target, count in sorted(written.items()):
        print(f"{target}: {count} seeds")


if __name__ == "__main__":
    main()

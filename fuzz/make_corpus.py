#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into fuzz/corpus/<target>/.

The seeds come from the bundled data (data/) and from lines of the kinds the
tests use. Inputs that drive exports are encoded the way harness/call_args.cc
reads them; the selector of each export is its position in
harness/export_table.cc, read from that file. Run from anywhere:
    python3 fuzz/make_corpus.py
"""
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
    body = table[re.search(r"static const std::vector<ExportEntry> entries\s*\{", table).start():]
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
    return struct.pack("<H", c + 2)


def F(v):
    return bytes([v])


def P(choice, text=""):
    return bytes([choice]) + (T(text) if choice == 5 else b"")


def call(names, name, *args, variant=0):
    return bytes([names.index(name), variant]) + b"".join(args)


def parts(*items):
    return SEP.join(i.encode("latin-1") if isinstance(i, str) else i for i in items)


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
    clock = bytes([35, 4, 23, 12, 30, 0])  # 2025-05-24 12:30:00

    yield "contest_files", "bundled_cw", parts(cw_def, cty_excerpt(40), mults, tags, b"\x03" + clock + C(300))
    yield "contest_files", "bundled_ssb", parts(ssb_def, cty_excerpt(12), mults, tags, b"\x0b" + clock + C(5))
    yield "contest_files", "no_sources", parts(cw_def, "", "", "", b"\x00" + clock + C(-1))
    yield "contest_files", "empty", parts("", "", "", "", b"")

    yield "spot_lines", "remote_and_local", parts(clock + b"\x00", "SPOT:Remote,Q9ZZZ-2,14025,Q1ABC,1234Z",
                                                  "SPOT:Local,QX1ABC,7010,Q5AA,1229Z",
                                                  "SPOT:Remote,QX1ABC,14025,Q1ABC,1231Z")
    spots = [f"SPOT:Remote,DL1ABC-#,{l.split()[1]},{l.split()[8]},{l.split()[4]}Z" for l in cab[:24]]
    yield "spot_lines", "sample_log", parts(clock + b"\x01" + b"\x00" * 12, *spots)
    yield "spot_lines", "filtered", parts(clock + b"\x00" + struct.pack("<iii", 30, 14100, 14000) + b"\x01\x02\x01\x03" + C(40),
                                          *spots[:8])

    yield "qso_lines", "sample_calls", parts(b"\x02" + clock, "DL2ORB", "599 001",
                                             *[f"{c} 599 {i + 1}" for i, c in enumerate(calls[:16])])
    yield "qso_lines", "portable_and_bad", parts(b"\x03" + clock, "QX1ABC/P", "59 1", "Q1XYZ/7 59 12",
                                                 "QX5/AB1CD 59", "599 599", "", "<CALL> 5NN 001")

    yield "log_lines", "log_view", parts(b"\x01" + C(300) * 32, *view[:32])
    yield "log_lines", "cabrillo", parts(b"\x00" + C(60) * 32, *cab[:32])
    yield "log_lines", "short_capacities", parts(b"\x01" + b"".join(C(c) for c in range(-2, 30)), *view[32:64])

    csv = [f"0,{b},CW,x,{c}" for b, c in zip([20, 40, 80, 15, 10, 160] * 5, calls[:30])]
    yield "csv_lines", "sample_calls", parts(b"\x05" + C(300), *csv)
    yield "csv_lines", "short_lines", parts(b"\x0f" + C(3), "0,20,CW,x,599", "0,20", "", ",,,,", "1,40,PH,y,QX1ABC,extra")

    rules = ["MAY,SAT,0,0000", "MAR,SAT,0,0000", "JUN,SUN,-1,0930", "DEC,SUN,10,2359", "MAY,SAT,11,0000",
             "MAY,XYZ,1,0000", "MAY,SAT,0,09300", ",,MAY,,SAT,,1,,1200"]
    for i, rule in enumerate(rules):
        yield "start_rules", f"rule_{i}", parts(clock + C(300), rule, "SESSION=0000,1,2300,2")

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
        t("PROCESSMENUITEM", T("About")),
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
        s("SHOWCOUNTDOWN"), s("PROCESSADIFEXPORT"),
        s("CLOSECONTESTDATA"), s("CLOSECONTESTDATA"),
    ]
    small_def = "CONTEST_SHORTNAME=ORB-SSB\r\nBAND=20,14000,14350,3,2,3\r\nSESSION=1200,1,1200,2\r\n"
    yield "export_sequence", "open_log_close_open", bytes([len(small_def)]) + small_def.encode() + b"".join(flow)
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


def main():
    corpus = FUZZ / "corpus"
    if corpus.exists():
        shutil.rmtree(corpus)
    written = {}
    for target, name, data in seeds():
        folder = corpus / target
        folder.mkdir(parents=True, exist_ok=True)
        (folder / name).write_bytes(data)
        written[target] = written.get(target, 0) + 1
    for target, count in sorted(written.items()):
        print(f"{target}: {count} seeds")


if __name__ == "__main__":
    main()

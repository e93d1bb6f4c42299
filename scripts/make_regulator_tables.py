#!/usr/bin/env python3
"""Writes the four regulator capacity tables of data/tables.

The maker's figures for these tables are only partly known. This script holds the
known figures and fills the rest by fixed rules, so the estimate can be reviewed
and rebuilt:

- RLOW, RHIGH: the range text in psi (27.7778 in. W.C. per psi), 3 decimals.
- SETPOINT: an "l" row 10 % of the range above RLOW, an "h" row 15 % below RHIGH.
- P1LOW, P1HIGH: those of a known row of the same range; else those of the known
  row nearest in set point to the range's "l" row.
- ACCURACY and capacities: each column linear in SETPOINT between the nearest known
  rows of the table, the nearest known value beyond the last one. A Cendro column at
  an inlet pressure above the row's P1HIGH is 0 (the regulator cannot run there), and
  such a known 0 is no anchor for other rows.
- GasBraxel_15 rows 4 and 5 are scaled per column so that 60 % between them gives the
  maker's published flows, then moved to the nearest integer pair that gives them
  exactly.
- GasBraxel_20 is GasBraxel_15 times the per-column ratio of the two known row-1
  capacities; GasCendro_20 is GasCendro_15 times the ratio of their sums.

Every row holding an estimate gets a comment line naming the estimated columns.
    scripts/make_regulator_tables.py           write the tables
    scripts/make_regulator_tables.py --check   fail when a checked-in table differs from what this writes
"""

import sys
from pathlib import Path

WC_PER_PSI = 27.7778

# (range text, low, high, in. W.C. (else psi)); stored cut to 17 characters
RANGES = [
    ("2.0 - 5.0 in. WC", 2.0, 5.0, True),
    ("4.0 - 8.0 in. WC", 4.0, 8.0, True),
    ("8.0 - 28.0 in. WC", 8.0, 28.0, True),
    ("10.0 - 17.0 in. WC", 10.0, 17.0, True),
    ("14.0 - 28.0 in. WC", 14.0, 28.0, True),
    ("0.75 - 1 psi", 0.75, 1.0, False),
    ("1 - 2 psi", 1.0, 2.0, False),
    ("1.5 - 3 psi", 1.5, 3.0, False),
    ("3 - 5 psi", 3.0, 5.0, False),
]

BRAXEL_COLS = ["P1AT2WC", "P1AT4WC", "P1AT8WC", "P1ATHFPSI", "P1AT1PSI", "P1AT2PSI", "P1AT3PSI"]
CENDRO_COLS = ["P1AT2", "P1AT3", "P1AT5", "P1AT10", "P1AT15", "P1AT20", "P1AT25", "P1AT30",
               "P1AT40", "P1AT50", "P1AT60"]
CENDRO_P = [2, 3, 5, 10, 15, 20, 25, 30, 40, 50, 60]
HEAD = ["RANGE", "RANGEINDEX", "RLOW", "RHIGH", "SETPOINT", "ACCURACY", "P1LOW", "P1HIGH"]

# Known figures: record number -> {column: value}.
KNOWN = {
    "GasBraxel_15DataSet": {
        1: dict(SETPOINT=0.108, ACCURACY=0.75, P1LOW=0.072, P1HIGH=3,
                **dict(zip(BRAXEL_COLS, [1496, 2134, 2938, 4034, 6291, 9380, 11980]))),
        17: dict(SETPOINT=5, ACCURACY=0.4, P1LOW=0.5, P1HIGH=3,
                 **dict(zip(BRAXEL_COLS, [0, 0, 0, 5655, 11412, 18093, 20658]))),
    },
    "GasCendro_15DataSet": {
        1: dict(SETPOINT=0.108, ACCURACY=0.75, P1LOW=2, P1HIGH=5,
                **dict(zip(CENDRO_COLS, [4853, 5185, 5999] + [0] * 8))),
        4: dict(SETPOINT=0.36, P1LOW=2, P1HIGH=20, P1AT10=7720, P1AT15=8468),
        5: dict(SETPOINT=0.9, P1AT10=4858, P1AT15=6876),
        6: dict(P1LOW=2, P1HIGH=20),
        8: dict(P1LOW=2, P1HIGH=20),
        10: dict(SETPOINT=0.75, ACCURACY=0.25, P1LOW=2, P1HIGH=60,
                 **dict(zip(CENDRO_COLS, [4843, 7253, 9628, 11573, 13833, 15278, 17038, 19240,
                                          24148, 29419, 34672]))),
    },
}
BRAXEL_20_ROW1 = [1663, 2371, 3264, 4482, 6990, 10422, 13311]
# Flows of GasBraxel_15 range row 4 at 20 in. W.C., 60 % of the range.
BRAXEL_15_AT_60 = [1561.0, 3505.4, 5414.8, 6239.4, 8070.2, 10890.4, 13300.6]


def base_rows():
    rows = []
    for text, lo, hi, wc in RANGES:
        f = WC_PER_PSI if wc else 1.0
        rlow, rhigh = round(lo / f, 3), round(hi / f, 3)
        kinds = "l" if not rows else "lh"
        for k in kinds:
            sp = rlow + 0.1 * (rhigh - rlow) if k == "l" else rhigh - 0.15 * (rhigh - rlow)
            rows.append(dict(RANGE=text[:17], RANGEINDEX=k, RLOW=rlow, RHIGH=rhigh,
                             SETPOINT=round(sp, 4)))
    for i, r in enumerate(rows):
        r["first"] = i + 1 if r["RANGEINDEX"] == "l" else i  # record number of the "l" row
    return rows


def interpolate(points, x):
    """points: sorted (x, y); linear between neighbours, nearest value beyond."""
    if x <= points[0][0]:
        return points[0][1]
    if x >= points[-1][0]:
        return points[-1][1]
    for (x1, y1), (x2, y2) in zip(points, points[1:]):
        if x1 <= x <= x2:
            return y1 + (x - x1) / (x2 - x1) * (y2 - y1)
    raise AssertionError


def build(name, cols, col_pressure=None):
    rows = base_rows()
    known = KNOWN[name]
    for n, r in enumerate(rows, 1):
        r["est"] = []
        for c, v in known.get(n, {}).items():
            r[c] = v
    # Set points first: everything else is placed by them.
    for n, r in enumerate(rows, 1):
        if "SETPOINT" not in known.get(n, {}):
            r["est"].append("SETPOINT")
    for n, r in enumerate(rows, 1):
        if "P1LOW" in known.get(n, {}):
            continue
        same = [m for m in known if "P1LOW" in known[m] and rows[m - 1]["first"] == r["first"]]
        if same:
            src = same[0]
        else:
            sp = rows[r["first"] - 1]["SETPOINT"]
            src = min((m for m in known if "P1LOW" in known[m]),
                      key=lambda m: abs(rows[m - 1]["SETPOINT"] - sp))
        r["P1LOW"], r["P1HIGH"] = known[src]["P1LOW"], known[src]["P1HIGH"]
        r["est"] += ["P1LOW", "P1HIGH"]
    for c in ["ACCURACY"] + cols:
        anchors = []
        for m, k in known.items():
            if c not in k:
                continue
            p = col_pressure.get(c) if col_pressure else None
            if p is not None and p > rows[m - 1]["P1HIGH"]:
                continue  # cannot run there: says nothing of other rows
            anchors.append((rows[m - 1]["SETPOINT"], k[c]))
        anchors.sort()
        for n, r in enumerate(rows, 1):
            if c in known.get(n, {}):
                continue
            p = col_pressure.get(c) if col_pressure else None
            if p is not None and p > r["P1HIGH"]:
                r[c] = 0
            else:
                v = interpolate(anchors, r["SETPOINT"])
                r[c] = round(v, 3) if c == "ACCURACY" else round(v)
            r["est"].append(c)
    return rows


def fit_braxel_example(rows):
    """Scales rows 4 and 5 so that 60 % between them gives the published flows."""
    r4, r5 = rows[3], rows[4]
    for c, target in zip(BRAXEL_COLS, BRAXEL_15_AT_60):
        a, b = r4[c], r5[c]
        s = target / (0.4 * a + 0.6 * b)
        k = round(target * 10) // 2  # 0.4 a + 0.6 b = target  <=>  2 a + 3 b = k
        best = None
        for bb in range(round(b * s) - 3, round(b * s) + 4):
            if (k - 3 * bb) % 2:
                continue
            aa = (k - 3 * bb) // 2
            d = abs(aa - a * s) + abs(bb - b * s)
            if best is None or d < best[0]:
                best = (d, aa, bb)
        r4[c], r5[c] = best[1], best[2]
    for r in (r4, r5):
        r["note"] = "capacities fitted to the published flows at 60 % of the range"


def scaled(rows, cols, factors, name):
    out = []
    for n, r in enumerate(rows, 1):
        q = dict(r)
        q["est"] = list(r["est"])
        q.pop("note", None)
        given20 = n == 1 and name == "GasBraxel_20DataSet"
        for c, f in zip(cols, factors):
            if given20:
                q[c] = BRAXEL_20_ROW1[cols.index(c)]
            else:
                q[c] = round(r[c] * f)
                if c not in q["est"]:
                    q["est"].append(c)
        out.append(q)
    return out


def fmt(v):
    if isinstance(v, str):
        return '"' + v + '"' if "," in v else v
    if float(v).is_integer():
        return str(int(v))
    return repr(round(float(v), 6))


def text(rows, cols, title):
    order = HEAD + cols
    lines = [
        "# Generated by scripts/make_regulator_tables.py: edit the script and run it again, not this table.",
        f"# {title}",
        "# The maker's figures are carried only where they are known; the other values are",
        "# estimates (scripts/make_regulator_tables.py), named on the line above their row.",
        ",".join(order),
    ]
    for r in rows:
        est = [c for c in order if c in r["est"]]
        if est:
            note = f" ({r['note']})" if r.get("note") else ""
            lines.append("# estimated: " + " ".join(est) + note)
        lines.append(",".join(fmt(r[c]) for c in order))
    return "\n".join(lines) + "\n"


def main():
    out = Path(__file__).resolve().parent.parent / "data" / "tables"
    b15 = build("GasBraxel_15DataSet", BRAXEL_COLS)
    fit_braxel_example(b15)
    ratios = [b20 / b15[0][c] for c, b20 in zip(BRAXEL_COLS, BRAXEL_20_ROW1)]
    b20 = scaled(b15, BRAXEL_COLS, ratios, "GasBraxel_20DataSet")
    c15 = build("GasCendro_15DataSet", CENDRO_COLS, dict(zip(CENDRO_COLS, CENDRO_P)))
    overall = sum(BRAXEL_20_ROW1) / sum(b15[0][c] for c in BRAXEL_COLS)
    c20 = scaled(c15, CENDRO_COLS, [overall] * len(CENDRO_COLS), "GasCendro_20DataSet")
    tables = {
        "GasBraxel_15DataSet.csv": text(b15, BRAXEL_COLS,
            "Mk Braxel 1.5 in.: capacity (scfh) at 2, 4, 8 in. W.C., 0.5, 1, 2, 3 psi over the set point."),
        "GasBraxel_20DataSet.csv": text(b20, BRAXEL_COLS,
            "Mk Braxel 2 in.: capacity (scfh) at 2, 4, 8 in. W.C., 0.5, 1, 2, 3 psi over the set point."),
        "GasCendro_15DataSet.csv": text(c15, CENDRO_COLS,
            "Mk Cendro 1.5 in.: capacity (scfh, SG 0.97) at an inlet pressure of 2 to 60 psig."),
        "GasCendro_20DataSet.csv": text(c20, CENDRO_COLS,
            "Mk Cendro 2 in.: capacity (scfh, SG 0.97) at an inlet pressure of 2 to 60 psig."),
    }
    if "--check" in sys.argv[1:]:
        stale = [n for n, t in tables.items()
                 if not (out / n).exists() or (out / n).read_text() != t]
        for n in stale:
            print(f"data/tables/{n} is stale: run scripts/make_regulator_tables.py", file=sys.stderr)
        sys.exit(1 if stale else 0)
    for n, t in tables.items():
        (out / n).write_text(t)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the datasheet page's layout data/layouts/TDatasheet.json and the
report layout data/reports/Datasheet.json from one list of the sheet's lines,
so that the page and the printed sheet carry the same captions in the same
order. Run scripts/make_rav.py afterwards to assemble the report project file.

    scripts/make_datasheet_layout.py           write both layouts
    scripts/make_datasheet_layout.py --check   fail when a checked-in one differs from what this writes
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

BLACK = "#000000"
BROWN = "#6E5D58"
SAND = "#F1E6C2"
DARK_RED = "#AE1322"
WHITE = "#FFFFFF"
FONT = {"size": 10, "name": "Arial"}

# Characters of an entry the report prints (web/documents/DocumentOutput.h);
# 120 full entries stay far below the request body limit.
ENTRY_MAX = 100

# The page loader ignores fields it does not know; scripts/make_rav.py leaves this
# one out of the report project file, whose reader knows every field.
GENERATED_BY = "scripts/make_datasheet_layout.py: edit the script and run it again, not this file"

# The sheet's lines: (line number or None, [(caption or None, field), ...]);
# a line whose list is empty is a heading (its caption is the number's text).
# Order is the order of the entries in DatasheetList.
TABS = [
    ("Customerpage", " Customer ", "CUSTOMER", [
        (None, [("Project", "CustProj")]),
        (None, [("Unit", "CustUnit")]),
        (None, [("P.O.", "CustPO")]),
        (None, [("Item", "CustItem")]),
        (None, [("Contract", "CustContract")]),
        (None, [("*Mfr. Serial", "Custserial")]),
        (None, [("Data Sheet", "CustDS")]),
        (None, [("Spec", "Custspec")]),
        (None, [("Tag", "Custtag")]),
        (None, [("Dwg", "Custdwg")]),
        (None, [("Service", "Custservice")]),
    ]),
    ("Bodypage", " Body ", "BODY", [
        (16, [("*Type", "Bodytype16")]),
        (17, [("*Size", "Bodysize17"), ("ANSI Class", "Bodyansi17")]),
        (18, [("Max Press/Temp", "Bodymaxpt18")]),
        (19, [("*Mfr & Model", "Bodymfr19")]),
        (20, [("*Body/Bonnet Matl", "Bodymatl20")]),
        (21, [("*Liner Material/ID", "Bodyliner21")]),
        (22, [("End Connection In", "Bodyendin22")]),
        (23, [("End Connection Out", "Bodyendout23")]),
        (24, [("Flg Face Finish", "Bodyflg24")]),
        (25, [("End Ext/Matl", "Bodyendext25")]),
        (26, [("*Flow Direction", "Bodyflowdir26")]),
        (27, [("*Type of Bonnet", "bodybonnet27")]),
        (28, [("Lube & Iso Valve", "Bodylubevalve28"), ("Lube", "Bodylube28")]),
        (29, [("*Packing Material", "Bodypackmat29")]),
        (30, [("*Packing Type", "Bodypacktype30")]),
        (31, [(None, "Bodyextra31")]),
    ]),
    ("Trimpage", " Trim ", "TRIM", [
        (32, [("*Type", "Trimtype32")]),
        (33, [("*Size", "Trimsize33"), ("Rated Travel", "Trimtravel33")]),
        (34, [("Characteristic", "Trimchar34")]),
        (35, [("*Balanced/Unbalanced", "Trimbalance35")]),
        (36, [("*Rated  Cv", "Trimcv36"), ("F\u029f", "TrimFL36"), ("Xt", "Trimxt36")]),
        (37, [("*Plug/Ball/Disk Material", "Trimplug37")]),
        (38, [("*Seat Material", "Trimseat38")]),
        (39, [("Cage/Guide Material", "Trimcage39")]),
        (40, [("*Stem Material", "Trimstem40")]),
        (41, [(None, "Trimextra41")]),
        (42, [(None, "Trimextra42")]),
        (43, [("NEC Class", "Trimnec43"), ("Group", "Trimgroup43"), ("Div", "Trimdiv43")]),
    ]),
    ("Specaccpage", " Special Acc ", "SPECIAL ACCESSORIES",
     [(n, [(None, f"Specacc{n}")]) for n in range(44, 53)]),
    ("Actuatorpage", " Actuator ", "ACTUATOR", [
        (53, [("*Type", "Acttype53")]),
        (54, [("*Mfr & Model", "Actmfr54")]),
        (55, [("*Size", "actsize55"), ("Eff Area", "Actarea55")]),
        (56, [("On/Off", "Actonoff56"), ("Modulating", "Actmod56")]),
        (57, [("Spring Action Open/Close", "Actspring57")]),
        (58, [("*Max Allowable Pressure", "Actmaxallow58")]),
        (59, [("*Min Required Pressure", "Actminreq59")]),
        (60, "Available Air Supply Pressure:"),
        (61, [("Max", "Actsupply61"), ("Min", "Actminsupply61")]),
        (62, [("*Bench Range", "Actbench62")]),
        (63, [("Actuator Orientation", "Actorient63")]),
        (64, [("Handwheel Type", "Acthand64")]),
        (65, [("Air Failure Valve", "Actairfail65"), ("Set at", "Actsetat65")]),
        (66, [("*Packing Material", "Actpack66")]),
        (67, [("Input Signal", "Actinput67")]),
    ]),
    ("Positionerpage", " Positioner ", "POSITIONER", [
        (68, [("*Type", "Postype68")]),
        (69, [("*Mfr & Model", "Posmfr69")]),
        (70, [("*On Incr Signal Output Incr/Decr", "Posonsig70")]),
        (71, [("*Gauges", "Posgauge71"), ("By-pass", "Posposby71")]),
        (72, [("*Cam Characteristic", "Poscam72")]),
        (73, [(None, "Posextra73")]),
    ]),
    ("Switchespage", " Switches ", "SWITCHES", [
        (74, [("*Type", "Switchtype74"), ("Quantity", "Switchquan74")]),
        (75, [("*Mfr & Model", "Switchmfr75")]),
        (76, [("Contacts/Rating", "Switchcontact76")]),
        (77, [("Actuation Points", "Switchact77")]),
        (78, [(None, "Switchextra78")]),
    ]),
    ("Airsetpage", " Airset ", "AIR SET", [
        (79, [("*Mfr & Model", "Airsetmfr79")]),
        (80, [("*Set Pressure", "Airsetsetp80")]),
        (81, [("Filter", "Airsetfilter81"), ("Gauge", "Airsetgauge81")]),
        (82, [(None, "Airsetextra82")]),
    ]),
    ("Testspage", " Tests ", "TESTS", [
        (83, [("*Hydro Pressure", "Testhydro83")]),
        (84, [("ANSI/FCI Leakage Class", "Testansi84")]),
        (85, [(None, "Testextra85")]),
        (86, [(None, "Testextra86")]),
    ]),
]

# The revision grid: column heading, field prefix, page column (left, width),
# report column (left, width in inches).
REVISION_COLUMNS = [
    ("Rev", "Revrev", 40, 46, 0.5, 0.45),
    ("Date", "Revdate", 96, 96, 0.95, 0.9),
    ("Revision", "Revrevision", 202, 318, 1.85, 4.45),
    ("Orig", "Revorig", 530, 66, 6.3, 0.85),
    ("App", "Revapp", 606, 66, 7.15, 0.85),
]

# Report components named otherwise than their entry fields.
COMPONENT_NAMES = {
    "CustProj": "CustProject", "CustUnit": "Custunit", "CustItem": "Custitem",
    "CustContract": "Custcontract", "bodybonnet27": "Bodybonnet27", "actsize55": "Actsize55",
}


def fields(lines):
    return [f for _, row in lines if isinstance(row, list) for _, f in row]


# ---------------------------------------------------------------------------
# The page

ROW = 28          # line pitch on a tab page
EDIT_H = 22
LABEL_H = 18
NUM_LEFT, NUM_W = 6, 26
CAP_LEFT, CAP_W = 40, 228
FIELD_LEFT, FIELD_RIGHT = 272, 672
# A second and third field on a line: (caption left, caption width, field left, field width).
PAIR = [(404, 88, 494, 178)]
TRIPLE = [(404, 40, 446, 96), (554, 28, 584, 88)]
FIRST_W = {2: 120, 3: 120}


class Page:
    def __init__(self):
        self.doc = {"generated by": GENERATED_BY, "page": "TDatasheet", "title": "Datasheet",
                    "width": 959, "height": 703, "color": BLACK, "controls": []}
        self.names = set()
        self.tab_order = 0

    def add(self, name, kind, parent, left, top, width, height, **props):
        if name in self.names:
            raise SystemExit(f"duplicate control name {name}")
        self.names.add(name)
        c = {"name": name, "kind": kind}
        if parent:
            c["parent"] = parent
        c.update({"left": left, "top": top, "width": width, "height": height})
        if kind != "tabpage" and "font" not in props:
            props["font"] = dict(FONT)
        c.update(props)
        self.doc["controls"].append(c)

    def label(self, name, parent, left, top, width, caption, **p):
        self.add(name, "label", parent, left, top + 3, width, LABEL_H, caption=caption, **p)

    def edit(self, name, parent, left, top, width):
        self.tab_order += 1
        self.add(name, "edit", parent, left, top, width, EDIT_H, text="", tabOrder=self.tab_order,
                 maxlength=ENTRY_MAX)


def build_page():
    P = Page()
    P.add("IWRegion1", "region", "", 0, 0, 959, 703, color=BLACK)
    P.add("IWRegion2", "region", "IWRegion1", 132, 16, 717, 657, color=BROWN)
    P.add("IWRegion3", "region", "IWRegion2", 0, 0, 717, 76, color=WHITE)
    P.add("IWImageFile1", "image", "IWRegion3", 24, 15, 452, 49, picture="Datasheet.png")
    P.add("Datatabs", "tabs", "IWRegion2", 15, 91, 687, 486, activePage=0,
          font={"size": 12, "name": "Arial"}, tabColor=DARK_RED, tabFontColor=SAND,
          activeTabColor=SAND, activeTabFontColor=DARK_RED)
    for page, title, _, lines in TABS:
        P.add(page, "tabpage", "Datatabs", 0, 0, 687, 462, title=title, color=SAND)
        for i, (number, row) in enumerate(lines):
            top = 14 + i * ROW
            if number is not None:
                P.label(f"Line{number}", page, NUM_LEFT, top, NUM_W, str(number), align="right")
            if isinstance(row, str):
                P.label(f"Line{number}Heading", page, CAP_LEFT, top, FIELD_RIGHT - CAP_LEFT, row)
                continue
            (caption, first), rest = row[0], row[1:]
            if caption is None:
                P.edit(first, page, CAP_LEFT, top, FIELD_RIGHT - CAP_LEFT)
                continue
            P.label(f"{first}Label", page, CAP_LEFT, top, CAP_W, caption)
            P.edit(first, page, FIELD_LEFT, top, FIRST_W.get(len(row), FIELD_RIGHT - FIELD_LEFT))
            places = PAIR if len(row) == 2 else TRIPLE
            for (cap, field), (cl, cw, fl, fw) in zip(rest, places):
                P.label(f"{field}Label", page, cl, top, cw, cap)
                P.edit(field, page, fl, top, fw)
    page = "Revisionspage"
    P.add(page, "tabpage", "Datatabs", 0, 0, 687, 462, title=" Revisions ", color=SAND)
    for heading, prefix, left, width, _, _ in REVISION_COLUMNS:
        P.label(f"{prefix}Heading", page, left, 14, width, heading, font=dict(FONT, bold=True))
    # Tab order runs along the rows as the user fills them.
    for row in range(1, 6):
        for _, prefix, left, width, _, _ in REVISION_COLUMNS:
            P.edit(f"{prefix}{row}", page, left, 14 + row * ROW, width)
    P.add("IWImageFile2", "imagebutton", "IWRegion2", 141, 592, 150, 42, picture="Cancel.png")
    P.add("Reportbutton", "imagebutton", "IWRegion2", 426, 592, 150, 42, picture="Report.png")
    return P.doc


# ---------------------------------------------------------------------------
# The report (inches, letter portrait)

INK = "#000000"
GREY = "#808080"
SHADE = "#E4E4E4"
TEXT_FONT = {"name": "Arial", "size": 7}
CAPTION_FONT = {"name": "Arial", "size": 7, "color": "#303030"}
HEAD_FONT = {"name": "Arial", "size": 7.5, "bold": True}
LINE_H = 0.125
LEFT, RIGHT = 0.5, 8.0


class Report:
    def __init__(self):
        self.components = []
        self.names = set()
        self.serial = 0

    def add(self, kind, name, left, top, width, height, **props):
        if name is None:
            self.serial += 1
            name = f"{kind.capitalize()}{self.serial}"
        if name.lower() in self.names:
            raise SystemExit(f"duplicate report component {name}")
        self.names.add(name.lower())
        c = {"kind": kind, "name": name, "left": round(left, 4), "top": round(top, 4),
             "width": round(width, 4), "height": round(height, 4)}
        c.update(props)
        self.components.append(c)

    def text(self, name, left, top, width, text="", font=TEXT_FONT, align="left"):
        self.add("text", name, left, top + 0.015, width, 0, font=dict(font), align=align, text=text)

    def rule(self, left, top, width, color=GREY, pen=0.4):
        self.add("line", None, left, top, width, 0, pen={"width": pen, "color": color})

    def vrule(self, left, top, height, color=GREY, pen=0.4):
        self.add("line", None, left, top, 0, height, pen={"width": pen, "color": color})

    def box(self, left, top, width, height, fill=None, pen=0.6):
        props = {"pen": {"width": pen, "color": INK}}
        if fill:
            props["fill"] = fill
        self.add("rect", None, left, top, width, height, **props)

    def band(self, left, top, width, title):
        self.box(left, top, width, LINE_H + 0.01, fill=SHADE)
        self.text(None, left + 0.05, top, width - 0.1, title, HEAD_FONT)
        return top + LINE_H + 0.01


def spec_column(R, left, width, top, sections):
    """Numbered spec lines under their section bands; returns the bottom."""
    y = top
    num_w, cap_w = 0.22, 1.55
    for title, lines in sections:
        y = R.band(left, y, width, title)
        start = y
        for number, row in lines:
            x = left + num_w
            if number is not None:
                R.text(None, left, y, num_w - 0.04, str(number), CAPTION_FONT, align="right")
            if isinstance(row, str):
                R.text(None, x + 0.04, y, width - num_w, row, CAPTION_FONT)
            elif row[0][0] is None:
                R.text(COMPONENT_NAMES.get(row[0][1], row[0][1]), x + 0.04, y, width - num_w - 0.08)
            else:
                # The first caption in the caption column; further fields share
                # the value area, each after its own caption.
                R.text(None, x + 0.04, y, cap_w - 0.08, row[0][0], CAPTION_FONT)
                x += cap_w
                share = (left + width - x) / len(row)
                for i, (caption, field) in enumerate(row):
                    fx = x + i * share
                    if i > 0:
                        cw = 0.07 + 0.052 * len(caption)
                        R.text(None, fx, y, cw, caption, CAPTION_FONT)
                        fx += cw
                    R.text(COMPONENT_NAMES.get(field, field), fx, y, x + (i + 1) * share - fx - 0.04)
            y += LINE_H
            R.rule(left, y, width)
        R.box(left, start, width, y - start, pen=0.6)
    return y


def build_report():
    R = Report()
    width = RIGHT - LEFT
    for name, file in (("TalvernLH", "TalvernLH.png"), ("QuenzaLH", "QuenzaLH.png"),
                       ("TesselLH", "TesselLH.png")):
        R.add("picture", name, LEFT, 0.35, width, 1.0, file=file)
    R.text(None, LEFT, 1.42, width, "CONTROL VALVE SPECIFICATION SHEET",
           {"name": "Arial", "size": 12, "bold": True}, align="center")

    # Customer block: two columns of captioned entries.
    y = R.band(LEFT, 1.72, width, "CUSTOMER")
    customer = TABS[0][3]
    half = (len(customer) + 1) // 2
    start = y
    for i, (_, row) in enumerate(customer):
        caption, field = row[0]
        col, line = divmod(i, half)
        x, yy = LEFT + col * width / 2, start + line * LINE_H
        R.text(None, x + 0.06, yy, 0.8, caption, CAPTION_FONT)
        R.text(COMPONENT_NAMES.get(field, field), x + 0.9, yy, width / 2 - 0.95)
    for line in range(1, half):
        R.rule(LEFT, start + line * LINE_H, width)
    y = start + half * LINE_H
    R.vrule(LEFT + width / 2, start, y - start)
    R.box(LEFT, start, width, y - start)

    # Service conditions: minimum, normal and maximum columns.
    y = R.band(LEFT, y + 0.08, width, "SERVICE CONDITIONS")
    start = y
    cap_w, unit_w, col_w = 1.6, 1.1, (width - 2.7) / 3
    cols = [LEFT + cap_w + unit_w + i * col_w for i in range(3)]
    R.text(None, LEFT + 0.06, y, cap_w, "Fluid", CAPTION_FONT)
    R.text("Material", LEFT + cap_w, y, width - cap_w - 0.05)
    y += LINE_H
    R.rule(LEFT, y, width)
    R.text(None, LEFT + 0.06, y, cap_w, "Critical Pressure", CAPTION_FONT)
    R.text("Critpress", LEFT + cap_w, y, width - cap_w - 0.05)
    y += LINE_H
    R.rule(LEFT, y, width, INK, 0.6)
    R.text(None, LEFT + cap_w, y, unit_w, "Units", HEAD_FONT)
    for x, head in zip(cols, ("Minimum", "Normal", "Maximum")):
        R.text(None, x, y, col_w, head, HEAD_FONT, align="center")
    y += LINE_H
    table_top = y
    rows = [
        ("Flow Rate", "Flowunits", "flow"),
        ("Inlet Pressure", "InPressUnits", "P1"),
        ("Outlet Pressure", "OutPressUnits", "P2"),
        ("Inlet Temperature", "\u00b0F", "intemp"),
        ("Specific Gravity", "", "SG"),
        ("Viscosity", "ViscUnits", "Visc"),
        ("Vapor Pressure", "psia", "VP"),
        ("Required Cv", "", "Cv"),
        ("Travel", "%", "Travel"),
        ("Predicted Noise", "dB", "Noise"),
    ]
    for caption, unit, stem in rows:
        R.rule(LEFT, y, width)
        R.text(None, LEFT + 0.06, y, cap_w, caption, CAPTION_FONT)
        if unit in ("Flowunits", "InPressUnits", "OutPressUnits", "ViscUnits"):
            R.text(unit, LEFT + cap_w, y, unit_w)
        else:
            R.text(None, LEFT + cap_w, y, unit_w, unit, CAPTION_FONT)
        if stem == "flow":
            names = ("Minflow", "Normflow", "Maxflow")
        else:
            names = tuple(f"{stem}{s}" for s in ("min", "norm", "max"))
        for x, name in zip(cols, names):
            R.text(name, x, y, col_w, align="center")
        y += LINE_H
    for x in cols:
        R.vrule(x, table_top - LINE_H, y - table_top + LINE_H)
    R.vrule(LEFT + cap_w - 0.05, start, y - start)
    R.box(LEFT, start, width, y - start)

    # Numbered spec lines in two columns.
    top = y + 0.08
    gap = 0.1
    half_w = (width - gap) / 2
    left_sections = [(head, lines) for _, _, head, lines in TABS[1:4]]
    right_sections = [(head, lines) for _, _, head, lines in TABS[4:]]
    bottom = max(spec_column(R, LEFT, half_w, top, left_sections),
                 spec_column(R, LEFT + half_w + gap, half_w, top, right_sections))

    # Revisions.
    y = R.band(LEFT, bottom + 0.08, width, "REVISIONS")
    start = y
    for heading, _, _, _, left, w in REVISION_COLUMNS:
        R.text(None, left + 0.05, y, w - 0.1, heading, HEAD_FONT)
    y += LINE_H
    for row in range(1, 6):
        R.rule(LEFT, y, width)
        for _, prefix, _, _, left, w in REVISION_COLUMNS:
            R.text(f"{prefix}{row}", left + 0.05, y, w - 0.1)
        y += LINE_H
    for _, _, _, _, left, _ in REVISION_COLUMNS[1:]:
        R.vrule(left, start, y - start)
    R.box(LEFT, start, width, y - start)
    if y > 10.75:
        raise SystemExit(f"the sheet runs to {y:.2f} in.")
    return {"generated by": GENERATED_BY, "name": "Datasheet",
            "page": {"name": "Page1", "width": 8.5, "height": 11, "components": R.components}}


def text(doc, compact):
    if compact:
        return ("{" + ", ".join(f"{json.dumps(k)}: {json.dumps(v, ensure_ascii=False)}"
                                for k, v in doc.items() if k != "controls") +
                ',\n "controls": [\n' +
                ",\n".join("  " + json.dumps(c, ensure_ascii=False, separators=(",", ":"))
                            for c in doc["controls"]) +
                "\n ]\n}\n")
    return json.dumps(doc, indent=1, ensure_ascii=False) + "\n"


def main():
    entries = [f for _, _, _, lines in TABS for f in fields(lines)]
    entries += [f"{prefix}{n}" for _, prefix, *_ in REVISION_COLUMNS for n in range(1, 6)]
    if len(entries) != 120:
        raise SystemExit(f"{len(entries)} entry fields, 120 expected")
    outputs = {"data/layouts/TDatasheet.json": text(build_page(), compact=True),
               "data/reports/Datasheet.json": text(build_report(), compact=False)}
    if "--check" in sys.argv[1:]:
        stale = []
        for path, want in outputs.items():
            full = os.path.join(ROOT, path)
            have = open(full, encoding="utf-8").read() if os.path.exists(full) else None
            if have != want:
                stale.append(path)
                print(f"{path} is stale: run scripts/make_datasheet_layout.py", file=sys.stderr)
        sys.exit(1 if stale else 0)
    for path, want in outputs.items():
        with open(os.path.join(ROOT, path), "w", encoding="utf-8") as f:
            f.write(want)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes data/layouts/TSplashForm.json and data/layouts/Ttalvernform.json.

The layouts are generated so that the twin controls of the four valve-family tabs
stay aligned on one grid; edit this script and run it again rather than editing
the JSON by hand.
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

GOLD = "#DFC478"
SAND = "#F1E6C2"
BROWN = "#6E5D58"
YELLOW = "#FFDD7E"
WHITE = "#FFFFFF"
SILVER = "#C0C0C0"
FONT = {"size": 10, "name": "Arial"}

ROW = 26        # row pitch inside an input box
CTRL_H = 21     # edit / combo height
LABEL_H = 17


class Layout:
    def __init__(self, page, title, width, height, color=WHITE):
        self.doc = {"page": page, "title": title, "width": width, "height": height,
                    "color": color, "controls": []}
        self.names = set()

    def add(self, name, kind, parent="", left=None, top=None, width=None, height=None, **props):
        if name in self.names:
            raise SystemExit(f"duplicate control name {name}")
        self.names.add(name)
        c = {"name": name, "kind": kind}
        if parent:
            c["parent"] = parent
        for k, v in (("left", left), ("top", top), ("width", width), ("height", height)):
            if v is not None:
                c[k] = v
        if kind not in ("menuitem", "timer", "tabpage") and "font" not in props:
            props["font"] = dict(FONT)
        c.update(props)
        self.doc["controls"].append(c)
        return name

    # Convenience builders -------------------------------------------------
    def label(self, name, parent, left, top, caption, width=None, **p):
        w = width if width is not None else max(8 * len(caption), 20)
        return self.add(name, "label", parent, left, top + 2, w, LABEL_H, caption=caption, **p)

    def edit(self, name, parent, left, top, width, text, numeric=True, **p):
        if numeric:
            p["numeric"] = True
        return self.add(name, "edit", parent, left, top, width, CTRL_H, text=text, **p)

    def combo(self, name, parent, left, top, width, items=None, item_index=-1, **p):
        c = {"items": items or []}
        if items:
            c["itemIndex"] = item_index if item_index >= 0 else 0
        else:
            c["itemIndex"] = -1
        c.update(p)
        return self.add(name, "combo", parent, left, top, width, CTRL_H, **c)

    def radio(self, name, parent, left, top, caption, group, value, checked=False, width=None, **p):
        w = width if width is not None else 24 + 8 * len(caption)
        return self.add(name, "radio", parent, left, top, w, 20, caption=caption, group=group,
                        value=value, checked=checked, **p)

    def check(self, name, parent, left, top, caption, checked=False, width=None, **p):
        w = width if width is not None else 24 + 8 * len(caption)
        return self.add(name, "check", parent, left, top, w, 20, caption=caption, checked=checked, **p)

    def button(self, name, parent, left, top, width, caption, height=25, **p):
        return self.add(name, "button", parent, left, top, width, height, caption=caption, **p)

    def box(self, name, parent, left, top, width, height, color=WHITE, border=True, **p):
        return self.add(name, "region", parent, left, top, width, height, color=color, border=border, **p)

    def grid(self, name, parent, left, top, width, height, cols, rows, col_widths):
        return self.add(name, "grid", parent, left, top, width, height, rowCount=rows, colCount=cols,
                        cells=[[""] * cols for _ in range(rows)], colWidths=col_widths,
                        color=WHITE, border=True)

    def menu(self, name, parent, caption, **p):
        return self.add(name, "menuitem", parent, caption=caption, **p)

    def text(self):
        # One control per line: readable diffs, small file.
        head = {k: v for k, v in self.doc.items() if k != "controls"}
        text = json.dumps(head, ensure_ascii=False)[:-1] + ',\n "controls": [\n'
        text += ",\n".join("  " + json.dumps(c, ensure_ascii=False, separators=(",", ":"))
                           for c in self.doc["controls"])
        text += "\n ]\n}\n"
        json.loads(text)
        return text

    def write(self, path):
        with open(path, "w", encoding="utf-8") as f:
            f.write(self.text())

    def current(self, path):
        with open(path, encoding="utf-8") as f:
            return f.read() == self.text()


# ---------------------------------------------------------------------------
# Landing page
# ---------------------------------------------------------------------------

def splash():
    L = Layout("TSplashForm", "Online Orvix", 947, 811)
    L.box("IWRegion1", "", 0, 0, 947, 745, color=WHITE, border=False)
    L.box("IWRegion2", "IWRegion1", 0, 104, 947, 129, color=WHITE, border=True)
    L.add("IWImage2", "image", "IWRegion2", 79, 31, 329, 62, picture="OrvixLogo.png")
    L.add("IWImageFile1", "image", "IWRegion1", 0, 233, 947, 291, picture="Splash1.jpg")
    L.box("Bottomnav", "IWRegion1", 0, 524, 947, 205, color=BROWN, border=False)
    link = {"size": 10, "name": "Arial", "color": GOLD}
    L.add("IWImage1", "image", "Bottomnav", 18, 18, 187, 43, picture="ValveMark.png")
    L.add("IWLabel19", "label", "Bottomnav", 55, 3, 70, LABEL_H, caption="Sitemap", link=True, font=link)
    L.add("Privacy", "label", "Bottomnav", 129, 3, 70, LABEL_H, caption="Privacy", link=True, font=link)
    L.add("HomeImage", "imagebutton", "Bottomnav", 239, 6, 125, 35, picture="HomeButton.png")
    L.add("SupportImage", "imagebutton", "Bottomnav", 239, 47, 125, 35, picture="SupportButton.png")
    L.add("Dovrel", "label", "Bottomnav", 55, 64, 150, LABEL_H, caption="Dovrel Valve", link=True, font=link)
    L.add("Sorvik", "label", "Bottomnav", 55, 86, 150, LABEL_H, caption="Sorvik Valve", link=True, font=link)
    L.add("Harnet", "label", "Bottomnav", 55, 108, 170, LABEL_H, caption="Harnet Steam Traps", link=True,
          font=link)
    L.add("IWLabel38", "label", "Bottomnav", 55, 130, 190, LABEL_H, caption="Divisions of Talvern Valve",
          font={"size": 10, "name": "Arial", "color": SILVER})
    L.add("Tessellink", "label", "Bottomnav", 55, 152, 150, LABEL_H, caption="Tessel Valve", link=True,
          font=link)
    L.add("Quenza", "label", "Bottomnav", 55, 174, 150, LABEL_H, caption="Quenza", link=True, font=link)
    L.add("Talvernlogo", "image", "Bottomnav", 443, 14, 135, 79, picture="TalvernArrow.png")
    L.add("Quenzalogo", "image", "Bottomnav", 599, 14, 135, 79, picture="QuenzaArrow.png")
    L.add("Tessellogo", "image", "Bottomnav", 757, 14, 135, 79, picture="TesselArrow.png")
    L.add("IWImageFile3", "image", "Bottomnav", 511, 40, 75, 120, picture="regulator.png")
    L.add("IWImageFile4", "image", "Bottomnav", 659, 56, 75, 96, picture="MkKelmot.png")
    L.add("IWImageFile5", "image", "Bottomnav", 830, 56, 57, 97, picture="MkLurpen.png")
    return L


# ---------------------------------------------------------------------------
# Sizing page
# ---------------------------------------------------------------------------

def menus(L):
    L.add("MainMenu", "menubar", "", 0, 0, 1344, 33)
    m = "MainMenu"
    L.menu("FileMenu", m, "File")
    L.menu("Main1", "FileMenu", "Main")
    L.menu("SaveMenu", "FileMenu", "Save")
    L.menu("LoadMenu", "FileMenu", "Load")
    L.menu("TalvernvalveHome1", "FileMenu", "Talvernvalve Home Page")
    L.menu("Checkforupdate1", "FileMenu", "Check for update")
    L.menu("ReportMenu", m, "Report")
    L.menu("PDF1", "ReportMenu", "PDF")
    L.menu("Datasheetmenuitem1", "ReportMenu", "Datasheet")
    L.menu("ToolsMenu", m, "Tools")
    L.menu("CutsheetMenuitem", "ToolsMenu", "Cutsheets")
    L.menu("FailureCvsMenuitem", "ToolsMenu", "Failure Cvs", visible=False)
    L.menu("Advancedtools1", "ToolsMenu", "Advanced tools", visible=False)
    L.menu("RecursivePRF2", "Advancedtools1", "Recursive Fʟ")
    L.menu("SuppresWarnings1", "Advancedtools1", "Suppress Warnings")
    L.menu("FailureCvs1", m, "Options")
    L.menu("AbsolutePressureEntry1", "FailureCvs1", "Switch to Gage P entry")
    L.menu("Adminlogin1", "FailureCvs1", "Admin login")
    L.menu("Preferences1", "FailureCvs1", "Preferences")
    L.menu("Current1", "Preferences1", "Set Current Sizing as Preset")
    L.menu("ReverttoDefault1", "Preferences1", "√ Revert to Default Sizing")
    L.menu("AutoloadUserFluids1", "Preferences1", "√ Autoload User Fluids")
    L.menu("AutoloadAdvancedtools1", "Preferences1", "Autoload Advanced tools", visible=False)
    for i in range(1, 5):
        L.menu(f"N{i}", m, "")
    L.menu("UpdateMenuItem1", m, "| * An Update is Available * |", visible=False)
    L.menu("Downloadnow1", "UpdateMenuItem1", "Download now")
    L.menu("N5", m, "")
    L.menu("Multicasemenu1", m, "Multi-Case",
           hint="Multi-case produces a printable tabular report based on 2 to 6 selected sizings")
    for n in range(2, 7):
        L.menu(f"Case{n}menu", "Multicasemenu1", f"{n} Cases")
    L.menu("AboutMenu", m, "About")
    L.menu("Versionmenu", "AboutMenu", "Version")
    L.menu("Tesselmenu1", m, "| Tessel |")
    L.menu("Quenzamenu1", m, "| Quenza |")
    L.menu("Talvernvalvemenu1", m, "| Talvernvalve |")


def header(L):
    L.add("Headerregion", "region", "", 0, 33, 1344, 132)
    r = L.box("QNZreccomendationregion", "Headerregion", 15, 5, 1305, 132, color=SAND, border=False,
              visible=False)
    bold = {"size": 10, "name": "Arial", "bold": True}
    L.add("QNZrectitle", "label", r, 10, 4, 1285, LABEL_H, font=bold,
          caption="Sizing and Cv Selection Recommendations - Select a valve Cv so that the calculated Cv "
                  "does not exceed the following limits:")
    L.add("QNZrecleft", "label", r, 10, 26, 640, LABEL_H, caption="")
    L.add("QNZrecleft2", "label", r, 10, 46, 640, LABEL_H, caption="", font=bold)
    L.add("QNZrecleft3", "label", r, 10, 66, 640, LABEL_H, caption="")
    L.add("QNZrecright", "label", r, 660, 26, 635, 60, caption="")
    L.add("QNZcontact", "label", r, 10, 90, 1285, LABEL_H, font=bold,
          caption="Contact factory for valve application outside these limits")
    L.add("QNZheading", "label", r, 10, 110, 1285, LABEL_H, font=bold,
          caption="This program is designed to size and select Cv's for the MarkYarbin and MarkWendra "
                  "(spring and airload),  MarkWendraC, MarkKelmot, Elbavo, ElbavoF only.")


def nav(L):
    n = L.box("NavRegion", "Allobjects", 3, 3, 196, 586, color=GOLD, border=False)
    # Saved-sizing controls, shown only while a save or load is in progress.
    L.add("SaveLoadlabel", "label", n, 8, 8, 180, LABEL_H, caption="Save As:", visible=False)
    L.edit("SaveAsEdit", n, 8, 28, 180, "Orvixsizing1", numeric=False, visible=False)
    L.add("IWFile1", "file", n, 8, 28, 180, 24, visible=False)
    # The reply to Save is the file, not a page: the page must stay usable and
    # the save controls go away in the browser itself.
    L.button("savebutton", n, 8, 58, 86, "Save", visible=False,
             script="ReleaseLock();GActivateLock=false;"
                    "['SaveLoadlabel','savebutton','SaveAsEdit'].forEach(function (n) {"
                    "var e = document.getElementById(n); if (e) e.style.display = 'none'; });")
    L.button("Loadbutton", n, 102, 58, 86, "Load", visible=False)
    L.add("LoadCombo", "combo", n, 8, 88, 180, CTRL_H, items=[], itemIndex=-1,
          hint="--Select a file --", visible=False)
    L.add("Talvernlogo", "image", n, 11, 113, 180, 107, picture="TalvernArrow.png")
    L.add("Tessellogo", "image", n, 11, 113, 180, 107, picture="TesselArrow.png", visible=False)
    L.add("Quenzalogo", "image", n, 11, 113, 180, 107, picture="QuenzaArrow.png", visible=False)
    L.add("Talvernbutton", "imagebutton", n, 38, 210, 120, 30, picture="SplashTalvern.jpg",
          hint="Sliding gate, Globe and Mk Braxel/Cendro sizing", visible=False)
    L.add("TesselButton2", "imagebutton", n, 38, 210, 120, 30, picture="SplashTessellogo.jpg")
    L.add("Quenzabutton", "imagebutton", n, 38, 255, 120, 30, picture="SplashQuenza.jpg")
    L.add("TesselButton1", "imagebutton", n, 38, 255, 120, 30, picture="SplashTessellogo.jpg", visible=False)
    L.add("TalvernMkZaldek", "image", n, 25, 303, 145, 219, picture="regulator.png")
    L.add("TesselMkLurpen", "image", n, 38, 302, 129, 219, picture="MkLurpen.png", visible=False)
    L.add("QuenzaMkKelmot", "image", n, 11, 291, 170, 219, picture="MkKelmot.png", visible=False)


# Column grid of an input box: caption at CAP, input at INP (left half), a second
# column pair at CAP2 / INP2 (right half).
CAP, INP, CAP2, INP2 = 10, 150, 300, 410
BOX_W = 546


def rows_y(i):
    return 6 + i * ROW


def sand_region(L, name, parent, left):
    return L.box(name, parent, left, 11, 562 if left == 2 else 460, 566, color=SAND, border=False)


def mode_box(L, region, p, tab, top):
    """Calculate-for and results radios."""
    b = L.box(p + "ModeBox", region, 8, top, BOX_W, 2 * ROW + 8)
    L.label(p + "CalcForLabel", b, CAP, rows_y(0), "Calculate:")
    names = {
        "SG": ("CvRB", "FlowRB", "NormRB", "MMNRB", "EnhMNM"),
        "Globe": ("GlobeCvRB", "GlobeFlowRB", "GlobeNormRB", "GlobeMMNRB", "GlobeEnhMNM"),
    }
    if tab in names:
        cv, fl, no, mmn, enh = names[tab]
        L.radio(cv, b, INP, rows_y(0), "CV", "CvFlow", "CvRB", checked=True)
        L.radio(fl, b, INP + 70, rows_y(0), "Flow", "CvFlow", "FlowRB")
        L.label(p + "ResultsLabel", b, CAP, rows_y(1), "Results:")
        L.radio(no, b, INP, rows_y(1), "Normal", "MMN", "NormRB", checked=True)
        L.radio(mmn, b, INP + 90, rows_y(1), "Min+Norm+Max", "MMN", "MMNRB")
        L.radio(enh, b, INP + 230, rows_y(1), "Enhanced MNM", "MMN", "EMMNRB")
    elif tab == "TZK":
        L.radio("TZKCVradiobutton", b, INP, rows_y(0), "CV", "CvFlow", "CvRB", checked=True)
        L.radio("TZKFlowradiobutton", b, INP + 70, rows_y(0), "Flow", "CvFlow", "FlowRB")
        L.label(p + "ResultsLabel", b, CAP, rows_y(1), "Results:")
        L.radio("IWRadioButton3", b, INP, rows_y(1), "Normal", "MMN", "NormRB", checked=True)
    else:
        # The regulator tab computes a flow, for the normal case, of a gas, always.
        # Its three fixed radios have groups of their own: as twins of the other
        # tabs' radios they would switch those tabs to flow mode and gas.
        L.radio("MkFlowRB", b, INP, rows_y(0), "Flow", "MkCvFlow", "FlowRB", checked=True)
        L.label(p + "ResultsLabel", b, CAP, rows_y(1), "Results:")
        L.radio("MkNormRB", b, INP, rows_y(1), "Normal", "MkMMN", "NormRB", checked=True)
    return top + 2 * ROW + 8 + 6


def fluid_box(L, region, p, tab, top):
    b = L.box(p + "FluidBox", region, 8, top, BOX_W, 3 * ROW + 8)
    L.label(p + "FluidLabel", b, CAP, rows_y(0), "Fluid:")
    if tab == "Mk":
        L.radio("MkMaterialRB", b, INP, rows_y(0), "Gas", "MkMat", "GasRB", checked=True)
        combo, amb, non = "MkMaterialCombo", "MkAmbientRB", "MkNonAmbientRadio"
    else:
        pre = {"SG": "", "Globe": "Globe", "TZK": "TZK"}[tab]
        L.radio(pre + "LiquidRB", b, INP, rows_y(0), "Liquid", "Mat", "LiquidRB", checked=True)
        L.radio(pre + "GasRB", b, INP + 80, rows_y(0), "Gas", "Mat", "GasRB")
        L.radio(pre + "SteamRB", b, INP + 145, rows_y(0), "Steam", "Mat", "SteamRB")
        combo = {"SG": "MaterialCombo", "Globe": "GlobeMaterialCombo", "TZK": "TZKMaterialCombo"}[tab]
        amb = {"SG": "AmbientRadio", "Globe": "AmbientRadioGL", "TZK": "TZKAmbientRadio"}[tab]
        non = {"SG": "NonAmbientRadio", "Globe": "NonAmbientRadioGL", "TZK": "TZKNonAmbientRadio"}[tab]
    L.label(p + "MaterialLabel", b, CAP, rows_y(1), "Material:")
    L.combo(combo, b, INP, rows_y(1), 380)
    L.label(p + "PropsLabel", b, CAP, rows_y(2), "Properties:")
    # Wide enough for the steam captions ("Clean Steam - Saturated").
    L.radio(amb, b, INP, rows_y(2), "Ambient Listed", "Ambgroup", "AmbientRadio", checked=True,
            width=180)
    L.radio(non, b, INP + 184, rows_y(2), "Non Ambient or User Defined", "Ambgroup", "NonAmbientRadio",
            width=210)
    return top + 3 * ROW + 8 + 6


def valve_box(L, region, p, tab, top):
    if tab == "SG":
        b = L.box("ValveBox", region, 8, top, BOX_W, 3 * ROW + 8)
        L.label("CharLabel", b, CAP, rows_y(0), "Characteristic:")
        L.radio("LinRB", b, INP, rows_y(0), "Lin", "Vtype", "LinRB", checked=True)
        L.radio("EQRB", b, INP + 70, rows_y(0), "EQ %", "Vtype", "EQRB")
        L.label("SizeLabel", b, CAP, rows_y(1), "Selected Valve Size", width=136)
        L.combo("SizeCombo", b, INP, rows_y(1), 110)
        L.label("CvLabel", b, CAP, rows_y(2), "Listed Cv")
        L.combo("CvCombo", b, INP, rows_y(2), 110)
        L.label("FLLabel", b, CAP2, rows_y(1), "Listed Fʟ", width=100)
        L.edit("FLedit", b, CAP2, rows_y(2), 90, "0.09")
        return top + 3 * ROW + 8 + 6
    if tab == "Globe":
        b = L.box("GlobeValveBox", region, 8, top, BOX_W, 4 * ROW + 8)
        L.label("VTLabel", b, CAP, rows_y(0), "Valve type")
        L.combo("VTcombo", b, INP, rows_y(0), 200)
        L.label("GlobeCharLabel", b, CAP, rows_y(1), "Characteristic:")
        L.radio("GlobeLinRB", b, INP, rows_y(1), "Lin", "GlobeVtype", "LinRB", checked=True)
        L.radio("GlobeEQRB", b, INP + 70, rows_y(1), "EQ %", "GlobeVtype", "EQRB")
        L.label("GlobeSizeLabel", b, CAP, rows_y(2), "Selected Valve Size", width=136)
        L.combo("Globesizecombo", b, INP, rows_y(2), 110)
        L.label("GlobelistCvlabel", b, CAP, rows_y(3), "Listed Cv")
        L.combo("GlobeCvCombo", b, INP, rows_y(3), 110)
        L.label("GlobeFLLabel", b, CAP2, rows_y(2), "Design Cv", width=100)
        L.edit("GlobeFLedit", b, CAP2, rows_y(3), 90, "0.09")
        L.edit("CageCvEdit", b, CAP2, rows_y(3), 90, "10", visible=False)
        return top + 4 * ROW + 8 + 6
    if tab == "TZK":
        b = L.box("TZKValveBox", region, 8, top, BOX_W, 2 * ROW + 8)
        L.label("TZKTypeLabel", b, CAP, rows_y(0), "Valve type:")
        L.radio("IWRadioButton8", b, INP, rows_y(0), "Tessel", "Vtype", "LinRB", checked=True)
        L.label("TZKCvLabel", b, CAP, rows_y(1), "Nominal Cv", visible=False)
        L.combo("TZKCvCombo", b, INP, rows_y(1), 110, visible=False)
        return top + 2 * ROW + 8 + 6
    b = L.box("MkValveBox", region, 8, top, BOX_W, 2 * ROW + 8)
    L.label("MkModelLabel", b, CAP, rows_y(0), "Regulator:")
    L.radio("MkBraxelRB", b, INP, rows_y(0), "Mk Braxel", "Vtype", "LinRB", checked=True, width=110)
    L.radio("MkCendroRB", b, INP + 120, rows_y(0), "Mk Cendro", "Vtype", "EQRB", width=110)
    L.label("MkSizeLabel", b, CAP, rows_y(1), "Valve size")
    L.combo("MkSizeComboBox", b, INP, rows_y(1), 110,
            items=["0.75 in", "1 in", "1.25 in", "1.5 in", "2 in"], item_index=0)
    return top + 2 * ROW + 8 + 6


def flow_press_boxes(L, region, p, tab, top):
    """Flow box on the left, pressure box on the right, same height."""
    half = (BOX_W - 8) // 2            # 269
    cap, inp = 8, 110
    full = tab in ("SG", "Globe")
    rows = 4
    fb = L.box(p + "FlowBox", region, 8, top, half, rows * ROW + 8)
    pb = L.box(p + "PressBox", region, 8 + half + 8, top, half, rows * ROW + 8)
    fu = {"SG": "FlowUnitCombo", "Globe": "GlobeFlowUnitCombo", "TZK": "TZKFlowUnitCombo",
          "Mk": "MkFlowUnitCombo"}[tab]
    L.label(p + "FlowUnitLabel", fb, cap, rows_y(0), "Flow units", width=96)
    L.combo(fu, fb, inp, rows_y(0), 150)
    fe = {"SG": "Flowedit", "Globe": "GlobeFlowedit", "TZK": "TZKFlowedit", "Mk": "MkFlowedit"}[tab]
    fl = {"SG": "Flowlabel", "Globe": "GlobeFlowlabel", "TZK": "TZKFlowlabel", "Mk": "MkFlowlabel"}[tab]
    L.label(fl, fb, cap, rows_y(1), "Flow rate", width=96)
    L.edit(fe, fb, inp, rows_y(1), 90, {"TZK": ".1"}.get(tab, "10"))
    if full:
        mn = {"SG": ("MinFlowLabel", "MinFlowEdit"), "Globe": ("GlobeMinFlowLabel", "GlobeMinFlowEdit")}[tab]
        mx = {"SG": ("MaxFlowLabel", "MaxFlowedit"), "Globe": ("GlobeMaxFlowLabel", "GlobeMaxFlowEdit")}[tab]
        L.label(mn[0], fb, cap, rows_y(2), "Min. flow", width=96)
        L.edit(mn[1], fb, inp, rows_y(2), 90, "5")
        L.label(mx[0], fb, cap, rows_y(3), "Max. flow", width=96)
        L.edit(mx[1], fb, inp, rows_y(3), 90, "15")
    elif tab == "TZK":
        # The nominal Cv list takes the flow edit's place in flow mode.
        pass

    pu = {"SG": "PressUnitCombo", "Globe": "GlobePressUnitCombo", "TZK": "TZKPressUnitCombo",
          "Mk": "MkPressUnitCombo"}[tab]
    L.label(p + "PressUnitLabel", pb, cap, rows_y(0), "Pressure units", width=100)
    L.combo(pu, pb, inp, rows_y(0), 150)
    ip = {"SG": ("InletPressEdit", "100"), "Globe": ("GlobeInletPressEdit", "100"),
          "TZK": ("TZKInletPressEdit", "10"), "Mk": ("MkInletPressEdit", "1.2")}[tab]
    op = {"SG": ("OutletPressEdit", "80"), "Globe": ("GlobeOutletPressEdit", "80"),
          "TZK": ("TZKOutletPressEdit", "2"), "Mk": ("MkOutletPressEdit", "0")}[tab]
    L.label(p + "InletLabel", pb, cap, rows_y(1), "Inlet pres.", width=96)
    L.edit(ip[0], pb, inp, rows_y(1), 70, ip[1])
    L.label(p + "OutletLabel", pb, cap, rows_y(2), "Outlet pres.", width=96)
    L.edit(op[0], pb, inp, rows_y(2), 70, op[1])
    if tab in ("SG", "Globe", "TZK"):
        gage = {"SG": ("GageP", "AbsP", "GageAbs", "IWRadioButton1"),
                "Globe": ("GlobeGageP", "GlobeAbsP", "GlobeGageAbs", "GlobeAbsP"),
                "TZK": ("TZKGageP", "TZKAbsP", "TZKGageAbs", "GlobeAbsP")}[tab]
        L.radio(gage[0], pb, 186, rows_y(1), "Gage", gage[2], "GageP", checked=True, width=70)
        L.radio(gage[1], pb, 186, rows_y(2), "Abs", gage[2], gage[3], width=70)
    if full:
        rb = {"SG": ("OutletPressRB", "OutletPressRB2"),
              "Globe": ("GlobeOutletPressRB", "GlobeOutletPressRB2")}[tab]
        L.label(p + "OutletIsLabel", pb, cap, rows_y(3), "Outlet entry", width=96)
        L.radio(rb[0], pb, inp, rows_y(3), "P2", "P2DeltaP", "GageP", checked=True, width=56)
        L.radio(rb[1], pb, inp + 60, rows_y(3), "Delta P", "P2DeltaP", "OutletPressRB2", width=90)
    elif tab == "Mk":
        L.label("MkP2Label", pb, cap, rows_y(3), "Braxel outlet", width=96)
        L.combo("P2BraxelCombo", pb, inp, rows_y(3), 100, items=["0 psi", "-2.5 psi", "-5.0 psi"],
                item_index=0)
    return top + rows * ROW + 8 + 6


def pipe_box(L, region, p, top):
    g = p  # "" or "Globe"
    b = L.box(p + "PipeBox", region, 8, top, BOX_W, 2 * ROW + 8)
    L.label(p + "UpDiamLabel", b, CAP, rows_y(0), "Inlet pipe", width=110)
    L.edit(g + "UpDiamEdit", b, INP, rows_y(0), 90, "1")
    L.label(p + "DownDiamLabel", b, CAP, rows_y(1), "Outlet pipe", width=110)
    L.edit(g + "DownDiamEdit", b, INP, rows_y(1), 90, "1")
    L.check(g + "LinkDiamsCheck", b, INP + 100, rows_y(0), "Link Diams", checked=True, width=110)
    # Wide enough for "No available schedules".
    L.label(p + "SchedLabel", b, CAP2 - 50, rows_y(1), "Pipe Schedules", width=110)
    L.combo(g + "PipeSchedCombo", b, INP2 - 44, rows_y(1), 174)
    return top + 2 * ROW + 8 + 6


def results(L, page, p, tab):
    r = L.box(p + "ResultsRegion", page, 578, 11, 460, 566, color=SAND, border=False)
    if tab == "Mk":
        # The capacity rows above; below, room for every row up to the notification
        # (row 17), so the capacity warning is never scrolled out of view.
        L.grid("Mk4columngrid", r, 14, 16, 432, 200, 4, 26, [108, 108, 108, 108])
        L.grid("MkResultGrid", r, 14, 226, 432, 330, 2, 26, [216, 216])
    else:
        g = {"SG": "ResultGrid", "Globe": "GlobeResultGrid", "TZK": "TZKResultGrid"}[tab]
        L.grid(g, r, 14, 16, 432, 537, 2, 26, [216, 216])


def tab_page(L, name, title, tab, visible=True):
    L.add(name, "tabpage", "ModelTabs", title=title, visible=visible)
    p = {"SG": "SG", "Globe": "Globe", "TZK": "TZK", "Mk": "Mk"}[tab]
    region = L.box(p + "InputRegion", name, 2, 11, 562, 566, color=SAND, border=False)
    top = 8
    top = mode_box(L, region, p, tab, top)
    top = fluid_box(L, region, p, tab, top)
    top = valve_box(L, region, p, tab, top)
    top = flow_press_boxes(L, region, p, tab, top)
    if tab in ("SG", "Globe"):
        top = pipe_box(L, region, "" if tab == "SG" else "Globe", top)
    # Refresh sits in the first row of the mode box, where neither the fluid panel
    # nor the sonic notice reaches on any tab.
    refresh = {"SG": "RefreshButton", "Globe": "IWButton1", "TZK": "IWButton5", "Mk": "IWButton2"}[tab]
    L.button(refresh, p + "ModeBox", 436, rows_y(0) - 2, 100, "Refresh")
    if tab in ("SG", "Globe"):
        w = {"SG": ("Specialwarningregion", "Specialwarning"),
             "Globe": ("GLSpecialwarningregion", "GLSpecialwarning")}[tab]
        wr = L.box(w[0], region, 8, top, 438, 25, color=YELLOW, border=True, visible=False)
        L.add(w[1], "label", wr, 6, 3, 424, LABEL_H, caption="",
              font={"size": 10, "name": "Arial", "bold": True})
    results(L, name, p, tab)


def overlays(L):
    # Fluid panel: floats over the input side of the tabs below their fluid boxes,
    # so the material list and the ambient radios stay in view while it is open.
    a = L.box("AmbientRegion", "Allobjects", 210, 202, 546, 306, color=YELLOW, border=True, visible=False)
    L.add("AmbientRegionLabel", "label", a, 10, 8, 520, LABEL_H, caption="Non Ambient / Custom Fluid Parameters",
          font={"size": 10, "name": "Arial", "bold": True})
    c1, i1 = 10, 160
    L.label("AmbMaterialLabel", a, c1, 32, "Material:", width=140)
    L.edit("AmbMaterialEdit", a, i1, 32, 370, "", numeric=False)
    L.label("AmbTempLabel", a, c1, 58, "Inlet temp:", width=140)
    L.edit("AmbTempEdit", a, i1, 58, 90, "60")
    L.radio("AmbTempF", a, i1 + 100, 58, "F", "Ambienttemp", "AmbTempF", checked=True, width=44)
    L.radio("AmbTempC", a, i1 + 148, 58, "C", "Ambienttemp", "AmbTempC", width=44)
    L.add("AmbSpecHeatLabel", "label", a, c1, 86, 140, LABEL_H, caption="Vapor Pressure: ")
    L.edit("AmbSpecHeatEdit", a, i1, 84, 90, "")
    L.add("AmbCompressLabel", "label", a, c1, 112, 140, LABEL_H, caption="Critical Pressure: ")
    L.edit("AmbCompressEdit", a, i1, 110, 90, "")
    L.add("AmbViscLabel", "label", a, c1, 138, 140, LABEL_H, caption="Visc (Centipoise):")
    L.edit("AmbViscEdit", a, i1, 136, 90, "")
    L.add("AmbSpecGravLabel", "label", a, c1, 164, 140, LABEL_H, caption="Specific Gravity:")
    L.edit("AmbSpecGravEdit", a, i1, 162, 90, "")
    L.check("AutocalcCheckbox", a, i1 + 100, 84, "auto calculate water properties", width=230)
    L.button("Ambientapply", a, c1, 196, 110, "Apply",
             hint="Temporarily applies your changes - Changes will be lost on exit")
    L.button("Ambientclose", a, c1 + 120, 196, 110, "Cancel")
    L.button("LoadUserButton", a, c1, 230, 150, "Load User Data")
    L.button("SaveUserButton", a, c1 + 160, 230, 150, "Save as User Data")
    L.button("DeleteFluidButton", a, c1 + 320, 230, 150, "Delete Saved Fluid")
    L.add("UserMaterialLabel", "label", a, c1, 266, 140, LABEL_H, caption="Saved Fluids:", visible=False)
    L.add("UserCombo", "combo", a, i1, 264, 370, CTRL_H, items=[], itemIndex=-1,
          hint="-- Select to Insert Parameters--", visible=False)

    # User name and tag of the sizing, on the tab strip's free right side.
    t = L.box("Nametagregion", "Allobjects", 690, 2, 560, 26, color=GOLD, border=False)
    L.label("NameLabel", t, 4, 2, "User Name", width=76)
    L.edit("NameEditbox", t, 84, 2, 190, "", numeric=False)
    L.label("TagLabel", t, 290, 2, "Tag", width=30)
    L.edit("TagEditBox", t, 324, 2, 230, "", numeric=False)

    # Sonic-flow notice, over the lower part of the input side, below the globe
    # tab's small-Cv warning (the lowest control there) so that both show.
    s = L.box("NotificationRegion", "Allobjects", 210, 532, 554, 68, color=YELLOW, border=True, visible=False)
    L.add("SonicMessage", "label", s, 8, 4, 538, 60, caption="")

    # Spring-range chooser of the regulator tab: below the regulator's entries, so
    # that it leaves the model, size and pressures in view while it waits; made
    # after the other regions over the tabs, so that it is drawn above them.
    r = L.box("Rangebox", "Allobjects", 215, 420, 520, 170, color="#FFDE7E", border=True, visible=False)
    bold = {"size": 10, "name": "Arial", "bold": True}
    for i, line in enumerate(["Select the range in which the", "desired set point is closest",
                              "to the top of the range,", "unless set point may need to",
                              "be changed from time to time"]):
        L.add(f"RangeLabel{i + 1}", "label", r, 12, 10 + 18 * i, 236, LABEL_H, caption=line, font=bold)
    for i in range(3):
        L.radio(f"RangeButton{i + 1}", r, 270, 10 + 26 * i, "", "RangeGroup", f"RangeButton{i + 1}",
                width=230)
    L.button("RangeOK", r, 300, 100, 100, "Okay")


def bottomnav(L):
    b = L.box("Bottomnav", "Allobjects", 1, 613, 1303, 140, color=BROWN, border=False)
    link = {"size": 10, "name": "Arial", "color": GOLD}
    L.add("IWLabel19", "label", b, 55, 3, 70, LABEL_H, caption="Sitemap", link=True, font=link)
    L.add("Privacy", "label", b, 129, 3, 70, LABEL_H, caption="Privacy", link=True, font=link)
    L.add("Dovrel", "label", b, 55, 64, 150, LABEL_H, caption="Dovrel Valve", link=True, font=link)
    L.add("Sorvik", "label", b, 55, 86, 150, LABEL_H, caption="Sorvik Valve", link=True, font=link)
    L.add("Harnet", "label", b, 55, 108, 170, LABEL_H, caption="Harnet Steam Traps", link=True, font=link)
    L.add("IWLabel38", "label", b, 239, 42, 190, LABEL_H, caption="Divisions of Talvern Valve",
          font={"size": 10, "name": "Arial", "color": SILVER})
    L.add("Tessellink", "label", b, 239, 64, 150, LABEL_H, caption="Tessel Valve", link=True, font=link)
    L.add("Quenza", "label", b, 239, 86, 150, LABEL_H, caption="Quenza", link=True, font=link)
    L.add("HomeImage", "imagebutton", b, 239, 9, 125, 35, picture="HomeButton.png",
          hint="Talvern Valve home page")
    L.add("SupportImage", "imagebutton", b, 374, 9, 125, 35, picture="SupportButton.png",
          hint="Help desk")


def outside(L):
    t = L.box("Timeoutregion", "", 388, 172, 568, 321, color=SAND, border=True, visible=False)
    lines = ["To minimize server load and maintain performance,",
             "session length has been limited to 40 minutes.",
             "Your session will automatically terminate and restart",
             "  in approximately 5 minutes. ",
             "Please conclude or save your current sizing and",
             "feel free to start a new session."]
    for i, line in enumerate(lines):
        L.add(f"TimeoutLabel{i + 1}", "label", t, 10, 30 + 34 * i, 548, 22, caption=line, align="center",
              font={"size": 12, "name": "Arial"})
    L.button("IWButton7", t, 234, 250, 100, "Okay")
    L.add("loginedit", "edit", "", 146, 94, 138, CTRL_H, text="Password", password=True, visible=False)
    L.button("AdminButton", "", 127, 94, 183, "Enable advanced tool menu", visible=False)
    L.button("MCbuttonAccept", "", 323, 94, 194, "Case No. 1 Accept?", visible=False)
    L.button("IWButton3", "", 540, 94, 100, "IWButton3", visible=False)
    L.add("IWTimer1", "timer", "", interval=2040000, enabled=True)
    L.add("IWTimer2", "timer", "", interval=300000, enabled=False)


def talvern():
    L = Layout("Ttalvernform", "Online Orvix", 1344, 1002)
    menus(L)
    header(L)
    L.box("Allobjects", "", 14, 176, 1305, 754, color=GOLD, border=False)
    nav(L)
    L.add("ModelTabs", "tabs", "Allobjects", 200, 1, 1057, 615, activePage=0)
    tab_page(L, "SGpage", "Sliding Gate", "SG")
    L.add("VersionLabel", "label", "SGpage", 983, 576, 70, 12, caption="Version: ",
          font={"size": 6, "name": "Arial"})
    tab_page(L, "Globepage", "   Globe   ", "Globe")
    tab_page(L, "TesselPage", "Tessel", "TZK", visible=False)
    tab_page(L, "MkBraxelPage", "Mk Braxel/Cendro", "Mk")
    overlays(L)
    bottomnav(L)
    outside(L)
    return L


def overlaps(L):
    """Visible siblings that overlap or stick out of their parent (a check for the generator)."""
    ctl = {c["name"]: c for c in L.doc["controls"]}
    kids = {}
    for c in L.doc["controls"]:
        if "left" in c and c.get("visible", True) and c["kind"] not in ("menuitem", "tabpage"):
            kids.setdefault(c.get("parent", ""), []).append(c)
    out = []
    for parent, cs in kids.items():
        for i, a in enumerate(cs):
            p = ctl.get(parent)
            if p and "width" in p and p["kind"] != "tabs":
                if a["left"] + a["width"] > p["width"] or a["top"] + a["height"] > p["height"]:
                    out.append(f"{a['name']} sticks out of {parent}")
            for b in cs[i + 1:]:
                if (a["left"] < b["left"] + b["width"] and b["left"] < a["left"] + a["width"] and
                        a["top"] < b["top"] + b["height"] and b["top"] < a["top"] + a["height"]):
                    out.append(f"{a['name']} overlaps {b['name']}")
    return out


def main():
    out = os.path.join(ROOT, "data", "layouts")
    if "--check" in sys.argv[1:]:
        # The layouts in the repository are what this script writes.
        stale = [n for n, L in (("TSplashForm.json", splash()), ("Ttalvernform.json", talvern()))
                 if not L.current(os.path.join(out, n))]
        for n in stale:
            print(f"data/layouts/{n} is stale: run scripts/make_layouts.py")
        sys.exit(1 if stale else 0)
    os.makedirs(out, exist_ok=True)
    splash().write(os.path.join(out, "TSplashForm.json"))
    talvern().write(os.path.join(out, "Ttalvernform.json"))
    for L in (splash(), talvern()):
        for problem in overlaps(L):
            print(f"{L.doc['page']}: {problem}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Assembles the report project file Files/orvixtestTZKCv.rav from the report
layouts in data/reports/ (one JSON file per report: {"name": ..., "page": ...}).

    scripts/make_rav.py           write the project file
    scripts/make_rav.py --check   fail when the project file is not up to date
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCES = ROOT / "data" / "reports"
TARGET = ROOT / "Files" / "orvixtestTZKCv.rav"


def assemble():
    reports = []
    for path in sorted(SOURCES.glob("*.json")):
        with open(path, encoding="utf-8") as f:
            reports.append(json.load(f))
    text = json.dumps({"reports": reports}, indent=1, ensure_ascii=False)
    return text + "\n"


def main():
    text = assemble()
    if "--check" in sys.argv[1:]:
        current = TARGET.read_text(encoding="utf-8") if TARGET.exists() else ""
        if current != text:
            print(f"{TARGET} is out of date: run scripts/make_rav.py", file=sys.stderr)
            return 1
        return 0
    TARGET.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())

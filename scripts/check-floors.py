#!/usr/bin/env python3
"""Checks that every folder under src/ includes only folders on lower floors.

The floors are read from the table of docs/architecture.md (one row a folder, "| N | `folder` |
..."), so the order is written down once. Fails, naming the file and line, on an include of a
folder on the same or a higher floor, on a folder of src/ the table does not list, and on a
table that lists a floor twice.

Usage: check-floors.py [--root DIR]   (DIR holds src/ and docs/architecture.md; default: the
project folder this script stands in)
"""

import argparse
import os
import re
import sys

ROW = re.compile(r"^\|\s*(\d+)\s*\|\s*`([^`]+)`\s*\|")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/[^"]*"')
SOURCES = (".h", ".hpp", ".cpp", ".cc")


def read_floors(table_path):
    floors = {}
    problems = []
    with open(table_path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            row = ROW.match(line)
            if not row:
                continue
            floor, folder = int(row.group(1)), row.group(2)
            if floor in floors.values():
                problems.append(f"{table_path}:{number}: floor {floor} is listed twice")
            floors[folder] = floor
    return floors, problems


def check(root):
    table_path = os.path.join(root, "docs", "architecture.md")
    source_root = os.path.join(root, "src")
    floors, problems = read_floors(table_path)
    if not floors:
        return [f"{table_path}: no floor table found"]
    folders = sorted(f for f in os.listdir(source_root) if os.path.isdir(os.path.join(source_root, f)))
    for folder in folders:
        if folder not in floors:
            problems.append(f"src/{folder}: not in the floor table of docs/architecture.md")
    for folder in folders:
        if folder not in floors:
            continue
        for directory, _, files in os.walk(os.path.join(source_root, folder)):
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(directory, name)
                shown = os.path.relpath(path, root)
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        include = INCLUDE.match(line)
                        if not include:
                            continue
                        target = include.group(1)
                        if target == folder or target not in floors:
                            continue
                        if floors[target] >= floors[folder]:
                            problems.append(
                                f"{shown}:{number}: {folder} (floor {floors[folder]}) includes "
                                f"{target} (floor {floors[target]}): {line.strip()}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    problems = check(parser.parse_args().root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against the floors", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

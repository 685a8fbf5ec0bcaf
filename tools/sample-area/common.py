"""Helpers shared by the steps that make the sample sea area."""

import math
import os
import sqlite3
import struct
import subprocess
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(REPO, "data", "sample")

# The sea area: the Solent and the Isle of Wight.
AREA_NAME = "Sample Chart"
AREA_WEST, AREA_EAST = -1.75, -0.75
AREA_SOUTH, AREA_NORTH = 50.5, 51.0

# The date the invented passage, wind and chart issue belong to.
SAMPLE_DATE = (2025, 6, 14)


def out_path(*parts):
    path = os.path.join(OUT, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def run(args, cwd=None, stdin=None, env=None, encoding="utf-8"):
    """Runs a program and returns its standard output as text; stops on failure."""
    result = subprocess.run(args, cwd=cwd, input=stdin, capture_output=True, text=True, env=env,
                            encoding=encoding)
    if result.returncode != 0:
        raise SystemExit(f"{' '.join(args)} failed ({result.returncode}):\n{result.stderr}")
    return result.stdout


def mercator(lat):
    """Spherical Mercator ordinate of a latitude in degrees."""
    return math.log(math.tan(math.pi / 4 + math.radians(lat) / 2))


def inverse_mercator(y):
    return math.degrees(math.atan(math.sinh(y)))


def in_water(points, cwd):
    """The subset of (lon, lat) points that the GSHHG full coastline puts in the sea."""
    text = "".join(f"{lon:.7f} {lat:.7f} {i}\n" for i, (lon, lat) in enumerate(points))
    kept = run(["gmt", "select", "-Df", "-Nk/s/s/s/s", "-fg"], cwd=cwd, stdin=text)
    return {int(line.split()[2]) for line in kept.splitlines() if line.strip()}


def nmea_checksum(body):
    value = 0
    for ch in body.encode("ascii"):
        value ^= ch
    return f"{value:02X}"


def create_table(db, name, columns):
    """CREATE TABLE with text columns compared without regard to case, as the program's own
    databases are."""
    parts = []
    for column, kind in columns:
        sql_type = {"int": "INTEGER", "real": "REAL", "text": "TEXT COLLATE NOCASE"}[kind]
        parts.append(f'"{column}" {sql_type}')
    db.execute(f'CREATE TABLE "{name}" ({", ".join(parts)})')


def new_database(path):
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute("PRAGMA journal_mode=DELETE")
    return db


def fixed_text(text, width):
    data = text.encode("cp1252")[:width]
    return data + b" " * (width - len(data))


def singles(values):
    return b"".join(struct.pack("<f", float(v)) for v in values)


def read_png(path):
    """Width, height and rows of RGB triples of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG file")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError(f"{path}: unsupported PNG layout")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, previous, i = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = previous[x]
            c = previous[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    if bpp == 4:
        rows = [bytearray(b for k, b in enumerate(row) if k % 4 != 3) for row in rows]
    return width, height, rows

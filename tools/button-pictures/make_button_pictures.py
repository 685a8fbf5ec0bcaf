#!/usr/bin/env python3
"""Draws the pictures of the main window's toolbar buttons: 80 x 60 pixel, 24-bit BMP files,
each a coloured tile with the button's purpose in capitals, and for a button that shows a state a
green (on) or red (off) band along the bottom. Standard library only; run once after changing a
label, the output is committed:

    tools/button-pictures/make_button_pictures.py src/mainwindow/res
"""

import struct
import sys
from pathlib import Path

WIDTH, HEIGHT = 80, 60

# A 5 x 7 capital font: seven rows of five bits per character, top row first.
FONT = {
    "A": [0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11], "B": [0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E],
    "C": [0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E], "D": [0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E],
    "E": [0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F], "F": [0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10],
    "G": [0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F], "H": [0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11],
    "I": [0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E], "J": [0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C],
    "K": [0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11], "L": [0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F],
    "M": [0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11], "N": [0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11],
    "O": [0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E], "P": [0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10],
    "Q": [0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D], "R": [0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11],
    "S": [0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E], "T": [0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04],
    "U": [0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E], "V": [0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04],
    "W": [0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A], "X": [0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11],
    "Y": [0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04], "Z": [0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F],
    "0": [0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E], "1": [0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E],
    "+": [0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00], "-": [0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00],
    "<": [0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02], ">": [0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08],
    " ": [0, 0, 0, 0, 0, 0, 0],
}

# Background of each group (red, green, blue); the File group's buttons are white.
GROUPS = {
    "file": (255, 255, 255), "route": (214, 232, 250), "timedate": (250, 240, 200), "view": (220, 245, 220),
    "settings": (235, 225, 245), "zoom": (250, 225, 210), "wrecks": (225, 235, 240),
}

# (file name, group, label lines, state): state None for a fixed picture, True for "on", False for
# "off". The state pictures carry the names the program looks them up by.
PICTURES = [
    ("file0.bmp", "file", ["FILE"], None),
    ("file1.bmp", "file", ["OPEN", "CHART"], None),
    ("file2.bmp", "file", ["OPEN", "ROUTE"], None),
    ("file3.bmp", "file", ["SAVE", "ROUTE"], None),
    ("file4.bmp", "file", ["WAYPOINT", "FILE"], None),
    ("file5.bmp", "file", ["IMPORT", "GRIB"], None),
    ("file6.bmp", "file", ["EXPORT", "ROUTES"], None),
    ("file7.bmp", "file", ["COPY", "SCREEN"], None),
    ("file8.bmp", "file", ["USER", "WRECKS"], None),
    ("route0.bmp", "route", ["ROUTE"], None),
    ("route1.bmp", "route", ["CALCULATE", "ROUTE"], None),
    ("route3.bmp", "route", ["ANIMATE"], None),
    ("route4.bmp", "route", ["CLEAR", "ROUTE"], None),
    ("route5.bmp", "route", ["CLEAR ROUTE", "RESET TIME"], None),
    ("route6.bmp", "route", ["ADD POINT", "AT CURSOR"], None),
    ("route7.bmp", "route", ["ROUTE", "MANAGER"], None),
    ("route10.bmp", "route", ["DRIFT", "TRACK"], None),
    ("route13.bmp", "route", ["WAYPOINT", "MANAGER"], None),
    ("ptsnapon.bmp", "route", ["ROUTE BY", "WAYPOINTS"], True),
    ("ptsnap.bmp", "route", ["ROUTE BY", "WAYPOINTS"], False),
    ("ptdragon.bmp", "route", ["DRAG", "POINT"], True),
    ("ptdrag.bmp", "route", ["DRAG", "POINT"], False),
    ("timedate0.bmp", "timedate", ["TIME"], None),
    ("timedate1.bmp", "timedate", ["SET DATE", "AND TIME"], None),
    ("timedate2.bmp", "timedate", ["REAL", "TIME"], None),
    ("timedate3.bmp", "timedate", ["TIDES", ">>"], None),
    ("timedate4.bmp", "timedate", ["<<", "TIDES"], None),
    ("view0.bmp", "view", ["VIEW"], None),
    ("view7.bmp", "view", ["CHART", "LIMITS"], None),
    ("view11.bmp", "view", ["THUMBNAIL"], None),
    ("view16.bmp", "view", ["HIDE", "TOOLBAR"], None),
    ("tidalstreamsvis.bmp", "view", ["TIDAL", "STREAMS"], True),
    ("tidalstreamshidden.bmp", "view", ["TIDAL", "STREAMS"], False),
    ("portsvis.bmp", "view", ["TIDE", "PORTS"], True),
    ("portshidden.bmp", "view", ["TIDE", "PORTS"], False),
    ("waypointsvis.bmp", "view", ["WAYPOINTS"], True),
    ("waypointshidden.bmp", "view", ["WAYPOINTS"], False),
    ("windon.bmp", "view", ["WIND", "GRID"], True),
    ("windoff.bmp", "view", ["WIND", "GRID"], False),
    ("windoveron.bmp", "view", ["WIND ON", "ROUTE"], True),
    ("windoveroff.bmp", "view", ["WIND ON", "ROUTE"], False),
    ("dividerson.bmp", "view", ["DIVIDERS"], True),
    ("dividers.bmp", "view", ["DIVIDERS"], False),
    ("wrecksvis.bmp", "view", ["WRECKS"], True),
    ("wreckshidden.bmp", "view", ["WRECKS"], False),
    ("userwrecksvis.bmp", "view", ["DIVE", "SITES"], True),
    ("userwreckshidden.bmp", "view", ["DIVE", "SITES"], False),
    ("obstructionsvis.bmp", "view", ["OBSTRUC-", "TIONS"], True),
    ("obstructionshidden.bmp", "view", ["OBSTRUC-", "TIONS"], False),
    ("settings0.bmp", "settings", ["SETTINGS"], None),
    ("settings1.bmp", "settings", ["GENERAL", "SETUP"], None),
    ("settings2.bmp", "settings", ["INSTRU-", "MENTS"], None),
    ("configinputmouse.bmp", "settings", ["MOUSE", "INPUT"], None),
    ("configinputtouch.bmp", "settings", ["TOUCH", "INPUT"], None),
    ("configengps.bmp", "settings", ["ENABLE", "GPS"], None),
    ("configdisgps.bmp", "settings", ["DISABLE", "GPS"], None),
    ("zoom0.bmp", "zoom", ["ZOOM"], None),
    ("zoom1.bmp", "zoom", ["ZOOM", "BOX"], None),
    ("zoom2.bmp", "zoom", ["ZOOM", "IN"], None),
    ("zoom3.bmp", "zoom", ["ZOOM", "OUT"], None),
    ("zoom4.bmp", "zoom", ["TO", "CHART"], None),
    ("zoom5.bmp", "zoom", ["IN A", "CHART"], None),
    ("zoom6.bmp", "zoom", ["OUT A", "CHART"], None),
    ("wrecks0.bmp", "wrecks", ["AT", "CURSOR"], None),
    ("wrecks1.bmp", "wrecks", ["WRECK", "DETAILS"], None),
    ("wrecks2.bmp", "wrecks", ["SEARCH", "WRECKS"], None),
    ("wrecks3.bmp", "wrecks", ["TIDE", "HEIGHT"], None),
    ("wrecks4.bmp", "wrecks", ["TIDAL", "STREAM"], None),
]


def draw(lines, background, state):
    pixels = [[background] * WIDTH for _ in range(HEIGHT)]
    edge = tuple(max(0, c - 70) for c in background)
    for x in range(WIDTH):
        pixels[0][x] = pixels[HEIGHT - 1][x] = edge
    for y in range(HEIGHT):
        pixels[y][0] = pixels[y][WIDTH - 1] = edge
    band = 0
    if state is not None:
        band = 12
        colour = (40, 160, 60) if state else (200, 50, 50)
        for y in range(HEIGHT - 1 - band, HEIGHT - 1):
            for x in range(1, WIDTH - 1):
                pixels[y][x] = colour
        put_text(pixels, "ON" if state else "OFF", HEIGHT - 1 - band + 3, (255, 255, 255))
    text_height = len(lines) * 9 - 2
    top = (HEIGHT - band - text_height) // 2
    for i, line in enumerate(lines):
        put_text(pixels, line, top + i * 9, (20, 20, 40) if state is not False else (110, 110, 110))
    return pixels


def put_text(pixels, text, top, colour):
    width = len(text) * 6 - 1
    left = (WIDTH - width) // 2
    for n, ch in enumerate(text):
        rows = FONT[ch]
        for r, bits in enumerate(rows):
            for c in range(5):
                if bits & (0x10 >> c):
                    pixels[top + r][left + n * 6 + c] = colour


def write_bmp(path, pixels):
    row_size = (WIDTH * 3 + 3) // 4 * 4
    image = bytearray()
    for y in range(HEIGHT - 1, -1, -1):  # bottom row first
        row = bytearray()
        for r, g, b in pixels[y]:
            row += bytes((b, g, r))
        row += bytes(row_size - len(row))
        image += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(image), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(image), 3780, 3780, 0, 0)
    path.write_bytes(header + info + image)


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name, group, lines, state in PICTURES:
        for line in lines:
            assert len(line) * 6 - 1 <= WIDTH - 4, line
        write_bmp(out / name, draw(lines, GROUPS[group], state))


if __name__ == "__main__":
    main()

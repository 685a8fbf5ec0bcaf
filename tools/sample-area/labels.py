"""Where the program writes labels on the sample charts, so that the invented wrecks and
obstructions can be placed where their names stand clear of each other and of what the chart
itself carries.

The program writes a wreck's or an obstruction's name (and a waypoint's name, with its
description on the next line) with its top-left corner on the item's position, in "Arial" with
a character cell of 12 screen pixels, whatever the zoom. A chart that has no stored view opens at
50 %, where a screen pixel is two image pixels; that is the most crowded view a chart opens at
(the zoom switches open the next chart at 60 % and 100 %). So at its opening zoom a label covers
twice its screen size in image pixels, from the item's pixel to the right and down.

Label sizes come from the advance widths of the font the program draws with: "Arial" resolves to
the metric-compatible Liberation Sans (Debian's fonts-liberation), of which the wider of the
regular and the bold face is taken. Every box is rounded up and keeps a margin, so the boxes
here hold the ones the program draws.

Besides the other labels, a wreck's label keeps clear of the chart's title block, the warning
across its top, each printed diamond with its letter, and the stream label the program writes
at a diamond."""

import math
import os
import re
import struct

from common import REPO, mercator

FONT_FOLDER = "/usr/share/fonts/truetype/liberation"
OPENING_ZOOM = 0.5
LABEL_CELL = 12          # the configured waypoint text size: the character cell, screen pixels
STREAM_CELL = 16         # the configured tidal stream text size
WAYPOINT_DESC_DROP = 10  # screen pixels from a waypoint's name down to its description
MARGIN = 3               # image pixels kept free round every box


class Font:
    """Advance widths and vertical metrics of a TrueType font, read from the file itself."""

    def __init__(self, path):
        data = open(path, "rb").read()
        tables = {}
        for k in range(struct.unpack_from(">H", data, 4)[0]):
            tag, _, offset, _ = struct.unpack_from(">4sIII", data, 12 + 16 * k)
            tables[tag.decode("ascii")] = offset
        head, hhea, hmtx, cmap = tables["head"], tables["hhea"], tables["hmtx"], tables["cmap"]
        self.units = struct.unpack_from(">H", data, head + 18)[0]
        self.ascender, self.descender = struct.unpack_from(">hh", data, hhea + 4)
        metrics = struct.unpack_from(">H", data, hhea + 34)[0]
        self.advances = [struct.unpack_from(">H", data, hmtx + 4 * i)[0] for i in range(metrics)]
        self.glyphs = self._unicode_map(data, cmap)

    @staticmethod
    def _unicode_map(data, cmap):
        for k in range(struct.unpack_from(">H", data, cmap + 2)[0]):
            platform, encoding, offset = struct.unpack_from(">HHI", data, cmap + 4 + 8 * k)
            table = cmap + offset
            if (platform, encoding) != (3, 1) or struct.unpack_from(">H", data, table)[0] != 4:
                continue
            segments = struct.unpack_from(">H", data, table + 6)[0] // 2
            ends = table + 14
            starts = ends + 2 * segments + 2
            deltas = starts + 2 * segments
            ranges = deltas + 2 * segments
            glyphs = {}
            for s in range(segments):
                end, start = struct.unpack_from(">H", data, ends + 2 * s)[0], struct.unpack_from(">H", data, starts + 2 * s)[0]
                delta = struct.unpack_from(">h", data, deltas + 2 * s)[0]
                range_offset = struct.unpack_from(">H", data, ranges + 2 * s)[0]
                for c in range(start, min(end, 0xFFFE) + 1):
                    if range_offset == 0:
                        glyph = (c + delta) & 0xFFFF
                    else:
                        at = ranges + 2 * s + range_offset + 2 * (c - start)
                        glyph = struct.unpack_from(">H", data, at)[0]
                        glyph = (glyph + delta) & 0xFFFF if glyph else 0
                    glyphs[c] = glyph
            return glyphs
        raise SystemExit("the label font has no Unicode character map")

    def pixel_size(self, cell):
        """The pixel size the program asks for to get a character cell of `cell` pixels."""
        cell_at_100 = (self.ascender - self.descender) * 100 / self.units
        return max(1, round(cell * 100 / cell_at_100))

    def width(self, text, size):
        """Width in pixels of a text at that pixel (em) size, rounded up, and one pixel more."""
        units = 0
        for ch in text:
            glyph = self.glyphs.get(ord(ch), 0)
            units += self.advances[min(glyph, len(self.advances) - 1)]
        return math.ceil(units * size / self.units) + 1

    def box(self, text, cell):
        """Width and height in screen pixels of a text written with that character cell."""
        size = self.pixel_size(cell)
        height = math.ceil(self.ascender * size / self.units) + math.ceil(-self.descender * size / self.units) + 1
        return self.width(text, size), height


def fonts():
    """The regular face the labels are drawn in, and the bold one, whichever is wider per text."""
    try:
        return [Font(os.path.join(FONT_FOLDER, name))
                for name in ("LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf")]
    except OSError as failure:
        raise SystemExit(f"fonts-liberation is needed to measure the labels: {failure}")


_boxes = {}


def text_box(faces, text, cell):
    """The larger of the faces' boxes for a text; measured once per text and cell."""
    key = (text, cell)
    if key not in _boxes:
        sizes = [face.box(text, cell) for face in faces]
        _boxes[key] = (max(w for w, _ in sizes), max(h for _, h in sizes))
    return _boxes[key]


def bold_width(faces, text, size):
    """Width in pixels of a text in the bold face at that pixel size (the chart's own bold type,
    which Liberation Sans Bold matches in its widths)."""
    return faces[1].width(text, size)


def image_pixel(g, lon, lat):
    """The image pixel the program's georeference gives a position, as a real number."""
    return (lon - g["LeftLon"]) * g["k"], (mercator(g["UpperLat"]) - mercator(lat)) * g["K"]


def label_rect(g, lon, lat, width, height, drop=0):
    """The image rectangle (left, top, right, bottom) a label of that screen size covers at the
    opening zoom, its top-left corner on the position (`drop` screen pixels lower)."""
    x, y = image_pixel(g, lon, lat)
    scale = 1 / OPENING_ZOOM
    top = y + drop * scale
    return (x - 2 - MARGIN, top - 2 - MARGIN, x + width * scale + MARGIN, top + height * scale + MARGIN)


def inside_chart(g, lon, lat):
    return g["LeftLon"] < lon < g["rightLon"] and g["LowerLat"] < lat < g["UpperLat"]


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def sample_waypoints():
    """The waypoints of "Sample.gpx", which the program writes on its first start, read from the
    table in its source so that they can never drift apart: (name, description, lat, lon)."""
    source = open(os.path.join(REPO, "src", "routefiles", "GpxWriter.cpp"), encoding="utf-8").read()
    table = source[source.index("kSampleWaypoints[]"):]
    table = table[:table.index("};")]
    rows = re.findall(r'\{"([^"]*)", "([^"]*)", "([^"]*)", "([^"]*)", "([^"]*)"\}', table)
    if len(rows) != 47:
        raise SystemExit(f"found {len(rows)} sample waypoints in GpxWriter.cpp, expected 47")
    return [(name, desc.strip(), float(lat), float(lon)) for name, lat, lon, desc, _ in rows]


class ChartLabels:
    """The boxes taken on one chart at its opening zoom, in image pixels, kept in a grid of cells
    so that a new box is compared with its neighbours only."""

    CELL = 64

    def __init__(self, chart, g):
        self.chart, self.g = chart, g
        self.cells = {}

    def _keys(self, rect):
        for cx in range(int(rect[0] // self.CELL), int(rect[2] // self.CELL) + 1):
            for cy in range(int(rect[1] // self.CELL), int(rect[3] // self.CELL) + 1):
                yield cx, cy

    def clash(self, rect, passing=()):
        """What the rectangle would overlap (a description), or None; boxes of the kinds in
        `passing` do not count."""
        for key in self._keys(rect):
            for kind, what, other in self.cells.get(key, ()):
                if kind not in passing and overlaps(rect, other):
                    return what
        return None

    def take(self, kind, what, rect):
        for key in self._keys(rect):
            self.cells.setdefault(key, []).append((kind, what, rect))


def chart_marks(chart, g, faces, diamonds, title_rect, banner_rect):
    """The marks printed on a chart, and the stream labels the program writes at its diamonds:
    (kind, description, rect)."""
    marks = [("print", "the title block", title_rect), ("print", "the warning", banner_rect)]
    font = chart["font"]
    size = font - 1
    stream_w, stream_h = text_box(faces, "0.0@000\u00b0", STREAM_CELL)
    for d in diamonds:
        if not inside_chart(g, d["Lon"], d["lat"]):
            continue
        x, y = image_pixel(g, d["Lon"], d["lat"])
        letter_w, _ = text_box(faces, d["letter"], font)
        marks.append(("print", f"diamond {d['letter']}",
                      (x - size / 2 - MARGIN, y - font * 0.8 - MARGIN,
                       x + size * 0.75 + 2 + letter_w + MARGIN, y + font * 0.8 + MARGIN)))
        marks.append(("stream", f"the stream label of diamond {d['letter']}",
                      label_rect(g, d["Lon"], d["lat"], stream_w, stream_h)))
    return marks


def item_label(row):
    """The text the program writes beside a wreck or an obstruction; None when it writes none
    (a wreck whose name holds "UNK")."""
    name = row["name"]
    if row["obstruction_category"] == 0 and "UNK" in name:
        return None
    return name.strip() or None


class LabelPlan:
    """The labels of every chart at its opening zoom: each chart's own marks and the sample
    waypoints' labels, then the wrecks' and obstructions' as they are placed."""

    def __init__(self, charts, faces):
        """`charts`: (chart, geometry, marks) for each chart."""
        self.faces = faces
        self.charts = []
        for chart, g, marks in charts:
            labels = ChartLabels(chart, g)
            for kind, what, rect in marks:
                labels.take(kind, what, rect)
            self.charts.append(labels)
        # The waypoints stand where the sample file puts them. Their labels (a name, and a
        # description just below it, which the program writes as one block) must be clear of
        # each other and of the printed marks; a stream label, written only while streams are
        # shown, may come close to a real buoy's name.
        for name, desc, lat, lon in sample_waypoints():
            lines = [(name, 0)] + ([(desc, WAYPOINT_DESC_DROP)] if desc else [])
            self.take("waypoint", f"waypoint {name}", lines, lon, lat, passing=("stream",))

    def _rects(self, lines, lon, lat):
        """Each chart showing the position, with the box its label lines cover together."""
        sizes = [(text_box(self.faces, text, LABEL_CELL), drop) for text, drop in lines]
        for labels in self.charts:
            if inside_chart(labels.g, lon, lat):
                boxes = [label_rect(labels.g, lon, lat, w, h, drop) for (w, h), drop in sizes]
                yield labels, (min(b[0] for b in boxes), min(b[1] for b in boxes),
                               max(b[2] for b in boxes), max(b[3] for b in boxes))

    def fits(self, text, lon, lat):
        return all(labels.clash(rect) is None for labels, rect in self._rects([(text, 0)], lon, lat))

    def take(self, kind, what, lines, lon, lat, passing=()):
        """Takes the boxes of a label's lines [(text, drop)]; stops the run when one overlaps
        what was taken before."""
        for labels, rect in self._rects(lines, lon, lat):
            other = labels.clash(rect, passing)
            if other is not None:
                raise SystemExit(f"chart {labels.chart['number']}: the label of {what} overlaps {other}")
            labels.take(kind, what, rect)


def check(charts, faces, rows):
    """Every label of the finished area against everything else, from scratch, on every chart:
    no label over another one, the title block, the warning, a diamond or its stream label."""
    plan = LabelPlan(charts, faces)
    for row in rows:
        text = item_label(row)
        if text is not None:
            plan.take("item", row["wreck_id"], [(text, 0)], row["longitude"], row["latitude"])

"""Chart images of the sample area, rendered with GMT from the GSHHG full-resolution coastline
in spherical Mercator, and their calibration.

Each image is drawn so that the calibrated meridians and parallels run through pixel centres:
the left calibrated longitude through the centre of column 0, the right one through the centre
of column RightPixels, the upper latitude through the centre of row 0 and the lower one
LowerPixels rows further down. The map region is therefore half a pixel wider on every side
than the calibrated box, and a point at a given position is drawn in the pixel that the
program's georeference computes for it."""

import math
import os
import struct

from common import AREA_NAME, SAMPLE_DATE, inverse_mercator, mercator, out_path, read_png, run

SEA = "214/234/246"
LAND = "244/226/170"
COAST = "0.6p,70/70/70"
GRID = "0.4p,120/140/165"
MAGENTA = "255/0/255"
PREVIEW_WIDTH = 240

# Chart number, name in the catalogue, title on the chart, rank, calibrated box (west, east,
# south, north), image columns per degree of longitude, graticule interval in minutes, base font
# size in pixels, and the bottom corner of the title block (clear of the diamonds, and of the
# Needles buoy's label on the western chart).
CHARTS = [
    dict(number="9999-1", name="Sample Chart", title="The Solent and the Isle of Wight", rank=5,
         box=(-1.75, -0.75, 50.5, 51.0), ppd=2000, grid=5, font=10, corner="left"),
    dict(number="9999-2", name="The Solent - Western Part", title="The Solent, Western Part", rank=20,
         box=(-1.70, -1.25, 50.65, 50.82), ppd=5500, grid=2, font=12, corner="right"),
    dict(number="9999-3", name="The Solent - Eastern Part", title="The Solent, Eastern Part", rank=20,
         box=(-1.35, -0.90, 50.68, 50.85), ppd=5500, grid=2, font=12, corner="right"),
    dict(number="9999-4", name="Approaches to Portsmouth", title="Approaches to Portsmouth", rank=50,
         box=(-1.22, -1.00, 50.725, 50.815), ppd=9000, grid=1, font=13, corner="right"),
]

# Names on the charts: longitude, latitude, text, kind (land, sea, area), smallest chart rank.
PLACES = [
    (-1.404, 50.905, "Southampton", "land", 0),
    (-1.065, 50.826, "Portsmouth", "land", 0),
    (-1.140, 50.796, "Gosport", "land", 20),
    (-1.085, 50.784, "Southsea", "land", 20),
    (-1.163, 50.727, "Ryde", "land", 0),
    (-1.306, 50.748, "Cowes", "land", 0),
    (-1.290, 50.700, "Newport", "land", 0),
    (-1.548, 50.760, "Lymington", "land", 0),
    (-1.478, 50.689, "Yarmouth", "land", 0),
    (-1.533, 50.680, "Freshwater", "land", 20),
    (-1.316, 50.818, "Calshot", "land", 20),
    (-1.203, 50.805, "Lee-on-the-Solent", "land", 20),
    (-1.085, 50.686, "Bembridge", "land", 20),
    (-1.155, 50.652, "Sandown", "land", 0),
    (-1.210, 50.596, "Ventnor", "land", 0),
    (-0.980, 50.795, "Hayling Island", "land", 0),
    (-0.790, 50.728, "Selsey", "land", 0),
    (-0.800, 50.846, "Chichester", "land", 0),
    (-1.178, 50.852, "Fareham", "land", 0),
    (-1.398, 50.862, "Hythe", "land", 20),
    (-1.350, 50.832, "Fawley", "land", 20),
    (-1.660, 50.752, "New Milton", "land", 0),
    (-1.300, 50.670, "ISLE OF WIGHT", "area", 0),
    (-1.395, 50.757, "THE SOLENT", "sea", 0),
    (-1.140, 50.758, "SPITHEAD", "sea", 0),
    (-1.355, 50.855, "Southampton Water", "sea", 20),
    (-1.665, 50.705, "Christchurch Bay", "sea", 0),
    (-1.130, 50.630, "Sandown Bay", "sea", 0),
    (-1.250, 50.545, "ENGLISH CHANNEL", "sea", 0),
    (-1.030, 50.810, "Langstone Harbour", "sea", 20),
    (-1.625, 50.675, "Needles Channel", "sea", 0),
]


def geometry(chart):
    """Image size, calibration and the map region of a chart."""
    west, east, south, north = chart["box"]
    k = chart["ppd"]
    right = (east - west) * k
    if abs(right - round(right)) > 1e-6:
        raise SystemExit(f"{chart['number']}: the calibrated width is not a whole number of pixels")
    right = round(right)
    big_k = k * 180 / math.pi  # pixels per unit of the Mercator ordinate
    lower = round((mercator(north) - mercator(south)) * big_k, 2)
    width = right + 1
    height = math.ceil(lower + 0.5)
    return dict(
        width=width, height=height, k=k, K=big_k,
        UpperLat=north, UpperPixels=0.0, LowerLat=south, LowerPixels=lower,
        LeftLon=west, LeftPixels=0.0, rightLon=east, RightPixels=float(right),
        region=(west - 0.5 / k, west - 0.5 / k + width / k,
                inverse_mercator(mercator(north) - (height - 0.5) / big_k),
                inverse_mercator(mercator(north) + 0.5 / big_k)),
    )


def scale_of(chart):
    """Nominal scale at the chart's middle latitude on a 96-dpi screen, to the nearest 1000."""
    west, east, south, north = chart["box"]
    metres_per_pixel = 1852 * 60 * math.cos(math.radians((south + north) / 2)) / chart["ppd"]
    return round(metres_per_pixel / (0.0254 / 96), -3)


def pixel_of(g, lon, lat):
    """Where the centre of a position lies in image coordinates (pixel edges at whole numbers)."""
    return 0.5 + (lon - g["LeftLon"]) * g["k"], 0.5 + (mercator(g["UpperLat"]) - mercator(lat)) * g["K"]


def angle_text(value, hemispheres, degree_digits):
    minutes_total = round(abs(value) * 60)
    degrees, minutes = divmod(minutes_total, 60)
    hemisphere = hemispheres[0] if value >= 0 else hemispheres[1]
    return f"{degrees:0{degree_digits}d}\\260{minutes:02d}'{hemisphere}"


def graticule(chart, g):
    # Ends a hair inside the region: GMT drops a segment whose points all lie outside it.
    west, east, south, north = g["region"]
    west, east, south, north = west + 1e-6, east - 1e-6, south + 1e-6, north - 1e-6
    step = chart["grid"] / 60
    lines, labels = [], []
    lon = math.ceil(west / step) * step
    while lon < east:
        lines.append(f"> meridian\n{lon:.6f} {south:.6f}\n{lon:.6f} {north:.6f}\n")
        labels.append((lon, None, angle_text(lon, "EW", 3)))
        lon += step
    lat = math.ceil(south / step) * step
    while lat < north:
        lines.append(f"> parallel\n{west:.6f} {lat:.6f}\n{east:.6f} {lat:.6f}\n")
        labels.append((None, lat, angle_text(lat, "NS", 2)))
        lat += step
    return "".join(lines), labels


def title_lines(chart):
    return [
        (f"SAMPLE CHART {chart['number']}   {chart['title'].upper()}", 1.25, "Helvetica-Bold"),
        (f"Mercator projection, scale 1:{int(scale_of(chart)):,} at latitude "
         f"{(chart['box'][2] + chart['box'][3]) / 2:.2f}\\260N. Positions WGS 84.", 0.9, "Helvetica"),
        ("Coastline from GSHHG (LGPL-3+), drawn with GMT. Tidal diamonds (magenta) are invented.", 0.9,
         "Helvetica"),
        (f"Issued {SAMPLE_DATE[0]}-{SAMPLE_DATE[1]:02d}-{SAMPLE_DATE[2]:02d}. No depths are shown.", 0.9,
         "Helvetica"),
    ]


# The warning across the top of every chart: its text and how far its top stands below the edge.
BANNER_TEXT = "SAMPLE \u2014 NOT FOR NAVIGATION"
BANNER_DROP = 24


def title_block(chart, g):
    """The title block's lines with their heights, and its box in the page's points: left and
    bottom edge (the page's origin is its bottom-left corner), width and height."""
    font = chart["font"]
    block = title_lines(chart)
    line_height = [round(font * scale * 1.35) for _, scale, _ in block]
    block_w = max(len(t.replace("\\260", "o")) * font * scale * 0.55 for t, scale, _ in block) + 16
    block_h = sum(line_height) + 12
    x0 = 6 if chart["corner"] == "left" else g["width"] - 6 - block_w
    y0 = 6
    return block, line_height, x0, y0, block_w, block_h


def printed_boxes(chart, g, text_width):
    """The title block and the warning in image pixels (left, top, right, bottom); one point of
    the page is one image pixel. `text_width(text, size)` measures the warning's bold text."""
    _, _, x0, y0, block_w, block_h = title_block(chart, g)
    title = (x0 - 1, g["height"] - y0 - block_h - 1, x0 + block_w + 1, g["height"] - y0 + 1)
    size = chart["font"] + 8
    half = text_width(BANNER_TEXT, size) / 2 + 4 + 2  # the text, its 4-point clearance, the outline
    banner = (g["width"] / 2 - half, BANNER_DROP - 6, g["width"] / 2 + half, BANNER_DROP + size * 1.3 + 6)
    return title, banner


def render(chart, diamonds, scratch):
    g = geometry(chart)
    width, height = g["width"], g["height"]
    ps = os.path.join(scratch, f"{chart['number']}.ps")
    region = "-R{:.10f}/{:.10f}/{:.10f}/{:.10f}".format(*g["region"])
    proj = f"-JM{width}p"
    page = ["-R0/{}/0/{}".format(width, height), "-Jx1p"]
    run(["gmt", "set", "PROJ_ELLIPSOID", "Sphere", "MAP_ORIGIN_X", "0", "MAP_ORIGIN_Y", "0",
         "PS_MEDIA", f"{width}x{height}", "PS_PAGE_ORIENTATION", "portrait", "PS_CHAR_ENCODING", "ISOLatin1+"],
        cwd=scratch)
    font = chart["font"]

    def append(args, stdin=None):
        # PostScript in GMT's ISOLatin1+ encoding passes through unchanged as Latin-1.
        with open(ps, "a", encoding="latin-1") as f:
            f.write(run(args, cwd=scratch, stdin=stdin, encoding="latin-1"))

    if os.path.exists(ps):
        os.remove(ps)
    append(["gmt", "pscoast", region, proj, "-Df", f"-G{LAND}", f"-S{SEA}", f"-W{COAST}", "-K"])
    lines, labels = graticule(chart, g)
    append(["gmt", "psxy", region, proj, "-A", f"-W{GRID}", "-O", "-K"], lines)

    # Graticule figures inside the neat line: longitudes along the top, latitudes down the left.
    small = max(font - 1, 9)
    top = "".join(f"{lon:.6f} {g['region'][3]:.6f} {text}\n" for lon, _, text in labels if lon is not None)
    left = "".join(f"{g['region'][0]:.6f} {lat:.6f} {text}\n" for _, lat, text in labels if lat is not None)
    append(["gmt", "pstext", region, proj, f"-F+f{small}p,Helvetica,60/75/95+jTL", "-D3p/-3p", "-N", "-O", "-K"], top)
    append(["gmt", "pstext", region, proj, f"-F+f{small}p,Helvetica,60/75/95+jBL", "-D3p/2p", "-N", "-O", "-K"], left)

    west, east, south, north = chart["box"]
    styles = {"land": f"{font}p,Helvetica,40/40/40", "sea": f"{font}p,Times-Italic,30/70/130",
              "area": f"{font + 3}p,Helvetica-Bold,90/80/60"}
    for kind, style in styles.items():
        text = "".join(f"{lon} {lat} {name}\n" for lon, lat, name, k, rank in PLACES
                       if k == kind and chart["rank"] >= rank and west < lon < east and south < lat < north)
        if text:
            append(["gmt", "pstext", region, proj, f"-F+f{style}+jCM", "-O", "-K"], text)

    inside = [d for d in diamonds if west < d["Lon"] < east and south < d["lat"] < north]
    size = font - 1
    if inside:
        append(["gmt", "psxy", region, proj, f"-Sd{size}p", f"-G{MAGENTA}", "-O", "-K"],
               "".join(f"{d['Lon']} {d['lat']}\n" for d in inside))
        append(["gmt", "pstext", region, proj, f"-F+f{font}p,Helvetica-Bold,black+jLM", f"-D{size * 0.75 + 2}p/0p",
                "-O", "-K"], "".join(f"{d['Lon']} {d['lat']} {d['letter']}\n" for d in inside))

    # Title block in a corner, and the warning across the top.
    block, line_height, x0, y0, block_w, block_h = title_block(chart, g)
    append(["gmt", "psxy", *page, "-W0.6p,60/60/60", "-Gwhite", "-O", "-K"],
           f"{x0} {y0}\n{x0 + block_w} {y0}\n{x0 + block_w} {y0 + block_h}\n{x0} {y0 + block_h}\n")
    y = y0 + block_h - 6
    for (text, scale, face), lh in zip(block, line_height):
        y -= lh
        append(["gmt", "pstext", *page, f"-F+f{font * scale:.1f}p,{face},black+jBL", "-O", "-K"],
               f"{x0 + 8} {y + 3} {text}\n")
    append(["gmt", "pstext", *page, f"-F+f{font + 8}p,Helvetica-Bold,200/0/0+jTC", "-Gwhite", "-C4p",
            "-W0.8p,200/0/0", "-O", "-K"], f"{width / 2} {height - BANNER_DROP} SAMPLE \\035 NOT FOR NAVIGATION\n")
    append(["gmt", "psxy", *page, "-O", "-T"])

    run(["gmt", "psconvert", ps, "-Tg", "-E72", "-Qg4", "-Qt4", f"-F{chart['number']}"], cwd=scratch)
    png = os.path.join(scratch, f"{chart['number']}.png")
    w, h = read_png_size(png)
    if (w, h) != (width, height):
        raise SystemExit(f"{chart['number']}: image is {w}x{h}, expected {width}x{height}")
    os.replace(png, out_path("Charts", f"{chart['number']}.l55"))

    dpi = 72 * PREVIEW_WIDTH / width
    run(["gmt", "psconvert", ps, "-Tt", f"-E{dpi:.4f}", "-Qg4", "-Qt4", f"-F{chart['number']}"], cwd=scratch)
    preview = out_path("Charts", f"{chart['number']}.tif")
    os.replace(os.path.join(scratch, f"{chart['number']}.tif"), preview)
    set_tiff_date(preview)
    return g, inside


def set_tiff_date(path):
    """Gives the preview the sample's issue date in place of the moment it was drawn, so that
    drawing it again yields the same bytes."""
    with open(path, "r+b") as f:
        data = bytearray(f.read())
        if data[:4] != b"II*\0":
            raise SystemExit(f"{path}: not a little-endian TIFF file")
        ifd = struct.unpack_from("<I", data, 4)[0]
        for k in range(struct.unpack_from("<H", data, ifd)[0]):
            tag, kind, count, value = struct.unpack_from("<HHII", data, ifd + 2 + 12 * k)
            if tag == 306 and kind == 2 and count == 20:  # DateTime, "YYYY:MM:DD HH:MM:SS"
                stamp = "{:04d}:{:02d}:{:02d} 00:00:00".format(*SAMPLE_DATE).encode("ascii")
                data[value:value + 19] = stamp
        f.seek(0)
        f.write(data)


def read_png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def check_markers(chart, g, inside):
    """Every diamond's magenta symbol must be centred where the calibration puts its position."""
    width, height, rows = read_png(out_path("Charts", f"{chart['number']}.l55"))
    worst = 0.0
    for d in inside:
        u, v = pixel_of(g, d["Lon"], d["lat"])
        cx, cy, total = 0.0, 0.0, 0.0
        for y in range(int(v) - 7, int(v) + 8):
            for x in range(int(u) - 7, int(u) + 8):
                if 0 <= x < width and 0 <= y < height:
                    r, gr, b = rows[y][3 * x:3 * x + 3]
                    w = max(0, min(r, b) - gr)
                    cx, cy, total = cx + w * (x + 0.5), cy + w * (y + 0.5), total + w
        if total == 0:
            raise SystemExit(f"{chart['number']}: diamond {d['letter']} not found")
        error = math.hypot(cx / total - u, cy / total - v)
        worst = max(worst, error)
        if error > 0.5:
            raise SystemExit(f"{chart['number']}: diamond {d['letter']} drawn {error:.2f} px from its position")
    return worst


def catalogue_rows():
    rows = []
    for i, chart in enumerate(CHARTS, start=1):
        g = geometry(chart)
        rows.append({
            "iD": i, "chartName": chart["name"], "chartNumber": chart["number"], "chartScale": scale_of(chart),
            "rank": chart["rank"], "TSArea": AREA_NAME,
            # The month, then the year as four decimals: 6.2025 reads "Chart issued 6/2025".
            "issueDate": float(f"{SAMPLE_DATE[1]}.{SAMPLE_DATE[0]:04d}"),
            **{k: g[k] for k in ("UpperLat", "UpperPixels", "LowerLat", "LowerPixels", "LeftLon", "LeftPixels",
                                 "rightLon", "RightPixels")},
        })
    return rows

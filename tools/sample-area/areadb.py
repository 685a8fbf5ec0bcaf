"""The area database "Sample Chart.l35": the chart catalogue, the invented diamonds, invented
wrecks and obstructions, and the vessel types. SQLite, text columns COLLATE NOCASE."""

import datetime
import random

import labels
from common import (AREA_EAST, AREA_NAME, AREA_NORTH, AREA_SOUTH, AREA_WEST, create_table, in_water,
                    new_database, out_path)
from streams import hour_columns

INVENTED = "Invented sample record, not a real wreck and not for navigation."

CHART_COLUMNS = [("iD", "int"), ("chartName", "text"), ("chartNumber", "text"), ("chartScale", "real"),
                 ("rank", "int"), ("TSArea", "text"), ("issueDate", "real"),
                 ("UpperLat", "real"), ("UpperPixels", "real"), ("LowerLat", "real"), ("LowerPixels", "real"),
                 ("LeftLon", "real"), ("LeftPixels", "real"), ("rightLon", "real"), ("RightPixels", "real")]

WRECK_COLUMNS = [
    ("iD", "int"), ("wreck_id", "text"), ("name", "text"), ("latitude", "real"), ("longitude", "real"),
    ("depth", "real"), ("date_sunk", "int"), ("type", "text"), ("magnetic_anomaly", "int"), ("cargo", "text"),
    ("Flag", "text"), ("wreck_category", "int"), ("obstruction_category", "int"), ("status", "int"),
    ("bottom_texture", "int"), ("position_method", "int"), ("depth_method", "int"), ("depth_quality", "int"),
    ("depth_accuracy", "real"), ("water_level_effect", "int"), ("vertical_datum", "int"),
    ("reported_year", "int"), ("Length", "real"), ("width", "real"), ("draught", "real"),
    ("sonar_length", "real"), ("sonar_width", "real"), ("shadow_height", "real"), ("orientation", "real"),
    ("tonnage", "real"), ("circumstances_of_loss", "text"), ("surveying_details", "text"),
    ("classification", "int"),
]

VESSEL_TYPES = [
    (1, "Steamship", "SS"), (2, "Motor vessel", "MV"), (3, "Sailing vessel", "SV"), (4, "Schooner", "SV"),
    (5, "Barge", "BG"), (6, "Steam trawler", "FV"), (7, "Fishing vessel", "FV"), (8, "Tug", "TG"),
    (9, "Landing craft", "LC"), (10, "Yacht", "YT"), (11, "Paddle steamer", "PS"), (12, "Coaster", "MV"),
]

# Parts of invented names. Any likeness to a real vessel is chance.
FIRST = ["MARY", "ELLEN", "NORTHERN", "SOLENT", "HARVEST", "SILVER", "EMMA", "CAPTAIN", "SPITHEAD", "WESTERN",
         "GOLDEN", "LADY", "BRAMBLE", "SEA", "JANE", "HOPEFUL", "FAIR", "ROYAL", "MORNING", "WILLING"]
SECOND = ["ANNE", "STAR", "TRADER", "LASS", "GLEANER", "SPRAY", "ROSE", "MAID", "WAVE", "VENTURE", "QUEEN",
          "DAWN", "BELLE", "HOPE", "PROSPECT", "SWIFT", "ENDEAVOUR", "PRIDE", "HARMONY", "COURIER"]
CARGOES = ["Coal", "General cargo", "Ballast", "Timber", "Stone", "Bricks", "Grain", "Cement", "", "", "Fish",
           "Military stores", "Scrap iron", "Sand"]
FLAGS = ["GB"] * 8 + ["FR", "NL", "NO", "DE", "DK", "SE", "BE", "US", "ES", "IE"]
PLACES = ["Southampton", "Portsmouth", "Cowes", "Poole", "Le Havre", "Cherbourg", "Shoreham", "Newhaven",
          "Weymouth", "Lymington", "London", "Rotterdam"]


def julian_day(date):
    return date.toordinal() + 1721425


def wreck_rows(scratch, plan, count=200, seed=5):
    """Up to `count` invented wrecks and obstructions at sea in the area, reproducibly, each where
    its label stands clear on every chart (`plan`, a labels.LabelPlan); a wreck for which no such
    place is left is dropped."""
    rnd = random.Random(seed)
    candidates = [(rnd.uniform(AREA_WEST, AREA_EAST), rnd.uniform(AREA_SOUTH, AREA_NORTH)) for _ in range(count * 6)]
    # Further places for wrecks whose first place is taken by a label, from a generator of their
    # own so that the wrecks' other particulars are drawn as before.
    spare = random.Random(seed + 1)
    candidates += [(spare.uniform(AREA_WEST, AREA_EAST), spare.uniform(AREA_SOUTH, AREA_NORTH))
                   for _ in range(count * 30)]
    wet = sorted(in_water(candidates, scratch))
    first = [i for i in wet if i < count * 6]
    # Favour the Solent and Spithead, where small-craft charts carry most of their wrecks.
    solent = [i for i in first if -1.6 < candidates[i][0] < -1.0 and candidates[i][1] > 50.68]
    other = [i for i in first if i not in set(solent)]
    chosen = solent[: count * 3 // 5] + other[: count - min(len(solent), count * 3 // 5)]
    # Places no wreck had at first, for those that must move: the first draws, then the spare ones.
    taken = set(chosen)
    free = [i for i in wet if i not in taken]

    rows = []
    for index in chosen:
        row = draft_wreck(rnd)
        text = labels.item_label(row)
        place = index
        if text is not None and not plan.fits(text, *candidates[index]):
            place = next((i for i in free if plan.fits(text, *candidates[i])), None)
            if place is None:
                continue
            free.remove(place)
        lon, lat = candidates[place]
        n = len(rows) + 1
        finish_wreck(row, n, lon, lat)
        if text is not None:
            plan.take("item", row["wreck_id"], [(text, 0)], lon, lat)
        rows.append(row)
    return rows


def draft_wreck(rnd):
    """A wreck's or obstruction's particulars, drawn in a fixed order; its place, number and
    depth follow in finish_wreck."""
    obstruction = rnd.random() < 0.3
    row = {c: None for c, _ in WRECK_COLUMNS}
    row.update(classification=rnd.choice([0, 1, 2, 3]), reported_year=0, depth_accuracy=0, Length=0, width=0,
               draught=0, sonar_length=0, sonar_width=0, shadow_height=0, orientation=0, tonnage=0,
               depth_method=0, depth_quality=0, magnetic_anomaly=0, bottom_texture=0, position_method=0,
               water_level_effect=0, vertical_datum=0, cargo="", Flag="", date_sunk=0, type="")
    # Drawn now, scaled when the place is known: shallower in the Solent than out in the Channel.
    row["_depth_draw"] = rnd.random()
    row["_depth_shown"] = rnd.random() > 0.08
    dead = rnd.random() < 0.08
    if obstruction:
        category = rnd.choice([1, 6, 7, 7, 9, 501, 503, 509])
        row.update(name=rnd.choice(["Foul ground", "Obstruction", "UNKNOWN", "Snag"]), wreck_category=0,
                   obstruction_category=category,
                   status=rnd.choice([506, 505]) if dead else rnd.choice([1, 1, 1, 18, 504]),
                   circumstances_of_loss=f"{INVENTED} *Reported as an obstruction by a fishing vessel.",
                   surveying_details="*Invented survey: contact investigated by side scan sonar, nothing "
                                     "identifiable found. *Position approximate.")
    else:
        vessel = rnd.choice(VESSEL_TYPES)
        length = round(rnd.uniform(10, 95), 1)
        sunk = datetime.date(rnd.randint(1850, 2015), rnd.randint(1, 12), rnd.randint(1, 28))
        origin, destination = rnd.sample(PLACES, 2)
        name = "UNKNOWN" if rnd.random() < 0.2 else f"{rnd.choice(FIRST)} {rnd.choice(SECOND)}"
        cargo = rnd.choice(CARGOES)
        row.update(
            name=name, type=vessel[1], wreck_category=rnd.choice([1, 1, 2, 2, 3, 4, 5]),
            obstruction_category=0,
            status=rnd.choice([506, 505]) if dead else rnd.choice([1, 1, 13, 18, 504, 507]),
            date_sunk=julian_day(sunk) if name != "UNKNOWN" else 0,
            cargo="" if vessel[1] == "Yacht" else cargo, Flag=rnd.choice(FLAGS),
            magnetic_anomaly=rnd.choice([0, 501, 502, 503, 504]), Length=length,
            width=round(length * rnd.uniform(0.14, 0.2), 1), draught=round(length * rnd.uniform(0.04, 0.07), 1),
            tonnage=round(length ** 2.4 / 20), orientation=round(rnd.uniform(0, 360), 0),
            circumstances_of_loss=(f"{INVENTED} *Foundered on passage from {origin} to {destination} "
                                   f"in {sunk.year}. *Crew reported saved."),
            surveying_details=(f"*Invented survey {rnd.randint(1985, 2022)}: wreck located by echo sounder, "
                               "least depth {depth} m. *Lies on its side, broken in two parts, "
                               "well scoured on the seaward side."),
        )
        if rnd.random() < 0.7:
            row.update(sonar_length=round(length * rnd.uniform(0.8, 1.05), 1),
                       sonar_width=round(row["width"] * rnd.uniform(0.9, 1.4), 1),
                       shadow_height=round(rnd.uniform(0.5, 6), 1))
    row.update(bottom_texture=rnd.choice([0, 1, 4, 4, 6, 9, 17]),
               position_method=rnd.choice([0, 3, 4, 4, 8, 8, 19]),
               depth_method=rnd.choice([0, 1, 1, 2, 3, 4]), depth_quality=rnd.choice([0, 1, 6, 7]),
               depth_accuracy=rnd.choice([0, 0.1, 0.3, 0.5, 1.0]),
               water_level_effect=rnd.choice([3, 3, 3, 4, 0]), vertical_datum=rnd.choice([23, 23, 0]),
               reported_year=rnd.choice([0, rnd.randint(1950, 2023)]))
    return row


def finish_wreck(row, n, lon, lat):
    """Number, place and depth of a drafted wreck or obstruction."""
    draw = row.pop("_depth_draw")
    depth = round(2 + 43 * draw if lat > 50.68 else 15 + 45 * draw, 1)
    row["depth"] = depth if row.pop("_depth_shown") else 0
    row.update(iD=n, wreck_id=f"SAMPLE-{n:04d}", latitude=round(lat, 5), longitude=round(lon, 5),
               surveying_details=row["surveying_details"].replace("{depth}", str(depth)))


def write(charts, diamonds, wrecks):
    db = new_database(out_path("Charts", f"{AREA_NAME}.l35"))
    create_table(db, "charts", CHART_COLUMNS)
    for row in charts:
        db.execute(f"INSERT INTO charts VALUES ({','.join('?' * len(CHART_COLUMNS))})",
                   [row[c] for c, _ in CHART_COLUMNS])

    hours = [name for triple in hour_columns() for name in triple]
    diamond_columns = ([("chartNumber", "real"), ("DiaRef", "real"), ("lat", "real"), ("Lon", "real"),
                        ("RefPort", "real"), ("NPRange", "real"), ("SPRange", "real")]
                       + [(h, "real") for h in hours] + [("Letter", "text"), ("Remarks", "text")])
    create_table(db, "diamonds", diamond_columns)
    for row in diamonds:
        values = [row[c] for c in ("chartNumber", "DiaRef", "lat", "Lon", "RefPort", "NPRange", "SPRange")]
        for direction, spring, neap in row["hours"]:
            values += [direction, spring, neap]
        values += [row["letter"], "Invented sample diamond, not for navigation."]
        db.execute(f"INSERT INTO diamonds VALUES ({','.join('?' * len(values))})", values)

    create_table(db, "wrecks", WRECK_COLUMNS)
    for row in wrecks:
        db.execute(f"INSERT INTO wrecks VALUES ({','.join('?' * len(WRECK_COLUMNS))})",
                   [row[c] for c, _ in WRECK_COLUMNS])

    create_table(db, "vesseltypes", [("iD", "int"), ("description", "text"), ("type", "text")])
    db.executemany("INSERT INTO vesseltypes VALUES (?, ?, ?)", VESSEL_TYPES)
    db.commit()
    db.execute("VACUUM")
    db.close()

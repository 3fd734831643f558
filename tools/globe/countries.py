"""Country shapes for the globe, from a TopoJSON file of the world's countries.

Writes the country file that the game reads (hundredths of a degree, east and north positive):
    c ID                 a country of the game's country table; the polygon rings that follow are its own
    r LON LAT DX DY ...  one closed ring: its first point, then each point as its step from the one before (the
                         first point is not repeated); a country's rings fill by the even-odd rule, so a hole is
                         a ring inside another; a ring that crosses the date line runs on past 180 degrees
    b LON LAT DX DY ...  a border shared by two areas, drawn once
    s LON LAT DX DY ...  a coast
Land of no country of the table comes first, under "c 0".

and the English names of the countries as localisation terms "country_ID".
"""
import json
import math
import sys

# The game's country table: server id, the name it is stored under, the name shown to players, and the areas of
# the source that make it up (by the source's names).
COUNTRIES = [
    (2, "Afganistan", "Afghanistan", ["Afghanistan"]),
    (3, "Albania", "Albania", ["Albania"]),
    (4, "Algeria", "Algeria", ["Algeria"]),
    (5, "Angola", "Angola", ["Angola"]),
    (6, "Antarctica", "Antarctica", ["Antarctica", "Fr. S. Antarctic Lands", "Heard I. and McDonald Is.",
                                     "S. Geo. and the Is."]),
    (7, "Argentina", "Argentina", ["Argentina"]),
    (8, "Armenia", "Armenia", ["Armenia"]),
    (9, "Australia", "Australia", ["Australia", "Ashmore and Cartier Is.", "Norfolk Island"]),
    (10, "Austria", "Austria", ["Austria"]),
    (11, "Azerbaijan", "Azerbaijan", ["Azerbaijan"]),
    (12, "Bahrain", "Bahrain", ["Bahrain"]),
    (13, "Bangladesh", "Bangladesh", ["Bangladesh"]),
    (14, "Belarus", "Belarus", ["Belarus"]),
    (15, "Belgium", "Belgium", ["Belgium"]),
    (16, "Belize", "Belize", ["Belize"]),
    (17, "Benin", "Benin", ["Benin"]),
    (18, "Bhutan", "Bhutan", ["Bhutan"]),
    (19, "Bolivia", "Bolivia", ["Bolivia"]),
    (20, "Bosnia and Herzegovina", "Bosnia and Herzegovina", ["Bosnia and Herz."]),
    (21, "Botswana", "Botswana", ["Botswana"]),
    (22, "Brazil", "Brazil", ["Brazil"]),
    (23, "Bulgaria", "Bulgaria", ["Bulgaria"]),
    (24, "Burkina Faso", "Burkina Faso", ["Burkina Faso"]),
    (25, "Burundi", "Burundi", ["Burundi"]),
    (28, "Cape Verde", "Cape Verde", ["Cabo Verde"]),
    (29, "Cambodia", "Cambodia", ["Cambodia"]),
    (30, "Cameroon", "Cameroon", ["Cameroon"]),
    (31, "Canada", "Canada", ["Canada", "St. Pierre and Miquelon"]),
    (32, "Caribbean Islands", "Caribbean Islands",
     ["Trinidad and Tobago", "Barbados", "Grenada", "St. Vin. and Gren.", "Saint Lucia", "Dominica",
      "Antigua and Barb.", "St. Kitts and Nevis", "Aruba", "Curaçao", "Cayman Is.", "Turks and Caicos Is.",
      "British Virgin Is.", "U.S. Virgin Is.", "Anguilla", "Montserrat", "Sint Maarten", "St-Martin",
      "St-Barthélemy", "Bermuda"]),
    (33, "Central African Republic", "Central African Republic", ["Central African Rep."]),
    (34, "Chad", "Chad", ["Chad"]),
    (35, "Chile", "Chile", ["Chile"]),
    (36, "China", "China", ["China", "Hong Kong", "Macao"]),
    (37, "Colombia", "Colombia", ["Colombia"]),
    (38, "Comoros", "Comoros", ["Comoros"]),
    (39, "Congo Democratic Republic", "DR Congo", ["Dem. Rep. Congo"]),
    (40, "Congo Republic", "Republic of the Congo", ["Congo"]),
    (41, "Costa Rica", "Costa Rica", ["Costa Rica"]),
    (42, "Cote d'lvoire", "Côte d'Ivoire", ["Côte d'Ivoire"]),
    (43, "Croatia", "Croatia", ["Croatia"]),
    (44, "Cuba", "Cuba", ["Cuba"]),
    (45, "Cyprus", "Cyprus", ["Cyprus", "N. Cyprus"]),
    (46, "Czech Republic", "Czech Republic", ["Czechia"]),
    (47, "Denmark", "Denmark", ["Denmark", "Faeroe Is."]),
    (48, "Djibouti", "Djibouti", ["Djibouti"]),
    (49, "Dominican Republic", "Dominican Republic", ["Dominican Rep."]),
    (50, "Ecuador", "Ecuador", ["Ecuador"]),
    (51, "Egypt", "Egypt", ["Egypt"]),
    (52, "El Salvador", "El Salvador", ["El Salvador"]),
    (53, "Equatorial Guinea", "Equatorial Guinea", ["Eq. Guinea"]),
    (54, "Eritrea", "Eritrea", ["Eritrea"]),
    (55, "Estonia", "Estonia", ["Estonia"]),
    (56, "Ethiopia", "Ethiopia", ["Ethiopia"]),
    (57, "Falkland Islands", "Falkland Islands", ["Falkland Is."]),
    (58, "Finland", "Finland", ["Finland", "Åland"]),
    (59, "France", "France", ["France", "Monaco", "Andorra"]),
    (60, "French Guiana", "French Guiana", []),
    (61, "Gabon", "Gabon", ["Gabon"]),
    (62, "Gambia", "Gambia", ["Gambia"]),
    (63, "Georgia", "Georgia", ["Georgia"]),
    (64, "Germany", "Germany", ["Germany"]),
    (65, "Ghana", "Ghana", ["Ghana"]),
    (66, "Ginea-Bissau", "Guinea-Bissau", ["Guinea-Bissau"]),
    (67, "Greece", "Greece", ["Greece"]),
    (68, "Greenland", "Greenland", ["Greenland"]),
    (69, "Guatemala", "Guatemala", ["Guatemala"]),
    (70, "Guinea", "Guinea", ["Guinea"]),
    (71, "Guyana", "Guyana", ["Guyana"]),
    (72, "Haiti", "Haiti", ["Haiti"]),
    (73, "Honduras", "Honduras", ["Honduras"]),
    (74, "Hungary", "Hungary", ["Hungary"]),
    (75, "Iceland", "Iceland", ["Iceland"]),
    (76, "India", "India", ["India", "Siachen Glacier"]),
    (77, "Indonesia", "Indonesia", ["Indonesia", "Timor-Leste"]),
    (78, "Iran", "Iran", ["Iran"]),
    (79, "Iraq", "Iraq", ["Iraq"]),
    (80, "Ireland", "Ireland", ["Ireland"]),
    (81, "Israel", "Israel", ["Israel", "Palestine"]),
    (82, "Italy", "Italy", ["Italy", "San Marino", "Vatican"]),
    (83, "Jamaica", "Jamaica", ["Jamaica"]),
    (84, "Japan", "Japan", ["Japan"]),
    (85, "Jordan", "Jordan", ["Jordan"]),
    (86, "Kazakhstan", "Kazakhstan", ["Kazakhstan"]),
    (87, "Kenya", "Kenya", ["Kenya"]),
    (88, "Kuwait", "Kuwait", ["Kuwait"]),
    (89, "Kyrgyzstan", "Kyrgyzstan", ["Kyrgyzstan"]),
    (90, "Laos", "Laos", ["Laos"]),
    (91, "Latvia", "Latvia", ["Latvia"]),
    (92, "Lebanon", "Lebanon", ["Lebanon"]),
    (93, "Liberia", "Liberia", ["Liberia"]),
    (94, "Libya", "Libya", ["Libya"]),
    (95, "Lithuania", "Lithuania", ["Lithuania"]),
    (96, "Macedonia", "North Macedonia", ["Macedonia"]),
    (97, "Madagascar", "Madagascar", ["Madagascar"]),
    (98, "Malawi", "Malawi", ["Malawi"]),
    (99, "Malaysia", "Malaysia", ["Malaysia", "Brunei"]),
    (100, "Maldives", "Maldives", ["Maldives"]),
    (101, "Mali", "Mali", ["Mali"]),
    (102, "Malta", "Malta", ["Malta"]),
    (103, "Mauritania", "Mauritania", ["Mauritania"]),
    (104, "Mauritius", "Mauritius", ["Mauritius"]),
    (105, "Melanesia", "Melanesia", ["Solomon Is.", "Vanuatu", "Fiji", "New Caledonia"]),
    (106, "Mexico", "Mexico", ["Mexico"]),
    (107, "Moldova", "Moldova", ["Moldova"]),
    (108, "Mongolia", "Mongolia", ["Mongolia"]),
    (109, "Morocco", "Morocco", ["Morocco", "W. Sahara"]),
    (110, "Mozambique", "Mozambique", ["Mozambique"]),
    (111, "Myanmar", "Myanmar", ["Myanmar"]),
    (112, "Namibia", "Namibia", ["Namibia"]),
    (113, "Nepal", "Nepal", ["Nepal"]),
    (114, "Netherlands", "Netherlands", ["Netherlands", "Luxembourg"]),
    (115, "New Zealand", "New Zealand", ["New Zealand", "Cook Is.", "Niue"]),
    (116, "Nicaragua", "Nicaragua", ["Nicaragua"]),
    (117, "Niger", "Niger", ["Niger"]),
    (118, "Nigeria", "Nigeria", ["Nigeria"]),
    (119, "North Korea", "North Korea", ["North Korea"]),
    (120, "Norway", "Norway", ["Norway"]),
    (121, "Oman", "Oman", ["Oman"]),
    (122, "Pakistan", "Pakistan", ["Pakistan"]),
    (123, "Panama", "Panama", ["Panama"]),
    (124, "Papua New Guinea", "Papua New Guinea", ["Papua New Guinea"]),
    (125, "Paraguay", "Paraguay", ["Paraguay"]),
    (126, "Peru", "Peru", ["Peru"]),
    (127, "Philippines", "Philippines", ["Philippines"]),
    (128, "Poland", "Poland", ["Poland"]),
    (129, "Portugal", "Portugal", ["Portugal"]),
    (130, "Puerto Rico", "Puerto Rico", ["Puerto Rico"]),
    (131, "Romania", "Romania", ["Romania"]),
    (132, "Russia", "Russia", ["Russia"]),
    (133, "Rwanda", "Rwanda", ["Rwanda"]),
    (134, "Saudi Arabia", "Saudi Arabia", ["Saudi Arabia", "Qatar"]),
    (135, "Senegal", "Senegal", ["Senegal"]),
    (136, "Serbia", "Serbia", ["Serbia", "Kosovo", "Montenegro"]),
    (137, "Seychelles", "Seychelles", ["Seychelles"]),
    (138, "Siera Leone", "Sierra Leone", ["Sierra Leone"]),
    (139, "Slovakia", "Slovakia", ["Slovakia"]),
    (140, "Slovenia", "Slovenia", ["Slovenia"]),
    (141, "Somalia", "Somalia", ["Somalia", "Somaliland"]),
    (142, "South Africa", "South Africa", ["South Africa", "Lesotho", "eSwatini"]),
    (143, "South Korea", "South Korea", ["South Korea"]),
    (144, "Spain", "Spain", ["Spain"]),
    (145, "Sri Lanka", "Sri Lanka", ["Sri Lanka"]),
    (146, "Sudan", "Sudan", ["Sudan", "S. Sudan"]),
    (147, "Suriname", "Suriname", ["Suriname"]),
    (148, "Sweden", "Sweden", ["Sweden"]),
    (149, "Switzerland", "Switzerland", ["Switzerland", "Liechtenstein"]),
    (150, "Syria", "Syria", ["Syria"]),
    (151, "Tajikistan", "Tajikistan", ["Tajikistan"]),
    (152, "Tanzania", "Tanzania", ["Tanzania"]),
    (153, "Thailand", "Thailand", ["Thailand"]),
    (154, "Bahamas", "Bahamas", ["Bahamas"]),
    (155, "Togo", "Togo", ["Togo"]),
    (156, "Tunisia", "Tunisia", ["Tunisia"]),
    (157, "Turkey", "Turkey", ["Turkey"]),
    (158, "Turkmenistan", "Turkmenistan", ["Turkmenistan"]),
    (159, "Uganda", "Uganda", ["Uganda"]),
    (160, "Ukraine", "Ukraine", ["Ukraine"]),
    (161, "United Arab Emirates", "United Arab Emirates", ["United Arab Emirates"]),
    (162, "United Kingdom", "United Kingdom", ["United Kingdom", "Isle of Man", "Jersey", "Guernsey"]),
    (163, "United States of America", "United States", ["United States of America"]),
    (164, "Uruguay", "Uruguay", ["Uruguay"]),
    (165, "Uzbekistan", "Uzbekistan", ["Uzbekistan"]),
    (166, "Venezuela", "Venezuela", ["Venezuela"]),
    (167, "Vietnam", "Vietnam", ["Vietnam"]),
    (168, "Yemen", "Yemen", ["Yemen"]),
    (169, "Zambia", "Zambia", ["Zambia"]),
    (170, "Zimbabwe", "Zimbabwe", ["Zimbabwe"]),
    (171, "Singapore", "Singapore", ["Singapore"]),
    (172, "Taiwan", "Taiwan", ["Taiwan"]),
]
FRANCE, FRENCH_GUIANA = 59, 60
# French Guiana is a part of France in the source; its polygon is the one inside this box.
GUIANA_BOX = (-55.0, 1.5, -51.0, 6.5)
# Douglas-Peucker tolerance, degrees; rings of a smaller area (square degrees) go unless they are the largest of
# their country or the country is small.
TOLERANCE = 0.06
MIN_RING_AREA = 0.01
SCALE = 100  # file units per degree


def decode_arcs(topo):
    sx, sy = topo["transform"]["scale"]
    tx, ty = topo["transform"]["translate"]
    arcs = []
    for arc in topo["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x += dx
            y += dy
            points.append((x * sx + tx, y * sy + ty))
        arcs.append(points)
    return arcs


def simplify(points, tolerance):
    if len(points) < 3:
        return points
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        a, b = stack.pop()
        (ax, ay), (bx, by) = points[a], points[b]
        dx, dy = bx - ax, by - ay
        length = math.hypot(dx, dy)
        best, best_d = -1, tolerance
        for i in range(a + 1, b):
            px, py = points[i]
            if length == 0:
                d = math.hypot(px - ax, py - ay)
            else:
                d = abs(dy * (px - ax) - dx * (py - ay)) / length
            if d > best_d:
                best, best_d = i, d
        if best >= 0:
            keep[best] = True
            stack.append((a, best))
            stack.append((best, b))
    return [p for p, k in zip(points, keep) if k]


def ring_points(arc_ids, arcs):
    points = []
    for i in arc_ids:
        arc = arcs[i] if i >= 0 else list(reversed(arcs[~i]))
        points.extend(arc if not points else arc[1:])
    if len(points) > 1 and points[0] == points[-1]:
        points.pop()
    return points


def unwrap(points):
    """A ring that crosses the date line, made continuous: longitudes run past 180 rather than jump. A ring that
    goes round a pole (Antarctica) is closed over that pole."""
    out = [points[0]]
    for x, y in points[1:]:
        px = out[-1][0]
        while x - px > 180:
            x -= 360
        while x - px < -180:
            x += 360
        out.append((x, y))
    turn = out[-1][0] - out[0][0]
    if abs(turn) > 180:
        pole = -90 if sum(y for _, y in out) < 0 else 90
        out += [(out[-1][0], pole), (out[0][0], pole)]
    return out


def area(points):
    s = 0.0
    for i in range(len(points)):
        x0, y0 = points[i]
        x1, y1 = points[(i + 1) % len(points)]
        s += x0 * y1 - x1 * y0
    return abs(s) / 2


def encode(points):
    """The first point, then each point as its step from the one before."""
    values, px, py = [], 0, 0
    for x, y in points:
        ix, iy = round(x * SCALE), round(y * SCALE)
        values.append(f"{ix - px} {iy - py}")
        px, py = ix, iy
    return " ".join(values)


def main(source, out_shapes, out_names):
    topo = json.load(open(source, encoding="utf-8"))
    raw = decode_arcs(topo)
    arcs = [simplify(a, TOLERANCE) for a in raw]
    by_source = {}
    for game_id, _, _, sources in COUNTRIES:
        for s in sources:
            by_source[s] = game_id
    polygons = {}  # game id -> list of polygons, each a list of rings (lists of arc ids)
    arc_users = {}
    for geometry in topo["objects"]["countries"]["geometries"]:
        name = geometry["properties"]["name"]
        game_id = by_source.get(name, 0)
        if geometry["type"] == "Polygon":
            parts = [geometry["arcs"]]
        elif geometry["type"] == "MultiPolygon":
            parts = geometry["arcs"]
        else:
            continue
        for rings in parts:
            owner = game_id
            if game_id == FRANCE:
                x, y = ring_points(rings[0], arcs)[0]
                if GUIANA_BOX[0] <= x <= GUIANA_BOX[2] and GUIANA_BOX[1] <= y <= GUIANA_BOX[3]:
                    owner = FRENCH_GUIANA
            polygons.setdefault(owner, []).append(rings)
            for ring in rings:
                for i in ring:
                    arc_users.setdefault(i if i >= 0 else ~i, set()).add((name, owner))
    missing = [c[1] for c in COUNTRIES if c[0] not in polygons]
    if missing:
        sys.exit("no shape for: " + ", ".join(missing))
    with open(out_shapes, "w", encoding="utf-8") as f:
        f.write("# Country areas of the globe, converted by tools/convert-globe from Natural Earth (public domain).\n")
        f.write("# Hundredths of a degree; see tools/globe/countries.py for the format.\n")
        for game_id in sorted(polygons):
            rings = []
            for polygon in polygons[game_id]:
                for i, ring in enumerate(polygon):
                    points = ring_points(ring, arcs)
                    if len(points) < 4:
                        # A small island: its own outline, less simplified.
                        points = simplify(ring_points(ring, raw), TOLERANCE / 10)
                    if len(points) >= 3:
                        points = unwrap(points)
                        rings.append((area(points), i == 0, points))
            largest = max(a for a, _, _ in rings)
            small = largest < 1.0
            f.write(f"c {game_id}\n")
            for a, outer, points in rings:
                if a >= MIN_RING_AREA or a == largest or small:
                    f.write("r " + encode(points) + "\n")
        for i, users in sorted(arc_users.items()):
            if len(arcs[i]) < 2:
                continue
            kind = "b" if len(users) > 1 else "s"
            xs = [p[0] for p in arcs[i]]
            # The source closes polygons along the date line and the south pole; those edges are no coast.
            if kind == "s" and (all(abs(x) > 179.99 for x in xs) or all(p[1] < -89.9 for p in arcs[i])):
                continue
            f.write(kind + " " + encode(arcs[i]) + "\n")
    with open(out_names, "w", encoding="utf-8") as f:
        f.write("# Names of the countries of the globe, by their server id. Written by tools/convert-globe.\n\n")
        for game_id, _, shown, _ in COUNTRIES:
            f.write(f'country_{game_id} = "{shown}"\n')


if __name__ == "__main__":
    main(*sys.argv[1:4])

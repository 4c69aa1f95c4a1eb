#!/usr/bin/env python3
"""Writes and checks the stage records in assets/MapData.

  stagetool.py write [--out DIR]      writes maxstage and map_1 ... map_N from tools/stage_set.py
  stagetool.py check [DIR]            checks every record of a MapData folder (default: the shipped one)
  stagetool.py show LEVEL [DIR]       prints a record's map as a grid, one row a line
  stagetool.py stars --player BIN     sets star_point_1..3 of every level from the headless stage
                                      player's scores, then writes the records again

`stars` plays each shipped stage with 10 seeds (--seeds) through the stage player (the `stage_player`
program of the build, tools/stage_player) and keeps, per level, the scores of the plays that met the
goal: the first star at about the 20th percentile of the score the end decision judged (rounded down to
100, so that the plays from that percentile up earn a star), the second and third at the median and the
90th percentile of the final scores (after the bonus shots; a second run measures them with the new
first star), rounded to 100 and rising. The thresholds go to tools/stage_stars.json, which
tools/stage_set.py reads; a level that no play cleared keeps the thresholds it had. Run it again
whenever stages or scoring change.

A stage record is one JSON object per level ("MapData/map_<level>") with the text fields gid, balls,
star_point_1..3, star_reward_1..3, bgm_bid, map_data, cluster_count, color_count, pot_count, pos_x,
pos_y and the integer controller (1 collect, 2 plug, 3 endless, 4 boss, 5 honey chip). The map string
has rows separated by "/", cells by "," and a cell's parts by ":". The checker follows the board
builder's cell table and the limits the game relies on (no endless colouring loop, complete honey-chip
rings, goals that can be met, level ties of the tutorials and insects). `check` also reports which
cell codes the whole set covers and fails when one is missing, so the shipped set keeps covering every
code.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DEFAULT_DIR = os.path.join(ROOT, "assets", "MapData")

TEXT_KEYS = ["gid", "balls", "star_point_1", "star_point_2", "star_point_3", "star_reward_1",
             "star_reward_2", "star_reward_3", "bgm_bid", "map_data", "cluster_count", "color_count",
             "pot_count"]
KEY_ORDER = TEXT_KEYS + ["controller", "pos_x", "pos_y"]

COLLECT, PLUG, ENDLESS, BOSS, HONEYCHIP = 1, 2, 3, 4, 5
MODE_NAMES = {COLLECT: "collect", PLUG: "plug", ENDLESS: "endless", BOSS: "boss", HONEYCHIP: "honey chip"}

INSECTS = set(range(1, 20))          # O1..O19, released when the bubble pops
BLOCKS = {41, 42, 43, 44, 45, 46, 48}  # R1:O<n> places a block of that kind
OVERLAYS = {47, 49}                  # ice and smoke on a colour bubble
MARKERS = INSECTS | BLOCKS | OVERLAYS
SPIDER_FROM_LEVEL = 40

# Levels with an in-game tutorial of their own; a honey-chip stage there would push it back (the
# honey-chip tutorial runs first).
TUTORIAL_LEVELS = {1, 2, 3, 4, 5, 6, 8, 10, 11, 12, 16, 21, 22, 26, 31, 41, 51, 61, 71, 81, 91, 111, 131,
                   151, 171, 191, 211, 231, 251, 271, 291, 311, 331, 351, 371, 391, 411, 431, 451}


class Cell:
    """What the board builder makes of one cell."""

    def __init__(self, text):
        self.text = text
        self.code = ""        # coverage family, e.g. "N", "N:P", "R1:O48"
        self.placed = False   # a bubble (or chip) occupies the cell in the stage grid
        self.counted = False  # adds to the total the colour shares divide
        self.random = False   # coloured by the shares (joins the random list)
        self.colour = 0       # 1..4 for N cells
        self.cluster = None   # group digit of C cells
        self.marker = None    # marker number (O<n>) or "M1"
        self.kind = None      # "block", "bomb", "bee", "ring", "plug", "boss", "chip"
        self.error = None


def parse_cell(text):
    c = Cell(text)
    if text == "":
        c.error = "empty cell"
        return c
    parts = text.split(":")
    head, part = parts[0], (parts[1] if len(parts) > 1 else None)
    if len(parts) > 2:
        c.error = "more than one part"
        return c
    if text == "0":
        c.code = "0"
        return c
    if head in ("N1", "N2", "N3", "N4"):
        c.colour, c.counted, c.placed = int(head[1]), True, True
        if part is None:
            c.code = "N"
        elif part == "P":
            c.code, c.kind = "N:P%d" % c.colour, "plug"
        elif part.startswith("O") and part[1:].isdigit() and int(part[1:]) in INSECTS | OVERLAYS:
            c.code, c.marker = "N:O", int(part[1:])
        else:
            c.error = "part %r of a colour cell is not P or an insect, ice or smoke marker" % part
        return c
    if head.startswith("C"):
        if len(head) != 2 or not head[1].isdigit():
            c.error = "a cluster cell is C and one digit"
            return c
        c.cluster, c.counted, c.placed = int(head[1]), True, True
        if part is None:
            c.code = "C"
        elif part == "P5":
            c.code, c.kind = "C:P5", "plug"
        elif part.startswith("O") and part[1:].isdigit() and int(part[1:]) in INSECTS | OVERLAYS:
            c.code, c.marker = "C:O", int(part[1:])
        elif part == "M":
            c.code, c.kind, c.marker, c.cluster = "C:M", "bomb", "M1", None
        else:
            c.error = "part %r of a cluster cell is not P5, M or an insect, ice or smoke marker" % part
        return c
    if head == "R1":
        if part is None:
            c.code, c.counted, c.placed, c.random = "R1", True, True, True
        elif part.startswith("O") and part[1:].isdigit() and int(part[1:]) in MARKERS:
            n = int(part[1:])
            c.marker = n
            if n in BLOCKS:
                c.code, c.placed, c.kind = "R1:O%d" % n, True, "block"
            else:
                c.code = "R1:O%d" % n if n in OVERLAYS else "R1:O"
                c.counted, c.placed, c.random = True, True, True
        elif part == "M":
            c.code, c.placed, c.kind, c.marker = "R1:M", True, "bomb", "M1"
        elif part in ("Q1", "Q2", "Q3", "Q4"):
            c.code, c.placed, c.kind = "R1:" + part, True, "bee"
        elif part == "D1":
            c.code, c.placed, c.kind = "R1:D1", True, "ring"
        elif part == "P5":
            c.code, c.counted, c.placed, c.random, c.kind = "R1:P5", True, True, True, "plug"
        elif part == "F1":
            c.code, c.kind = "R1:F1", "boss"
        elif part in ("T1", "T2", "T3"):
            c.code, c.placed, c.kind = "R1:" + part, True, "chip"
        else:
            c.error = "part %r of a random cell is unknown" % part
        return c
    c.error = "unknown cell code %r" % text
    return c


def split_map(map_data):
    return [row.split(",") for row in map_data.split("/")]


def neighbours(x, y):
    """The six neighbour cells of (x, y) in the board's order (odd rows are offset right)."""
    if y % 2 == 1:
        return [(x - 1, y), (x + 1, y), (x + 1, y + 1), (x, y + 1), (x + 1, y - 1), (x, y - 1)]
    return [(x - 1, y), (x + 1, y), (x - 1, y + 1), (x, y + 1), (x - 1, y - 1), (x, y - 1)]


def row_width(y):
    return 12 if y % 2 == 0 else 11


def as_int(text):
    try:
        if text is None or text.strip() != text or text == "":
            return None
        return int(text, 10)
    except ValueError:
        return None


def check_record(level, rec, errors, coverage):
    """Appends the faults of one record to `errors` and its cell codes and markers to `coverage`."""
    def err(msg):
        errors.append("map_%d: %s" % (level, msg))

    if not isinstance(rec, dict):
        err("not a JSON object")
        return
    for k in TEXT_KEYS + ["pos_x", "pos_y"]:
        if not isinstance(rec.get(k), str):
            err("field %r is missing or not a string" % k)
    mode = rec.get("controller")
    if not isinstance(mode, int) or isinstance(mode, bool) or mode not in MODE_NAMES:
        err("controller must be the number 1 to 5")
        return
    if errors and errors[-1].startswith("map_%d:" % level):
        return
    coverage.setdefault("modes", set()).add(mode)
    if rec["gid"] != str(level):
        err("gid %r is not the level number" % rec["gid"])
    balls = as_int(rec["balls"])
    if balls is None or not 5 <= balls <= 200:
        err("balls %r is not a number from 5 to 200" % rec["balls"])
    stars = [as_int(rec["star_point_%d" % i]) for i in (1, 2, 3)]
    if None in stars or not (0 < stars[0] < stars[1] < stars[2]):
        err("star points %r must be rising positive integers" % stars)
    for i in (1, 2, 3):
        if as_int(rec["star_reward_%d" % i]) is None:
            err("star_reward_%d is not an integer" % i)
    cluster = as_int(rec["cluster_count"])

    # Colour shares: all four codes, whole percentages adding up to 100.
    shares = {}
    for part in rec["color_count"].split(","):
        code, _, value = part.partition(":")
        if code not in ("N1", "N2", "N3", "N4") or as_int(value) is None or not 0 <= as_int(value) <= 100:
            err("color_count part %r is not N1..N4:<percent>" % part)
            continue
        shares[int(code[1])] = as_int(value)
    if sorted(shares) != [1, 2, 3, 4]:
        err("color_count must give all four colours N1..N4 (a missing one keeps the last stage's share)")
    elif sum(shares.values()) != 100:
        err("color_count shares add up to %d, not 100" % sum(shares.values()))

    # The map.
    rows = split_map(rec["map_data"])
    cells = {}
    for y, row in enumerate(rows):
        if len(row) > row_width(y):
            err("row %d has %d cells, more than %d" % (y, len(row), row_width(y)))
        for x, text in enumerate(row):
            c = parse_cell(text)
            if c.error:
                err("cell (%d, %d) %r: %s" % (x, y, text, c.error))
                continue
            cells[(x, y)] = c
            coverage.setdefault("codes", set()).add(c.code)
            if isinstance(c.marker, int):
                coverage.setdefault("markers", set()).add(c.marker)
    counted = sum(1 for c in cells.values() if c.counted)
    randoms = sum(1 for c in cells.values() if c.random)
    if counted == 0:
        err("the map has no counted cells")
    if randoms == 0:
        err("the map has no random (R1) cell: the seed rounding of the colouring would never end")
    if shares and all(shares.get(k, 0) == 0 for k in (1, 2, 3, 4)):
        err("every colour share is 0")
    if cluster is None or cluster < 0:
        err("cluster_count %r is not a non-negative integer" % rec["cluster_count"])
    elif randoms > 0:
        # The builder takes cluster / 1.5 on the player's current level after six failures; 0 means 60.
        for value in (cluster, int(cluster / 1.5)):
            value = 60 if value == 0 else value
            if value < 4:
                err("cluster_count %d gives %d seeds, too few to seed any colour" % (cluster, value))
                break
    kinds = {}
    for pos, c in cells.items():
        if c.kind:
            kinds.setdefault(c.kind, []).append(pos)

    def placed(pos):
        return pos in cells and (cells[pos].placed)

    # Goal string per mode.
    pot = rec["pot_count"]
    if mode == COLLECT:
        fields = pot.split(",")
        values = [as_int(f) for f in fields]
        bees = len(kinds.get("bee", []))
        if None in values or len(values) != 2:
            err("a collect goal is '<bees on the board>,<goal>', got %r" % pot)
        elif not 1 <= values[1] <= bees:
            err("collect goal %d but %d bee bubbles on the board" % (values[1], bees))
        for (x, y) in kinds.get("bee", []):
            if y == 0:
                err("bee at (%d, 0) hangs from the ceiling and can never drop" % x)
    elif mode in (PLUG, ENDLESS):
        if mode == ENDLESS and len(rows) % 2:
            err("an endless layout needs an even number of rows (%d): the refill moves rows by the "
                "layout's height, and an odd one would shift the offset rows" % len(rows))
        goal = None
        for entry in pot.split(":"):
            head, comma, tail = entry.partition(",")
            if len(head) < 2:
                err("goal entry %r needs a second character" % entry)
            if comma:
                goal = as_int(tail)
                if goal is None:
                    err("goal entry %r: %r is not a number" % (entry, tail))
            if mode == ENDLESS and len(head) >= 2 and head[1] not in "12345":
                err("endless target %r is not a pot 1 to 5" % head)
        if goal is None or goal < 1:
            err("the goal string %r sets no goal" % pot)
        elif mode == PLUG and goal != len(kinds.get("plug", [])):
            err("plug goal %d but %d plug cells" % (goal, len(kinds.get("plug", []))))
    elif mode == BOSS:
        values = [as_int(f) for f in pot.split(",")]
        if len(values) != 2 or None in values:
            err("a boss goal string is '<attack mode>,<bubbles per attack>', got %r" % pot)
        else:
            attack, count = values
            if attack != 0 and attack not in MARKERS:
                err("boss attack mode %d names no marker" % attack)
            if attack == 7 and level < SPIDER_FROM_LEVEL:
                err("boss attack plants spiders before level %d" % SPIDER_FROM_LEVEL)
            if not 1 <= count <= 6:
                err("boss attack count %d is not 1 to 6" % count)
        if not kinds.get("boss"):
            err("a boss stage needs honeycombs (R1:F1)")
        for (x, y) in kinds.get("boss", []):
            below = [p for p in neighbours(x, y)[2:4]]
            if y == 0 or not any(placed(p) for p in below):
                err("honeycomb at (%d, %d) rests on nothing" % (x, y))
    elif mode == HONEYCHIP:
        fields = [as_int(f) for f in pot.split(",")]
        chips = kinds.get("chip", [])
        if len(fields) != 2 or None in fields or fields[1] != len(chips):
            err("a honey-chip goal string is '0,<chips>', got %r for %d chips" % (pot, len(chips)))
        if not chips:
            err("a honey-chip stage needs chips (R1:T1..T3)")
        if level in TUTORIAL_LEVELS:
            err("a honey-chip stage on a tutorial level delays that level's tutorial")
    ring_owner = set()
    for (x, y) in kinds.get("chip", []):
        for n in neighbours(x, y):
            nx, ny = n
            if not (0 <= ny < len(rows) and 0 <= nx < row_width(ny)) or not placed(n):
                err("honey chip at (%d, %d) lacks its ring cell (%d, %d)" % (x, y, nx, ny))
            elif cells[n].kind != "ring":
                err("ring cell (%d, %d) of the chip at (%d, %d) is not R1:D1" % (nx, ny, x, y))
            ring_owner.add(n)
    for pos in kinds.get("ring", []):
        if pos not in ring_owner:
            err("ring cell (%d, %d) belongs to no honey chip" % pos)
    if mode != HONEYCHIP and kinds.get("chip"):
        err("honey chips outside a honey-chip stage")
    if mode != COLLECT and kinds.get("bee"):
        err("bee bubbles outside a collect stage")
    if mode != BOSS and kinds.get("boss"):
        err("honeycombs outside a boss stage")
    if mode != PLUG and kinds.get("plug"):
        err("plugs outside a plug stage")

    # Level ties.
    markers = {c.marker for c in cells.values() if isinstance(c.marker, int)}
    if 7 in markers and level < SPIDER_FROM_LEVEL:
        err("spider markers (O7) before level %d" % SPIDER_FROM_LEVEL)
    if level == 8:
        insects = markers & (INSECTS - {1})
        if 1 not in markers or insects:
            err("level 8 teaches the swatter on a fly: its only insect markers must be O1")
    for lv, colour, name in ((5, 3, "red"), (8, 1, "green"), (26, 1, "green")):
        if level == lv and shares.get(colour, 0) == 0 and not any(c.colour == colour for c in cells.values()):
            err("level %d starts with %s bubbles in the cannon but the board has no %s" % (lv, name, name))


REQUIRED_CODES = (["0", "N", "C", "C:P5", "C:O", "C:M", "R1", "R1:O", "R1:O47", "R1:O49", "R1:M", "R1:D1",
                   "R1:P5", "R1:F1", "N:O"] + ["N:P%d" % k for k in (1, 2, 3, 4)] +
                  ["R1:O%d" % n for n in sorted(BLOCKS)] + ["R1:Q%d" % k for k in (1, 2, 3, 4)] +
                  ["R1:T%d" % k for k in (1, 2, 3)])


def check_folder(folder, require_coverage=True, out=sys.stdout):
    errors = []
    coverage = {}
    path = os.path.join(folder, "maxstage")
    try:
        count = int(open(path, encoding="utf-8").read().strip())
    except (OSError, ValueError) as e:
        print("maxstage: unreadable (%s)" % e, file=out)
        return 1
    for level in range(1, count + 1):
        p = os.path.join(folder, "map_%d" % level)
        try:
            rec = json.load(open(p, encoding="utf-8"))
        except (OSError, ValueError) as e:
            errors.append("map_%d: unreadable (%s)" % (level, e))
            continue
        check_record(level, rec, errors, coverage)
    extra = os.path.join(folder, "map_%d" % (count + 1))
    if os.path.exists(extra):
        errors.append("map_%d exists beyond maxstage %d" % (count + 1, count))
    if require_coverage:
        missing_modes = set(MODE_NAMES) - coverage.get("modes", set())
        if missing_modes:
            errors.append("the set lacks game modes %s" % sorted(missing_modes))
        missing_codes = [c for c in REQUIRED_CODES if c not in coverage.get("codes", set())]
        if missing_codes:
            errors.append("the set lacks cell codes %s" % missing_codes)
        missing_markers = sorted(MARKERS - coverage.get("markers", set()))
        if missing_markers:
            errors.append("the set lacks markers %s" % ["O%d" % m for m in missing_markers])
    for e in errors:
        print(e, file=out)
    print("%d stage records checked, %d problems" % (count, len(errors)), file=out)
    return 1 if errors else 0


def write_folder(folder):
    sys.path.insert(0, HERE)
    import stage_set  # noqa: E402  (the level designs)
    records = stage_set.build_records()
    os.makedirs(folder, exist_ok=True)
    for level, rec in enumerate(records, start=1):
        ordered = {k: rec[k] for k in KEY_ORDER}
        with open(os.path.join(folder, "map_%d" % level), "w", encoding="utf-8") as f:
            json.dump(ordered, f, indent=2)
            f.write("\n")
    with open(os.path.join(folder, "maxstage"), "w", encoding="utf-8") as f:
        f.write("%d\n" % len(records))
    stale = len(records) + 1
    while os.path.exists(os.path.join(folder, "map_%d" % stale)):
        os.remove(os.path.join(folder, "map_%d" % stale))
        stale += 1
    print("wrote %d stage records to %s" % (len(records), folder))


STARS_FILE = os.path.join(HERE, "stage_stars.json")


def _percentile(values, share):
    ordered = sorted(values)
    return ordered[int(share * (len(ordered) - 1))]


def _play_all(player, levels, seeds, jobs):
    """Runs the stage player over `levels`, `jobs` processes at a time; returns {level: [result, ...]}."""
    import concurrent.futures
    import subprocess
    import tempfile

    def one(level):
        with tempfile.TemporaryDirectory(prefix="stars-") as data:
            out = subprocess.run([player, "--levels", "%d-%d" % (level, level), "--seeds", str(seeds),
                                  "--data-dir", data], check=True, capture_output=True, text=True).stdout
        return level, [json.loads(line) for line in out.splitlines() if line.strip()]

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        return dict(pool.map(one, levels))


def set_stars(player, seeds, jobs, folder):
    levels = list(range(1, int(open(os.path.join(folder, "maxstage")).read()) + 1))
    try:
        stars = {int(k): v for k, v in json.load(open(STARS_FILE)).items()}
    except FileNotFoundError:
        stars = {}
    # The first star: from the score the end decision judges, which no threshold changes.
    first = {}
    for level, plays in _play_all(player, levels, seeds, jobs).items():
        judged = [p["decision_score"] for p in plays if p.get("cleared")]
        if judged:
            first[level] = max(100, _percentile(judged, 0.2) // 100 * 100)
    for level, s1 in first.items():
        old = stars.get(level, [0, 0, 0])
        stars[level] = [s1, max(old[1], s1 + 100), max(old[2], s1 + 200)]
    _save_stars(stars, folder)
    # The second and third: from the final scores, with the bonus shots the new first star allows.
    for level, plays in _play_all(player, sorted(first), seeds, jobs).items():
        final = [p["score"] for p in plays if p.get("cleared")]
        if not final:
            continue
        s1 = stars[level][0]
        s2 = max(s1 + 100, int(round(_percentile(final, 0.5) / 100.0)) * 100)
        s3 = max(s2 + 100, int(round(_percentile(final, 0.9) / 100.0)) * 100)
        stars[level] = [s1, s2, s3]
    _save_stars(stars, folder)
    for level in levels:
        print("level %d: %s" % (level, stars.get(level, "unchanged (no play cleared it)")))
    return check_folder(folder)


def _save_stars(stars, folder):
    with open(STARS_FILE, "w", encoding="utf-8") as f:
        f.write("{\n" + ",\n".join('  "%d": %s' % (k, json.dumps(stars[k])) for k in sorted(stars)) + "\n}\n")
    write_folder(folder)


def show(level, folder):
    rec = json.load(open(os.path.join(folder, "map_%d" % level), encoding="utf-8"))
    print("level %d, %s, balls %s, goal %s, colours %s" % (level, MODE_NAMES.get(rec["controller"]),
                                                           rec["balls"], rec["pot_count"], rec["color_count"]))
    for y, row in enumerate(split_map(rec["map_data"])):
        print(("   " if y % 2 else "") + " ".join("%-6s" % c for c in row))


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="cmd", required=True)
    w = sub.add_parser("write")
    w.add_argument("--out", default=DEFAULT_DIR)
    c = sub.add_parser("check")
    c.add_argument("dir", nargs="?", default=DEFAULT_DIR)
    c.add_argument("--no-coverage", action="store_true", help="check records only, not the set's coverage")
    s = sub.add_parser("show")
    s.add_argument("level", type=int)
    s.add_argument("dir", nargs="?", default=DEFAULT_DIR)
    st = sub.add_parser("stars")
    st.add_argument("--player", required=True, help="the stage_player program of a build")
    st.add_argument("--seeds", type=int, default=10)
    st.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = ap.parse_args(argv)
    if args.cmd == "stars":
        return set_stars(args.player, args.seeds, args.jobs, DEFAULT_DIR)
    if args.cmd == "write":
        write_folder(args.out)
        return check_folder(args.out)
    if args.cmd == "check":
        return check_folder(args.dir, require_coverage=not args.no_coverage)
    show(args.level, args.dir)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Writes every level's content from the one table content/levels.table: the start poses
"Pos/<set>/<level>", the layouts "Levels/<set>/<level>" and "Levels/Help/<n>", and the per-level
tables of the gameplay scene (LevelTime, LevelTask, HelpTask, StarValues, TotalStarsInLevel,
TotalRingsInLevel). The table's own comments say how it reads.

Usage: tools/levels.py            write the files
       tools/levels.py --check    write nothing; list the files that differ from the table and exit 1
"""
import json
import math
import os
import re
import shlex
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "content", "levels.table")
RESOURCES = os.path.join(ROOT, "content", "resources")
SCENE = os.path.join(ROOT, "content", "scenes", "GameplayEurope.json")
HEADER = "// Written by tools/levels.py from content/levels.table: edit the table and run the tool."

CONTROL_POINT = (2150, 47)   # m ahead of and above the start pose (POSMAKER)
TAKEOFF_AHEAD = 440          # m ahead of the start pose where the take-off banner stands by default
PIVOT_HEIGHT = 2.05          # m of the trainer's pivot above the runway when it stands on it
MAX_HEIGHT = 3800            # m: AddOns clamps higher props

# Table kind -> (AddOns list, templates of the built form).
KINDS = {
    "ring": ("ring", ["Props/Collectable", "Props/Tower"]),
    "timer": ("ring2", ["Props/Timer", "Props/Tower2"]),
    "balloon": ("check_point", ["Props/AirBallon"]),
    "dest": ("destination", ["Props/DestinationPoint"]),
    "takeoff": ("takeoff", ["Props/TakeOff"]),
    "help": ("help", ["Props/help"]),
    "checkpointhelp": ("checkpointhelp", ["Props/checkpointHelp"]),
    "arrow": ("arrow", ["Props/glowingarrowgreen"]),
    "mid": ("destination", ["Props/DestinationPoint"]),
}
ROUTE_KINDS = ("ring", "timer", "arrow", "balloon")   # the gates flown in the listed order
LIST_ORDER = ["ring", "check_point", "ring2", "destination", "takeoff", "help", "checkpointhelp", "arrow"]
LEVELS_PER_SET = 10
SETS = 5


class TableError(Exception):
    pass


def num(text, where):
    try:
        value = float(text)
    except ValueError:
        raise TableError(f"{where}: '{text}' is not a number")
    if not math.isfinite(value):
        raise TableError(f"{where}: '{text}' is not a finite number")
    return value


def fields(tokens, where, allowed):
    """key value pairs after a header line's first words."""
    out = {}
    if len(tokens) % 2:
        raise TableError(f"{where}: '{tokens[-1]}' has no value")
    for key, value in zip(tokens[::2], tokens[1::2]):
        if key not in allowed:
            raise TableError(f"{where}: unknown field '{key}' (fields: {', '.join(allowed)})")
        out[key] = value
    return out


def parse(text):
    places, numbers, levels = {}, {}, []
    current = None
    for n, raw in enumerate(text.splitlines(), 1):
        where = f"content/levels.table:{n}"
        try:
            tokens = shlex.split(raw, comments=True)
        except ValueError as e:
            raise TableError(f"{where}: {e}")
        if not tokens:
            continue
        word = tokens[0]
        if raw[0] in " \t":
            if current is None:
                raise TableError(f"{where}: a prop line before any level")
            current["props"].append(prop(tokens, where))
            continue
        current = None
        if word == "place":
            if len(tokens) != 6:
                raise TableError(f"{where}: a place is: place NAME X Y Z HEADING")
            places[tokens[1]] = ([num(t, where) for t in tokens[2:5]], num(tokens[5], where))
        elif word == "number":
            if len(tokens) < 2:
                raise TableError(f"{where}: a number line starts with the level number")
            k = int(num(tokens[1], where))
            if not 1 <= k <= LEVELS_PER_SET:
                raise TableError(f"{where}: level number {k} is not 1 … {LEVELS_PER_SET}")
            f = fields(tokens[2:], where, ["coins2", "coins3", "task", "help", "startime"])
            for key in ("coins2", "coins3", "task"):
                if key not in f:
                    raise TableError(f"{where}: number {k} needs '{key}'")
            numbers[k] = {"where": where, **f}
        elif word in ("level", "training"):
            if len(tokens) < 2:
                raise TableError(f"{where}: a {word} line names its level")
            f = fields(tokens[2:], where, ["from", "to", "time", "reward", "note"])
            for key in ("from", "time"):
                if key not in f:
                    raise TableError(f"{where}: {word} {tokens[1]} needs '{key}'")
            if word == "level":
                m = re.fullmatch(r"([1-9][0-9]*)/([1-9][0-9]*)", tokens[1])
                if not m or not 1 <= int(m.group(1)) <= SETS or not 1 <= int(m.group(2)) <= LEVELS_PER_SET:
                    raise TableError(f"{where}: '{tokens[1]}' is not SET/LEVEL (set 1 … {SETS}, level 1 … {LEVELS_PER_SET})")
                key = (int(m.group(1)), int(m.group(2)))
            else:
                key = ("Help", int(num(tokens[1], where)))
            if any(l["key"] == key for l in levels):
                raise TableError(f"{where}: {word} {tokens[1]} is in the table twice")
            current = {"key": key, "where": where, "props": [], **f}
            levels.append(current)
        else:
            raise TableError(f"{where}: '{word}' begins no known line (place, number, level, training)")
    return places, numbers, levels


def prop(tokens, where):
    kind = tokens[0]
    if kind not in KINDS:
        raise TableError(f"{where}: unknown prop '{kind}' (props: {', '.join(KINDS)})")
    rest = tokens[1:]
    extra = {}
    while rest and "=" in rest[-1]:
        key, value = rest.pop().split("=", 1)
        if key not in ("name", "flag"):
            raise TableError(f"{where}: unknown prop option '{key}' (options: name=, flag=)")
        extra[key] = value
    heading = None
    if rest and rest[-1].startswith("@"):
        heading = num(rest.pop()[1:], where)
    if len(rest) != 3:
        raise TableError(f"{where}: a prop is: {kind} X Y Z [@HEADING] (found {len(rest)} numbers)")
    at = [num(t, where) for t in rest]
    if at[1] > MAX_HEIGHT:
        raise TableError(f"{where}: {kind} at {at[1]:g} m is above the {MAX_HEIGHT} m the props are clamped to")
    return {"kind": kind, "at": at, "heading": heading, "where": where, **extra}


def ahead(at, heading, metres, up=0.0):
    h = math.radians(heading)
    return [at[0] + math.sin(h) * metres, at[1] + up, at[2] + math.cos(h) * metres]


def flat_heading(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))


def route_headings(level, start):
    """Heading of every route gate without one: along the bisector of the legs before and after it
    (the tangent of a smooth curve through the gates), the last one along its leg in."""
    pos, heading = start
    points = [ahead(pos, heading, *CONTROL_POINT)]
    gates = [p for p in level["props"] if p["kind"] in ROUTE_KINDS]
    points += [g["at"] for g in gates]
    for i, g in enumerate(gates, 1):
        if g["heading"] is not None or g["kind"] == "balloon":
            continue
        before = flat_heading(points[i - 1], points[i])
        if i + 1 < len(points):
            after = flat_heading(points[i], points[i + 1])
            turn = (after - before + 180) % 360 - 180
            g["heading"] = before + turn / 2
        else:
            g["heading"] = before
        g["heading"] = round((g["heading"] + 180) % 360 - 180, 1)


def number_text(value):
    value = round(value, 2)
    return str(int(value)) if value == int(value) else str(value)


def vec(values):
    return "[" + ", ".join(number_text(v) for v in values) + "]"


def vec_list(vectors):
    return "[" + ", ".join(vec(v) for v in vectors) + "]"


def wrap(key, items, indent):
    """ "key": [a, b, …] wrapped at 110 columns under its first item."""
    head = " " * indent + f'"{key}": ['
    lines, line = [], head
    for i, item in enumerate(items):
        piece = item + ("," if i + 1 < len(items) else "]")
        if len(line) + len(piece) + 1 > 110 and line != head:
            lines.append(line.rstrip())
            line = " " * len(head) + piece
        else:
            line += ("" if line == head else " ") + piece
    lines.append(line)
    return "\n".join(lines)


def note_lines(note):
    words, lines, line = note.split(), [], "//"
    for w in words:
        if len(line) + len(w) + 1 > 100:
            lines.append(line)
            line = "//"
        line += " " + w
    if line != "//":
        lines.append(line)
    return lines


def addons_lists(props):
    """The AddOns position and angle lists of `props`, one field (or a short pair) a line; mid
    stations are destinations whose indices go to mid_points."""
    lists, mids = {}, []
    for p in props:
        key_name = KINDS[p["kind"]][0]
        lists.setdefault(key_name, ([], []))
        if p["kind"] == "mid":
            mids.append(len(lists[key_name][0]))
        lists[key_name][0].append(p["at"])
        lists[key_name][1].append([0, p["heading"] or 0, 0])
    parts = []
    for key_name in LIST_ORDER:
        if key_name in lists:
            positions, angles = lists[key_name]
            both = f'{" " * 16}"{key_name}": {vec_list(positions)}, "{key_name}_angle": {vec_list(angles)}'
            if len(both) + 1 <= 110:
                parts.append(both)
                continue
            parts.append(wrap(key_name, [vec(v) for v in positions], 16))
            parts.append(wrap(key_name + "_angle", [vec(v) for v in angles], 16))
    if mids:
        parts.append(" " * 16 + '"mid_points": [' + ", ".join(str(m) for m in mids) + "]")
    return parts


def layout(level, places, rings):
    key = level["key"]
    name = f"Training{key[1]}" if key[0] == "Help" else f"Level{key[0]}_{key[1]}"
    start = places[level["from"]]
    props = list(level["props"])
    if not any(p["kind"] == "takeoff" for p in props):
        at = ahead(start[0], start[1], TAKEOFF_AHEAD)
        at[1] -= PIVOT_HEIGHT
        props.append({"kind": "takeoff", "at": at, "heading": start[1]})
    if "to" in level:
        at, heading = places[level["to"]]
        props.append({"kind": "dest", "at": at, "heading": heading})
    # Named or flagged help triggers and mid stations need their props built here (AddOns builds
    # neither); the lists then only describe them (for the autopilot and a later Generate).
    built = any(p["kind"] == "mid" or "flag" in p or "name" in p for p in props)
    data = {"type": "LevelFullData", "LeveL_Time": int(num(level["time"], level["where"])),
            "LevelReward": int(num(level.get("reward", "1000"), level["where"]))}
    head = [HEADER] + note_lines(level.get("note", ""))
    if built:
        data["Level_Rings"] = rings
        children = []
        for p in props:
            heading = p["heading"] or 0
            for i, template in enumerate(KINDS[p["kind"]][1]):
                if i == 1:
                    heading = 0  # a tower stands upright; Generate turns it to the ring's heading, here it faces north
                child = {"template": template}
                if i == 0 and "name" in p and p["kind"] != "mid":
                    child["name"] = p["name"]
                child["position"] = p["at"]
                if heading:
                    child["rotation"] = [0, heading, 0]
                if p["kind"] == "mid":
                    # The station's trigger carries its check, and its name is what the station's
                    # panel names ("Next Destination is …"); the prop's own name marks it a destination.
                    trigger = {"path": "Trigger"}
                    if "name" in p:
                        trigger["name"] = p["name"]
                    trigger.update({"type": "DestinationPointCheck", "fields": {"ISMidDestination": True}})
                    child["overrides"] = [trigger]
                if i == 0 and "flag" in p:
                    child["overrides"] = [{"type": "HelpObj", "fields": {p["flag"]: True}}]
                children.append(child)
        body = [f'  "object": {{"name": "{name}",',
                '             "components": [',
                "               " + json.dumps(data, separators=(", ", ": ")) + ",",
                '               {"type": "AddOns", "make": false,',
                ",\n".join(addons_lists(props)) + "}",
                "             ],",
                '             "children": [']
        body += [child_line(c) + ("," if i + 1 < len(children) else "") for i, c in enumerate(children)]
        body += ["             ]}"]
    else:
        body = [f'  "object": {{"name": "{name}",',
                '             "components": [',
                "               " + json.dumps(data, separators=(", ", ": ")) + ",",
                '               {"type": "AddOns", "make": true,',
                ",\n".join(addons_lists(props)) + "}",
                "             ]}"]
    return "{\n" + "\n".join("  " + h for h in head) + "\n" + "\n".join(body) + "\n}\n"


def child_line(c):
    """One built prop: its template, name and pose on a line, its overrides on the next."""
    text = " " * 15 + '{"template": "' + c["template"] + '"'
    if "name" in c:
        text += f', "name": "{c["name"]}"'
    text += f', "position": {vec(c["position"])}'
    if "rotation" in c:
        text += f', "rotation": {vec(c["rotation"])}'
    if "overrides" in c:
        text += ",\n" + " " * 16 + '"overrides": ' + json.dumps(c["overrides"], separators=(", ", ": "))
    return text + "}"


def pose(level, places):
    key = level["key"]
    at, heading = places[level["from"]]
    note = (f"Start pose of level {key[1]} of set {key[0]} ({level['from']}): the aeroplane's pivot on the "
            "threshold facing along the runway. POSMAKER puts the take-off control point 2,150 m ahead and "
            "47 m up on the first frame and takes away the orange pose marker.")
    lines = ["{", "  " + HEADER] + ["  " + l for l in note_lines(note)]
    lines += [f'  "object": {{"name": "Pos{key[0]}_{key[1]}", "position": {vec(at)}, "rotation": [0, {number_text(heading)}, 0],',
              '             "components": [',
              '               {"type": "POSMAKER"},',
              '               {"type": "MeshRenderer", "color": "#ff8c2a",',
              '                "shape": {"kind": "Cone", "axis": "Z", "radius": 1.5, "height": 4, "segments": 3}}',
              "             ]}", "}"]
    return "\n".join(lines) + "\n"


def scene_tables(numbers, levels, per_number):
    """The gameplay scene's per-level lines, index = level number − 1."""
    task, help_task, times, coins, stars, rings = [], [], [], [], [], []
    for k in range(1, LEVELS_PER_SET + 1):
        n = numbers.get(k)
        if n is None:
            raise TableError(f"content/levels.table: no 'number {k}' line (the scene's tables need levels 1 … {LEVELS_PER_SET})")
        counts = per_number.get(k, {"rings": 0, "stars": 0, "balloons": 0, "timers": 0, "time": 0})
        fill = lambda text: text.format(**counts)
        task.append(fill(n["task"]))
        help_task.append(fill(n.get("help", n["task"])))
        times.append(int(num(n["startime"], n["where"])) if "startime" in n else counts["time"])
        coins.append(f"[0, {int(num(n['coins2'], n['where']))}, {int(num(n['coins3'], n['where']))}]")
        stars.append(str(counts["stars"]))
        rings.append(str(counts["rings"]))
    indent = 8
    out = [wrap("LevelTime", [str(t) for t in times], indent) + ","]
    out.append(" " * indent + '"LevelTask": [' + (",\n" + " " * (indent + 14)).join(json.dumps(t) for t in task) + "],")
    out.append(" " * indent + '"HelpTask": [' + (",\n" + " " * (indent + 13)).join(json.dumps(t) for t in help_task) + "],")
    out.append(wrap("StarValues", coins, indent) + ",")
    out.append(wrap("TotalStarsInLevel", stars, indent) + ",")
    out.append(wrap("TotalRingsInLevel", rings, indent) + ",")
    return out


def build():
    with open(TABLE, encoding="utf-8") as f:
        places, numbers, levels = parse(f.read())
    files = {}
    per_number = {}
    for level in levels:
        for key in ("from", "to"):
            if key in level and level[key] not in places:
                raise TableError(f"{level['where']}: no place '{level[key]}' (places: {', '.join(places)})")
        route_headings(level, places[level["from"]])
        counts = {"rings": sum(p["kind"] == "ring" for p in level["props"]),
                  "stars": sum(p["kind"] == "arrow" for p in level["props"]),
                  "balloons": sum(p["kind"] == "balloon" for p in level["props"]),
                  "timers": sum(p["kind"] == "timer" for p in level["props"])}
        kind, k = level["key"]
        if kind == "Help":
            files[f"Levels/Help/{k}.json"] = layout(level, places, counts["rings"])
            continue
        if "to" not in level:
            raise TableError(f"{level['where']}: level {kind}/{k} names no destination ('to')")
        files[f"Levels/{kind}/{k}.json"] = layout(level, places, counts["rings"])
        files[f"Pos/{kind}/{k}.json"] = pose(level, places)
        time = int(num(level["time"], level["where"]))
        if k in per_number:
            first = per_number[k]
            for what in ("rings", "stars", "balloons", "timers"):
                if first[what] != counts[what]:
                    raise TableError(f"{level['where']}: level {kind}/{k} has {counts[what]} {what} but level "
                                     f"{first['set']}/{k} has {first[what]}; the scene's tables hold one count per "
                                     "level number, so every set's level must agree")
            first["time"] = max(first["time"], time)
        else:
            per_number[k] = {"set": kind, "time": time, **counts}
    with open(SCENE, encoding="utf-8") as f:
        scene = f.read()
    lines = scene.split("\n")
    first = next((i for i, l in enumerate(lines) if l.lstrip().startswith('"LevelTime"')), None)
    last = next((i for i, l in enumerate(lines) if l.lstrip().startswith('"TotalRingsInLevel"')), None)
    if first is None or last is None or last < first:
        raise TableError("content/scenes/GameplayEurope.json: the per-level tables must stand on their own lines, "
                         'from "LevelTime" to "TotalRingsInLevel"')
    end = last
    while not lines[end].rstrip().endswith("],"):
        end += 1
    lines[first:end + 1] = scene_tables(numbers, levels, per_number)
    files["../scenes/GameplayEurope.json"] = "\n".join(lines)
    return files


def shipped():
    """Level files present now (to find those the table no longer has)."""
    found = set()
    for folder in ("Levels", "Pos"):
        base = os.path.join(RESOURCES, folder)
        for sub in os.listdir(base) if os.path.isdir(base) else []:
            for name in os.listdir(os.path.join(base, sub)):
                if name.endswith(".json"):
                    found.add(f"{folder}/{sub}/{name}")
    return found


def main(argv):
    check = argv[1:] == ["--check"]
    if argv[1:] not in ([], ["--check"]):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        files = build()
    except (TableError, OSError) as e:
        print(f"levels.py: {e}", file=sys.stderr)
        return 1
    stale = []
    for rel, text in files.items():
        path = os.path.normpath(os.path.join(RESOURCES, rel))
        try:
            with open(path, encoding="utf-8") as f:
                same = f.read() == text
        except FileNotFoundError:
            same = False
        if same:
            continue
        stale.append(os.path.relpath(path, ROOT))
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    extra = sorted(shipped() - set(files))
    for rel in extra:
        stale.append(f"content/resources/{rel} (not in the table)")
        if not check:
            os.remove(os.path.join(RESOURCES, rel))
    if check:
        for s in stale:
            print(f"out of date with content/levels.table: {s}")
        return 1 if stale else 0
    for s in stale:
        print(f"wrote {s}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Rewrites content files (JSON with // comments) in the compact form of content/: short values
on one line, long objects wrapped by their fields, lists of objects one item a line. The comment
lines at the top of a file are kept; a file with comments anywhere else is left alone (say which),
since they would be lost. Usage: tools/format-content.py FILE… (or --check FILE… to list the
files that are not in the compact form)."""
import json
import sys

WIDTH = 110


def one_line(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def fmt(value, column, indent):
    """`value` written from `column` on a line indented by `indent`: an object wraps its fields
    under its first one; a list of objects puts one item a line, two columns in."""
    text = one_line(value)
    if column + len(text) <= WIDTH or not isinstance(value, (list, dict)) or not value:
        return text
    if isinstance(value, list):
        if all(not isinstance(v, (list, dict)) for v in value):
            return pack(["["] + [one_line(v) for v in value], column, "]")
        pad = " " * (indent + 2)
        items = [pad + fmt(v, indent + 2, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    cont = column + 1
    lines, current = [], "{"
    for key, v in value.items():
        head = one_line(key) + ": "
        piece = head + one_line(v)
        start = column if not lines else cont
        sep = "" if current in ("{", "") else ", "
        if start + len(current) + len(sep) + len(piece) <= WIDTH:
            current += sep + piece
            continue
        if current not in ("{", ""):
            lines.append(current + ",")
            current = ""
        start = column + len(current) if not lines else cont
        if start + len(piece) <= WIDTH:
            current += piece
        else:
            current += head + fmt(v, start + len(head), cont)
    lines.append(current + "}")
    return ("\n" + " " * cont).join(lines)


def pack(tokens, column, closing):
    """A list of scalars, as many a line as fit."""
    lines, current = [], tokens[0]
    for t in tokens[1:]:
        sep = "" if current.endswith("[") else ", "
        if column + len(current) + len(sep) + len(t) + 1 <= WIDTH or current == "[":
            current += sep + t
        else:
            lines.append(current + ",")
            current = " " + t
    lines.append(current + closing)
    return ("\n" + " " * column).join(lines)


def split_header(text):
    """The leading comment lines (before or just inside the first brace) and the JSON."""
    header, body, inside = [], [], False
    for line in text.splitlines():
        stripped = line.strip()
        if not body and (stripped.startswith("//") or not stripped):
            header.append(stripped)
            continue
        if not body and stripped == "{" and not inside:
            inside = True
            body.append(line)
            continue
        if inside and len(body) == 1 and stripped.startswith("//"):
            header.append(stripped)
            continue
        body.append(line)
    return [h for h in header if h], "\n".join(body)


def format_file(path):
    text = open(path, encoding="utf-8").read()
    header, body = split_header(text)
    if "//" in "".join(l.split('"')[0] for l in body.splitlines() if l.strip().startswith("//")):
        return None
    try:
        document = json.loads(body)
    except json.JSONDecodeError as e:
        print(f"{path}: not plain JSON below its header comments ({e}); left alone", file=sys.stderr)
        return None
    if not isinstance(document, dict):
        return "\n".join(header + [one_line(document)]) + "\n"
    lines = ["{"] + ["  " + h for h in header]
    items = list(document.items())
    for i, (key, v) in enumerate(items):
        head = one_line(key) + ": "
        comma = "," if i + 1 < len(items) else ""
        lines.append("  " + head + fmt(v, 2 + len(head), 2) + comma)
    lines.append("}")
    out = "\n".join(lines) + "\n"
    assert json.loads("\n".join(l for l in out.splitlines() if not l.strip().startswith("//"))) == document
    return out


def main(argv):
    check = argv[:1] == ["--check"]
    files = argv[1:] if check else argv
    stale = 0
    for path in files:
        out = format_file(path)
        if out is None:
            continue
        if open(path, encoding="utf-8").read() != out:
            stale += 1
            if check:
                print(f"{path}: not in the compact form (tools/format-content.py {path})")
            else:
                open(path, "w", encoding="utf-8").write(out)
    return 1 if check and stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

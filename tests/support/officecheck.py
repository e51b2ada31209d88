#!/usr/bin/env python3
"""Checks office documents with the standard library only, for the tests.

  officecheck.py ooxml FILE     the package rules a reader relies on: every part is
                                well-formed XML or a listed binary, has a content type,
                                and every internal relationship target exists
  officecheck.py pictures FILE  the pictures stored in the package, as JSON
  officecheck.py cells FILE     the sheets of a flat OpenDocument spreadsheet (.fods)
                                as JSON: each cell's text and look, by A1 name
  officecheck.py tables FILE    the tables of a flat OpenDocument text (.fodt) as JSON,
                                nested tables and pictures included

Problems go to stdout, one a line, with exit status 1.
"""
import json
import posixpath
import sys
import xml.etree.ElementTree as ET
import zipfile

CT_NS = "{http://schemas.openxmlformats.org/package/2006/content-types}"
REL_NS = "{http://schemas.openxmlformats.org/package/2006/relationships}"
NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "draw": "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0",
    "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
}
PICTURE_SIGNATURES = {b"\x89PNG\r\n\x1a\n": "png", b"\xff\xd8\xff": "jpeg", b"GIF8": "gif", b"BM": "bmp"}


def q(name):
    prefix, local = name.split(":")
    return "{%s}%s" % (NS[prefix], local)


def ooxml(path):
    problems = []
    with zipfile.ZipFile(path) as package:
        names = set(package.namelist())
        if "[Content_Types].xml" not in names:
            return ["no [Content_Types].xml"]
        types = ET.fromstring(package.read("[Content_Types].xml"))
        defaults = {d.get("Extension").lower(): d.get("ContentType") for d in types.iter(CT_NS + "Default")}
        overrides = {o.get("PartName"): o.get("ContentType") for o in types.iter(CT_NS + "Override")}
        for part in overrides:
            if part.lstrip("/") not in names:
                problems.append("content type listed for a missing part " + part)
        for name in sorted(names):
            if name.endswith("/") or name == "[Content_Types].xml":
                continue
            extension = name.rsplit(".", 1)[-1].lower() if "." in name.rsplit("/", 1)[-1] else ""
            if "/" + name not in overrides and extension not in defaults:
                problems.append("no content type for " + name)
            data = package.read(name)
            if name.endswith(".xml") or name.endswith(".rels"):
                try:
                    ET.fromstring(data)
                except ET.ParseError as error:
                    problems.append("%s is not well-formed: %s" % (name, error))
        if "_rels/.rels" not in names:
            problems.append("no package relationships _rels/.rels")
        elif not any(r.get("Type", "").endswith("/officeDocument")
                     for r in ET.fromstring(package.read("_rels/.rels")).iter(REL_NS + "Relationship")):
            problems.append("no officeDocument relationship in _rels/.rels")
        for rels in sorted(n for n in names if n.endswith(".rels")):
            folder, file = posixpath.split(rels)
            source_folder = posixpath.dirname(folder)  # the part's folder, above _rels
            ids = set()
            for rel in ET.fromstring(package.read(rels)).iter(REL_NS + "Relationship"):
                if rel.get("Id") in ids:
                    problems.append("%s: relationship id %s used twice" % (rels, rel.get("Id")))
                ids.add(rel.get("Id"))
                if rel.get("TargetMode") == "External":
                    continue
                target = rel.get("Target")
                resolved = target.lstrip("/") if target.startswith("/") else posixpath.normpath(
                    posixpath.join(source_folder, target))
                if resolved not in names:
                    problems.append("%s: target %s (%s) is missing" % (rels, target, resolved))
    return problems


def pictures(path):
    found = []
    with zipfile.ZipFile(path) as package:
        for info in package.infolist():
            head = package.read(info.filename)[:8]
            kind = next((k for sig, k in PICTURE_SIGNATURES.items() if head.startswith(sig)), None)
            if kind:
                found.append({"name": info.filename, "format": kind, "stored": info.compress_type == zipfile.ZIP_STORED})
    return found


def column_name(index):
    name = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        name = chr(ord("A") + rest) + name
    return name


def paragraph_text(element):
    """The text of text:p/text:h elements as the reader shows it: spaces, tabs, breaks."""
    parts = []

    def walk(node):
        if node.text:
            parts.append(node.text)
        for child in node:
            if child.tag == q("text:s"):
                parts.append(" " * int(child.get(q("text:c"), "1")))
            elif child.tag == q("text:tab"):
                parts.append("\t")
            elif child.tag == q("text:line-break"):
                parts.append("\n")
            elif child.tag in (q("table:table"), q("draw:frame")):
                pass
            else:
                walk(child)
            if child.tail:
                parts.append(child.tail)

    walk(element)
    return "".join(parts)


def cell_paragraphs(cell):
    return [paragraph_text(p) for p in cell if p.tag in (q("text:p"), q("text:h"))]


def styles_by_name(root):
    styles = {}
    for container in root.iter():
        if container.tag in (q("office:styles"), q("office:automatic-styles")):
            for style in container.findall(q("style:style")):
                styles[(style.get(q("style:family")), style.get(q("style:name")))] = style
    return styles


def cell_look(styles, name):
    """The properties a cell style gives, its parents' included (nearest wins)."""
    look = {}
    chain = []
    while name and ("table-cell", name) in styles and name not in chain:
        chain.append(name)
        name = styles[("table-cell", name)].get(q("style:parent-style-name"))
    for style_name in reversed(chain):
        style = styles[("table-cell", style_name)]
        for properties in style:
            for key, value in properties.attrib.items():
                look[key.split("}")[-1]] = value
    if "border" in look:
        for side in ("left", "right", "top", "bottom"):
            look["border-" + side] = look["border"]
        del look["border"]
    return look


def cells(path):
    root = ET.parse(path).getroot()
    styles = styles_by_name(root)
    sheets = []
    for table in root.iter(q("table:table")):
        column_styles = []
        for column in table.iter(q("table:table-column")):
            repeat = int(column.get(q("table:number-columns-repeated"), "1"))
            column_styles.extend([column.get(q("table:default-cell-style-name"))] * min(repeat, 64))
        grid = {}
        row_index = 0
        for row in table.iter(q("table:table-row")):
            rows = int(row.get(q("table:number-rows-repeated"), "1"))
            column_index = 0
            for cell in row:
                if cell.tag not in (q("table:table-cell"), q("table:covered-table-cell")):
                    continue
                repeat = int(cell.get(q("table:number-columns-repeated"), "1"))
                style = cell.get(q("table:style-name"))
                if column_index < 64:
                    for c in range(column_index, min(column_index + repeat, 64)):
                        style_name = style or (column_styles[c] if c < len(column_styles) else None)
                        entry = {"text": "\n".join(cell_paragraphs(cell))}
                        if cell.get(q("table:formula")):
                            entry["formula"] = cell.get(q("table:formula"))
                        entry.update(cell_look(styles, style_name))
                        if entry["text"] or len(entry) > 1:
                            for r in range(row_index, min(row_index + rows, row_index + 64)):
                                grid["%s%d" % (column_name(c), r + 1)] = entry
                column_index += repeat
            row_index += rows
        sheets.append({"name": table.get(q("table:name")), "cells": grid})
    return {"sheets": sheets}


def table_json(table):
    rows = []
    for row in table.iter(q("table:table-row")):
        if row_owner(row) is not table:
            continue
        cells_of_row = []
        for cell in row.findall(q("table:table-cell")):
            entry = {
                "paragraphs": cell_paragraphs(cell),
                "tables": [table_json(t) for t in cell.findall(q("table:table"))],
                "pictures": sum(1 for frame in cell.iter(q("draw:frame"))
                                if frame.find(q("draw:image")) is not None and frame_owner(frame) is cell),
            }
            cells_of_row.append(entry)
        rows.append(cells_of_row)
    return {"name": table.get(q("table:name")), "rows": rows}


PARENTS = {}


def row_owner(row):
    node = PARENTS.get(row)
    while node is not None and node.tag != q("table:table"):
        node = PARENTS.get(node)
    return node


def frame_owner(frame):
    node = PARENTS.get(frame)
    while node is not None and node.tag != q("table:table-cell"):
        node = PARENTS.get(node)
    return node


def tables(path):
    root = ET.parse(path).getroot()
    PARENTS.update({child: parent for parent in root.iter() for child in parent})
    body = root.find(q("office:body")).find(q("office:text"))
    paragraphs = [paragraph_text(p) for p in body if p.tag in (q("text:p"), q("text:h"))]
    return {
        "paragraphs": paragraphs,
        "tables": [table_json(t) for t in body.findall(q("table:table"))],
        "pictures": sum(1 for frame in body.iter(q("draw:frame")) if frame.find(q("draw:image")) is not None),
    }


def main(argv):
    if len(argv) != 3 or argv[1] not in ("ooxml", "pictures", "cells", "tables"):
        print(__doc__)
        return 2
    command, path = argv[1], argv[2]
    if command == "ooxml":
        problems = ooxml(path)
        for problem in problems:
            print(problem)
        return 1 if problems else 0
    result = {"pictures": pictures, "cells": cells, "tables": tables}[command](path)
    json.dump(result, sys.stdout, ensure_ascii=False, indent=1)
    print()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

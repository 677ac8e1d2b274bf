#!/usr/bin/python3
"""Audits DXF files written by the program and prints, as one JSON object,
what ezdxf and a plain scan of the text find in each.

    check_dxf.py FILE...

For every file (keyed by its path):
  acadver        the $ACADVER value as the file states it (ezdxf upgrades old
                 versions when it loads them, so it is taken from the text)
  loaded         ezdxf.readfile succeeded; "error" holds the reason otherwise
  audit_errors   the messages of doc.audit()'s errors
  audit_fixes    how many fixes the audit made
  handles        number of handles (groups 5 and 105) in the file
  duplicates     handles that occur more than once
  handseed_ok    every handle lies below $HANDSEED (true when the file has none)
  entities       the model-space entities in file order, each with its type,
                 layer, colour and the values of its geometry
  paperspace     the same for the entities of the active paper space
  blocks         block name -> number of entities, for the blocks that are not
                 model or paper space
  layers, styles the names of the LAYER and STYLE table records
  codepage       the $DWGCODEPAGE value (ezdxf's default when the file has none)
  layouts        the paper-space layouts in tab order, each with its name and
                 the types of its entities
  dimstyles      style name -> the dimension variables of DIMSTYLE_VARIABLES
  style_fonts    the font file of each STYLE record, in the order of styles
  dwgprops       the groups of the DWGPROPS record the root dictionary names
"""

import json
import sys

import ezdxf


def pairs(text):
    lines = text.splitlines()
    for i in range(0, len(lines) - 1, 2):
        yield lines[i].strip(), lines[i + 1]


def scan(path):
    with open(path, "rb") as f:
        raw = f.read()
    text = raw.decode("cp1252", errors="replace")
    acadver = None
    handseed = None
    seen = {}
    previous = None
    record = None
    for code, value in pairs(text):
        if code == "0":
            record = value.strip()
        if previous == ("9", "$ACADVER") and acadver is None:
            acadver = value.strip()
        if previous == ("9", "$HANDSEED"):
            if handseed is None:
                handseed = value.strip()
        elif (code == "5" and record != "DIMSTYLE") or (code == "105" and record == "DIMSTYLE"):
            h = value.strip()
            seen[h] = seen.get(h, 0) + 1
        previous = (code, value.strip())
    duplicates = sorted(h for h, n in seen.items() if n > 1)
    handseed_ok = True
    if handseed and seen:
        try:
            top = int(handseed, 16)
            handseed_ok = all(int(h, 16) < top for h in seen if h)
        except ValueError:
            handseed_ok = False
    return acadver, len(seen), duplicates, handseed_ok


def xyz(v):
    return [float(v[0]), float(v[1]), float(v[2]) if len(v) > 2 else 0.0]


def entity(e):
    t = e.dxftype()
    d = {"type": t, "layer": e.dxf.layer, "color": e.dxf.get("color", 256)}
    if t == "LINE":
        d["start"] = xyz(e.dxf.start)
        d["end"] = xyz(e.dxf.end)
    elif t in ("CIRCLE", "ARC"):
        d["center"] = xyz(e.dxf.center)
        d["radius"] = e.dxf.radius
        if t == "ARC":
            d["start_angle"] = e.dxf.start_angle
            d["end_angle"] = e.dxf.end_angle
    elif t == "LWPOLYLINE":
        d["points"] = [list(map(float, p)) for p in e.get_points("xyseb")]
        d["closed"] = bool(e.closed)
        d["const_width"] = e.dxf.get("const_width", 0.0)
    elif t == "POLYLINE":
        d["points"] = [
            xyz(v.dxf.location) + [v.dxf.get("start_width", 0.0), v.dxf.get("end_width", 0.0), v.dxf.get("bulge", 0.0)]
            for v in e.vertices
        ]
        d["closed"] = bool(e.is_closed)
        d["default_start_width"] = e.dxf.get("default_start_width", 0.0)
    elif t == "TEXT":
        d["insert"] = xyz(e.dxf.insert)
        d["height"] = e.dxf.height
        d["text"] = e.dxf.text
        d["rotation"] = e.dxf.get("rotation", 0.0)
        d["width"] = e.dxf.get("width", 1.0)
        d["style"] = e.dxf.get("style", "Standard")
    elif t == "MTEXT":
        d["insert"] = xyz(e.dxf.insert)
        d["height"] = e.dxf.char_height
        d["text"] = e.text
        d["width"] = e.dxf.get("width", 0.0)
        d["style"] = e.dxf.get("style", "Standard")
    elif t == "INSERT":
        d["insert"] = xyz(e.dxf.insert)
        d["name"] = e.dxf.name
        d["scale"] = [e.dxf.get("xscale", 1.0), e.dxf.get("yscale", 1.0)]
        d["attribs"] = [{"tag": a.dxf.tag, "text": a.dxf.text, "insert": xyz(a.dxf.insert)} for a in e.attribs]
    elif t == "HATCH":
        d["vertices"] = [[float(v[0]), float(v[1])] for p in e.paths if hasattr(p, "vertices") for v in p.vertices]
        d["pattern_scale"] = e.dxf.get("pattern_scale", 1.0)
    elif t == "LEADER":
        d["vertices"] = [xyz(v) for v in e.vertices]
    elif t == "IMAGE":
        definizione = e.doc.entitydb.get(e.dxf.get("image_def_handle", "0"))
        d["image_def"] = definizione.dxftype() if definizione is not None else None
    elif t == "DIMENSION":
        d["defpoint"] = xyz(e.dxf.defpoint)
        d["name"] = e.dxf.get("geometry", "")
    elif t == "ELLIPSE":
        d["center"] = xyz(e.dxf.center)
        d["major_axis"] = xyz(e.dxf.major_axis)
        d["ratio"] = e.dxf.ratio
        d["start_param"] = e.dxf.start_param
        d["end_param"] = e.dxf.end_param
    elif t == "SPLINE":
        d["degree"] = e.dxf.degree
        d["control_points"] = [xyz(p) for p in e.control_points]
        d["knots"] = [float(k) for k in e.knots]
        d["fit_points"] = [xyz(p) for p in e.fit_points]
        d["weights"] = [float(w) for w in e.weights]
        d["closed"] = bool(e.closed)
    return d


DIMSTYLE_VARIABLES = ("dimscale", "dimasz", "dimexo", "dimdli", "dimexe", "dimtxt", "dimcen", "dimaltf", "dimlfac",
                      "dimtfac", "dimgap", "dimtih", "dimtoh", "dimaltd", "dimdec", "dimtdec", "dimtolj", "dimatfit")


def check(path):
    acadver, nhandles, duplicates, handseed_ok = scan(path)
    out = {"acadver": acadver, "handles": nhandles, "duplicates": duplicates, "handseed_ok": handseed_ok}
    try:
        doc = ezdxf.readfile(path)
    except Exception as ex:  # the test reports what ezdxf refused
        out["loaded"] = False
        out["error"] = "%s: %s" % (type(ex).__name__, ex)
        return out
    out["loaded"] = True
    auditor = doc.audit()
    out["audit_errors"] = [str(err.message) for err in auditor.errors]
    out["audit_fixes"] = len(auditor.fixes)
    out["entities"] = [entity(e) for e in doc.modelspace()]
    out["paperspace"] = [entity(e) for e in doc.layouts.active_layout()]
    out["blocks"] = {b.name: len(b) for b in doc.blocks if not b.is_any_layout}
    out["block_entities"] = {b.name: [entity(e) for e in b] for b in doc.blocks if not b.is_any_layout}
    out["layers"] = [la.dxf.name for la in doc.layers]
    out["styles"] = [st.dxf.name for st in doc.styles]
    out["codepage"] = doc.header.get("$DWGCODEPAGE", "ANSI_1252")
    out["layouts"] = [{"name": name, "types": [e.dxftype() for e in doc.layouts.get(name)]}
                      for name in doc.layouts.names_in_taborder() if name != "Model"]
    out["dimstyles"] = {s.dxf.name: {v: s.dxf.get(v) for v in DIMSTYLE_VARIABLES} for s in doc.dimstyles}
    out["style_fonts"] = [st.dxf.get("font", "") for st in doc.styles]
    props = doc.rootdict.get("DWGPROPS") if doc.dxfversion > "AC1009" else None
    out["dwgprops"] = [[t.code, str(t.value)] for t in props.tags] if props is not None else []
    return out


def main(paths):
    json.dump({p: check(p) for p in paths}, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1:])

#!/usr/bin/python3
"""Writes the DXF test drawings and, beside each, what ezdxf reads back from it.

    make_dxf.py OUTDIR            the test set (every version, line-end variants, bad input)
    make_dxf.py --big FILE MB     one large R2000 drawing of about MB megabytes (benchmark)
    make_dxf.py --fitto FILE MB   an R2000 grid of flats of about MB megabytes, many small entities (benchmark)
    make_dxf.py --hatches FILE N  an R2000 drawing of N hatches, each beside a line (benchmark)
    make_dxf.py --hostile OUTDIR  small forms of the hostile block trees and the hostile numbers (fuzz corpus)

For each version V of VERSIONS the test set holds V.dxf and V.json. The JSON is
built from ezdxf.readfile of the written file, so it says what ezdxf finds there:
entity counts by DXF record type (an INSERT's ATTRIB records counted apart, as
records of their own), tables, blocks, objects, and per entity (by handle) the
values under the names of the drawing model's fields.
"""

import json
import math
import os
import random
import struct
import sys
import zlib

import ezdxf

VERSIONS = ["R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"]

# Accented text that the Windows-1252 code page can hold (the € is 0x80 there,
# a control character in Latin-1) and text that only UTF-8 files can hold.
TESTO_1252 = "Perché è già così: àèéìòù ÀÈÉÌÒÙ ç ñ ü ° ± € ½"
TESTO_UTF8 = "Žluťoučký kůň — Ωμέγα Привет 漢字"


def tiny_png(path, w=4, h=2):
    """A valid RGB PNG of w x h pixels."""
    raw = b"".join(b"\x00" + bytes([200, 30, 30]) * w for _ in range(h))

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw)))
        f.write(chunk(b"IEND", b""))


def build(version, codepage=None, text=None):
    doc = ezdxf.new(version, setup=True)
    if codepage:
        doc.encoding = codepage
        doc.header["$DWGCODEPAGE"] = "ANSI_" + codepage[2:]
    modern = version != "R12"
    utf8 = version >= "R2007"
    testo = text or (TESTO_1252 + (" " + TESTO_UTF8 if utf8 else ""))

    doc.layers.add("MURI", color=1)
    doc.layers.add("FINESTRE", color=5, linetype="DASHED")
    doc.layers.add("NORD", color=3)
    doc.layers.add("Testi", color=2)
    doc.layers.add("CONGELATO", color=4).freeze()
    doc.layers.add("SPENTO", color=6).off()

    blk = doc.blocks.new("PORTA", base_point=(0.5, 0.25, 0))
    blk.add_line((0, 0), (0.9, 0), dxfattribs={"layer": "MURI"})
    blk.add_arc((0, 0), 0.9, 0, 90)
    blk.add_attdef("NUMERO", (0.1, 0.5), dxfattribs={"height": 0.2, "prompt": "Numero porta"})
    blk.add_attdef("NOTA", (0.1, 0.8), dxfattribs={"height": 0.2})
    inner = doc.blocks.new("Finestra")
    inner.add_line((0, 0), (1.2, 0))
    inner.add_line((0, 0.1), (1.2, 0.1))
    inner.add_blockref("PORTA", (2, 0))

    msp = doc.modelspace()
    msp.add_line((0, 0), (1234.5678901234567, -0.000123456789012345), dxfattribs={"layer": "MURI"})
    msp.add_line((1e-7, 123456789.12345679), (-98765.4321, 3.141592653589793, 2.5),
                 dxfattribs={"layer": "MURI", "color": 256, "linetype": "DASHED"})
    msp.add_line((10, 0), (10, 25), dxfattribs={"layer": "NORD"})
    msp.add_line((11, 0), (11, 30), dxfattribs={"layer": "NORD"})
    msp.add_line((5, 5), (6, 6), dxfattribs={"layer": "CONGELATO", "color": 1})
    msp.add_line((5, 6), (6, 7), dxfattribs={"layer": "SPENTO", "thickness": 0.1})
    msp.add_circle((3.25, -4.5), 1.125, dxfattribs={"layer": "FINESTRE"})
    msp.add_arc((-2, 2), 0.75, 350, 10)
    msp.add_arc((7.5, 1.5), 2.0, 45.5, 300.25, dxfattribs={"color": 7})
    msp.add_point((0.3333333333333333, 0.6666666666666666, 1.0))
    msp.add_text(testo, dxfattribs={"insert": (1, 2), "height": 0.35, "rotation": 30,
                                     "layer": "Testi"})
    msp.add_text("  spazi attorno ", dxfattribs={"insert": (1, 3), "height": 0.25})
    msp.add_text("ENDSEC", dxfattribs={"insert": (1, 4), "height": 0.25})
    msp.add_text("EOF", dxfattribs={"insert": (1, 5), "height": 0.25})
    msp.add_polyline2d([(0, 0, 0.25, 0.5, 0.5), (4, 0, 0, 0, 0), (4, 3, 0.125, 0.125, -1.0), (0, 3)],
                       format="xyseb", close=True, dxfattribs={"layer": "MURI"})
    msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4.5, -1.25, 0.75)])
    msp.add_blockref("PORTA", (20, 10), dxfattribs={"rotation": 90, "xscale": 2, "yscale": 2}) \
        .add_auto_attribs({"NUMERO": "P1", "NOTA": "Città è più"})
    msp.add_blockref("Finestra", (30, 10))
    dim = msp.add_linear_dim(base=(3, 12), p1=(0, 10), p2=(3, 10))
    dim.render()
    dim2 = msp.add_aligned_dim(p1=(0, 0), p2=(4, 3), distance=1)
    dim2.render()

    if modern:
        msp.add_lwpolyline([(0, 10), (5, 10), (5, 15)], dxfattribs={"const_width": 0.5, "layer": "MURI"})
        msp.add_lwpolyline([(0, 20, 0.25, 0.5, 0.5), (6, 20, 0, 0, -0.41421356237309503),
                            (6, 26, 0.75, 0.25, 0), (0, 26, 0, 0, 1)],
                           format="xyseb", close=True)
        long_text = ("Relazione tecnica: " + testo + " \\P") * 12
        msp.add_mtext(long_text, dxfattribs={"insert": (40, 40), "char_height": 0.5, "width": 20,
                                             "layer": "Testi"})
        msp.add_mtext("Breve è", dxfattribs={"insert": (40, 30)})
        msp.add_ellipse((10, 10), major_axis=(3, 1), ratio=0.5, start_param=0.25, end_param=5.5)
        msp.add_open_spline([(0, 0), (1, 2), (3, 2.5), (4, 0), (6, -1.5)], degree=3)
        msp.add_spline(fit_points=[(10, 0), (11, 1), (13, 0.5), (15, 2)])
        hatch = msp.add_hatch(color=2)
        hatch.paths.add_polyline_path([(0, 0), (10, 0), (10, 10), (0, 10)], is_closed=True)
        hatch2 = msp.add_hatch()
        hatch2.set_pattern_fill("ANSI31", scale=0.5)
        hatch2.paths.add_polyline_path([(20, 0), (25, 0), (25, 5)], is_closed=True)
        image_def = doc.add_image_def(filename="pianta.png", size_in_pixel=(4, 2))
        msp.add_image(image_def, insert=(50, 50), size_in_units=(8, 4), rotation=0)
        missing_def = doc.add_image_def(filename="manca.png", size_in_pixel=(10, 10))
        msp.add_image(missing_def, insert=(60, 50), size_in_units=(5, 5))

    psp = doc.layout("Layout1")
    psp.add_line((0, 0), (100, 50))
    return doc


def splines():
    """An R2000 drawing of splines: open, rational (weights), through fit points, closed, and one in a block."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_open_spline([(0, 0), (1, 2), (3, 2.5), (4, 0), (6, -1.5)], degree=3)
    msp.add_rational_spline([(0, 5), (1.5, 7.25), (3, 6.5), (4.75, 5)], [1, 0.5, 2, 1], degree=2)
    msp.add_spline(fit_points=[(10, 0), (11, 1), (13, 0.5), (15, 2)])
    closed = msp.add_open_spline([(20, 0), (22, 2), (24, 0), (22, -2), (20, 0)], degree=2)
    closed.closed = True
    blk = doc.blocks.new("CURVA")
    blk.add_open_spline([(0, 0), (0.5, 1), (1, 0)], degree=2)
    msp.add_blockref("CURVA", (30, 0))
    return doc


def rounded(v):
    return [float(c) for c in v]


def fields_of(e):
    """The drawing model's field names with the values ezdxf reports."""
    t = e.dxftype()
    d = e.dxf
    f = {}

    def pt(idx, v):
        if v is None:
            return
        v = rounded(v)
        f["X%d" % idx], f["Y%d" % idx] = v[0], v[1]
        if len(v) > 2:
            f["Z%d" % idx] = v[2]

    if t == "LINE":
        pt(0, d.start), pt(1, d.end)
        if d.hasattr("thickness"):
            f["Thickness"] = d.thickness
    elif t == "POINT":
        pt(0, d.location)
    elif t == "CIRCLE":
        pt(0, d.center)
        f["g40"] = d.radius
    elif t == "ARC":
        pt(0, d.center)
        f["g40"], f["g50"], f["g51"] = d.radius, d.start_angle, d.end_angle
    elif t in ("TEXT", "ATTRIB", "ATTDEF"):
        pt(0, d.insert)
        f["g40"] = d.height
        f["g50"] = d.get("rotation", 0.0)
        f["Text"] = d.text
        if t != "TEXT":
            f["TagString"] = d.tag.upper()
        if t == "ATTDEF" and d.hasattr("prompt"):
            f["PromptString"] = d.prompt
    elif t == "MTEXT":
        pt(0, d.insert)
        f["g40"] = d.char_height
        f["MText"] = e.text
    elif t == "INSERT":
        pt(0, d.insert)
        f["BlockName"] = d.name.upper()
        # a scale the file does not give is the DXF default, 1, as ezdxf has it
        for name, field in (("xscale", "g41"), ("yscale", "g42"), ("zscale", "g43")):
            f[field] = d.get(name, 1.0)
        f["g50"] = d.get("rotation") if d.hasattr("rotation") else 0.0
    elif t == "ELLIPSE":
        pt(0, d.center), pt(1, d.major_axis)
        f["g40"], f["g41"], f["g42"] = d.ratio, d.start_param, d.end_param
    elif t == "SPLINE":
        f["g71"] = d.degree
        if e.control_point_count():
            pt(0, e.control_points[-1])
        if e.fit_point_count():
            pt(1, e.fit_points[-1])
    elif t == "LWPOLYLINE":
        f["g70"] = d.flags
        f["g43"] = d.get("const_width", 0.0)
        f["vertices"] = [[x, y, 0.0, s, w, b] for x, y, s, w, b in e.get_points("xyseb")]
    elif t == "POLYLINE":
        f["g70"] = d.flags
        f["vertices"] = [rounded(v.dxf.location) + [
            v.dxf.start_width if v.dxf.hasattr("start_width") else None,
            v.dxf.end_width if v.dxf.hasattr("end_width") else None,
            v.dxf.get("bulge", 0.0)] for v in e.vertices]
    elif t == "IMAGE":
        pt(0, d.insert)
        f["g340"] = d.image_def_handle
    elif t == "DIMENSION":
        pt(0, d.defpoint)
        f["BlockName"] = d.geometry.upper()
        f["g70"] = d.dimtype
    return f


def record_counts(entities):
    """Counts by DXF record type, an INSERT's attributes as records of their own."""
    counts = {}
    for e in entities:
        t = e.dxftype()
        counts[t] = counts.get(t, 0) + 1
        if t == "INSERT" and e.attribs:
            counts["ATTRIB"] = counts.get("ATTRIB", 0) + len(e.attribs)
    return counts


def entity_list(entities):
    out = []
    for e in entities:
        item = {"handle": e.dxf.handle, "type": e.dxftype(), "layer": e.dxf.layer.upper(),
                "fields": fields_of(e)}
        if e.dxf.hasattr("color"):
            item["color"] = e.dxf.color
        if e.dxf.get("paperspace", 0):
            item["space"] = 1
        out.append(item)
        if e.dxftype() == "INSERT":
            for a in e.attribs:
                out.append({"handle": a.dxf.handle, "type": "ATTRIB", "layer": a.dxf.layer.upper(),
                            "fields": fields_of(a)})
    return out


def expected(path):
    doc = ezdxf.readfile(path)
    hdr = doc.header
    # The ENTITIES section holds model space and the active paper-space layout.
    ents = list(doc.modelspace()) + list(doc.layouts.active_layout())
    blocks = []
    for b in doc.blocks:
        if b.name.upper() in ("*MODEL_SPACE",) or b.name.upper().startswith("*PAPER_SPACE"):
            continue  # their content is in ENTITIES; the file's block definitions are empty
        blocks.append({"name": b.name.upper(), "base": rounded(b.block.dxf.base_point),
                       "count": sum(record_counts(b).values())})
    objects = []
    if doc.dxfversion > "AC1009":
        for o in doc.objects:
            if o.dxftype() == "IMAGEDEF":
                objects.append({"type": "IMAGEDEF", "handle": o.dxf.handle, "g1": o.dxf.filename})
    return {
        "acadver": hdr.get("$ACADVER"),
        "codepage": hdr.get("$DWGCODEPAGE", "ANSI_1252"),
        "insbase": rounded(hdr.get("$INSBASE", (0, 0, 0))),
        "extmin": rounded(hdr.get("$EXTMIN", (0, 0, 0))),
        "extmax": rounded(hdr.get("$EXTMAX", (0, 0, 0))),
        "counts": record_counts(ents),
        "layers": [{"name": la.dxf.name.upper(), "color": la.dxf.color, "frozen": la.is_frozen(),
                    "linetype": la.dxf.linetype.upper()} for la in doc.layers],
        "linetypes": [lt.dxf.name.upper() for lt in doc.linetypes],
        "styles": [st.dxf.name for st in doc.styles if st.dxf.name],
        "blocks": blocks,
        "objects": objects,
        "entities": entity_list(ents),
    }


def save(doc, path):
    doc.saveas(path)
    with open(path[:-4] + ".json", "w", encoding="utf-8") as f:
        json.dump(expected(path), f, ensure_ascii=False, indent=1)


def line_end_variants(src, outdir):
    data = open(src, "rb").read().replace(b"\r\n", b"\n")
    for name, eol in (("lf", b"\n"), ("crlf", b"\r\n"), ("cr", b"\r")):
        with open(os.path.join(outdir, "R2000_%s.dxf" % name), "wb") as f:
            f.write(data.replace(b"\n", eol))


def bad_inputs(src, outdir):
    data = open(src, "rb").read()
    bad = os.path.join(outdir, "bad")
    os.makedirs(bad, exist_ok=True)

    def put(name, content):
        with open(os.path.join(bad, name), "wb") as f:
            f.write(content)

    put("empty.dxf", b"")
    rnd = random.Random(9)
    put("garbage.dxf", bytes(rnd.randrange(256) for _ in range(20000)))
    put("binary.dxf", b"AutoCAD Binary DXF\r\n\x1a\x00" + bytes(rnd.randrange(256) for _ in range(5000)))
    put("text_lines.dxf", "\n".join("riga %d di testo qualsiasi" % i for i in range(500)).encode())
    for marker in (b"TABLES", b"LAYER", b"BLOCKS", b"ENTITIES", b"POLYLINE", b"VERTEX", b"OBJECTS"):
        i = data.find(b"\n" + marker + b"\n")
        if i > 0:
            put("cut_after_%s.dxf" % marker.decode().lower(), data[:i + len(marker) + 40])
    for pct in (10, 33, 50, 66, 90, 99):
        put("cut_%02d.dxf" % pct, data[:len(data) * pct // 100])
    # A line feed inside every number: the values no longer parse.
    put("no_newlines.dxf", data.replace(b"\n", b" "))


def hostile_block(name, body):
    return ("  0\nBLOCK\n  8\n0\n  2\n%s\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n%s  0\nENDBLK\n  8\n0\n"
            % (name, body))


def hostile_insert(name, x=0.0):
    return "  0\nINSERT\n  8\n0\n  2\n%s\n 10\n%r\n 20\n0.0\n" % (name, x)


HOSTILE_LINE = "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 11\n1.0\n 21\n1.0\n"


def hostile_file(path, blocks, entities):
    """An R12 drawing of the given BLOCKS and ENTITIES text, written by hand."""
    with open(path, "w", encoding="ascii", newline="\r\n") as f:
        f.write("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n")
        f.write("  0\nSECTION\n  2\nBLOCKS\n")
        for b in blocks:
            f.write(b)
        f.write("  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n%s  0\nENDSEC\n  0\nEOF\n" % entities)


def hostile(outdir, chain, fanouts, flat, many=(1000, 6), arrays=1000):
    """Block trees that a plan opened from anywhere may hold:
    chain_N.dxf      block D0 inserts D1 one unit to the right, ..., D(N-1) inserts DN, which holds one LINE;
                     the drawing inserts D0
    fanout_LxK.dxf   L levels of blocks, each inserting the next K times (at x = 0 .. K-1); the last holds a LINE
    flat_N.dxf       N blocks of one LINE each, never inserted, and one LINE in the drawing
    many_NxL.dxf     the drawing inserts N times a fan-out of L levels of 10
    arrays_N.dxf     an N x N array of a block that holds an N x N array of an empty block"""
    os.makedirs(outdir, exist_ok=True)
    blocks = [hostile_block("D%d" % i, hostile_insert("D%d" % (i + 1), 1.0)) for i in range(chain)]
    blocks.append(hostile_block("D%d" % chain, HOSTILE_LINE))
    hostile_file(os.path.join(outdir, "chain_%d.dxf" % chain), blocks, hostile_insert("D0"))
    for levels, k in fanouts:
        blocks = [hostile_block("F%d" % i, "".join(hostile_insert("F%d" % (i + 1), float(j)) for j in range(k)))
                  for i in range(levels)]
        blocks.append(hostile_block("F%d" % levels, HOSTILE_LINE))
        hostile_file(os.path.join(outdir, "fanout_%dx%d.dxf" % (levels, k)), blocks, hostile_insert("F0"))
    blocks = [hostile_block("B%d" % i, HOSTILE_LINE) for i in range(flat)]
    hostile_file(os.path.join(outdir, "flat_%d.dxf" % flat), blocks, HOSTILE_LINE)
    copies, levels = many
    blocks = [hostile_block("F%d" % i, "".join(hostile_insert("F%d" % (i + 1), float(j)) for j in range(10)))
              for i in range(levels)]
    blocks.append(hostile_block("F%d" % levels, HOSTILE_LINE))
    hostile_file(os.path.join(outdir, "many_%dx%d.dxf" % (copies, levels)), blocks,
                 "".join(hostile_insert("F0", float(i)) for i in range(copies)))
    array = " 70\n%d\n 71\n%d\n 44\n1.0\n 45\n1.0\n" % (arrays, arrays)
    blocks = [hostile_block("VUOTO", ""), hostile_block("MOLTI", hostile_insert("VUOTO") + array)]
    hostile_file(os.path.join(outdir, "arrays_%d.dxf" % arrays), blocks, hostile_insert("MOLTI") + array + HOSTILE_LINE)


def skeleton_text(path, layers):
    """An R2000 drawing of the layers and a door block, with no entities, as
    text cut where the entities go: the head ends inside the ENTITIES section
    (which is empty), before its ENDSEC; the tail is the OBJECTS section on."""
    doc = ezdxf.new("R2000")
    for name, color in layers:
        doc.layers.add(name, color=color)
    blk = doc.blocks.new("PORTA")
    blk.add_line((0, 0), (0.9, 0))
    blk.add_arc((0, 0), 0.9, 0, 90)
    doc.header["$HANDSEED"] = "7FFFFFFF"
    skeleton = os.path.join(os.path.dirname(os.path.abspath(path)), "~skeleton.dxf")
    doc.saveas(skeleton)
    text = open(skeleton, "r", encoding="cp1252").read()
    os.remove(skeleton)
    return text.split("  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS", 1)


def big(path, megabytes):
    """An R2000 drawing of lines, polylines, circles and texts, written straight to text."""
    head, tail = skeleton_text(path, (("MURI", 1),))
    target = megabytes * 1024 * 1024
    rnd = random.Random(1)
    handle = 0x100000
    with open(path, "w", encoding="cp1252", newline="\r\n") as f:
        f.write(head)
        written = len(head)
        while written < target:
            chunk = []
            for _ in range(2000):
                handle += 1
                x, y = rnd.uniform(-5000, 5000), rnd.uniform(-5000, 5000)
                k = handle % 10
                if k < 6:
                    chunk.append("  0\nLINE\n  5\n%X\n100\nAcDbEntity\n  8\nMURI\n100\nAcDbLine\n"
                                 " 10\n%.12g\n 20\n%.12g\n 30\n0.0\n 11\n%.12g\n 21\n%.12g\n 31\n0.0\n"
                                 % (handle, x, y, x + rnd.uniform(-5, 5), y + rnd.uniform(-5, 5)))
                elif k < 8:
                    n = 6
                    pts = "".join(" 10\n%.12g\n 20\n%.12g\n" % (x + i, y + (i % 2)) for i in range(n))
                    chunk.append("  0\nLWPOLYLINE\n  5\n%X\n100\nAcDbEntity\n  8\n0\n100\nAcDbPolyline\n"
                                 " 90\n%d\n 70\n1\n%s" % (handle, n, pts))
                elif k < 9:
                    chunk.append("  0\nCIRCLE\n  5\n%X\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle\n"
                                 " 10\n%.12g\n 20\n%.12g\n 30\n0.0\n 40\n%.6g\n" % (handle, x, y, rnd.uniform(0.1, 3)))
                else:
                    chunk.append("  0\nTEXT\n  5\n%X\n100\nAcDbEntity\n  8\nMURI\n100\nAcDbText\n"
                                 " 10\n%.12g\n 20\n%.12g\n 30\n0.0\n 40\n0.25\n  1\nStanza %d è pronta\n"
                                 "100\nAcDbText\n" % (handle, x, y, handle))
            s = "".join(chunk)
            f.write(s)
            written += len(s) + s.count("\n")
        f.write("  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS" + tail)


def fitto(path, megabytes):
    """A grid of flats, each of 8 wall lines, 3 window lines, a light polyline
    of 3 vertices, an arc, a circle, a TEXT and a door INSERT, coordinates with
    two decimals: many small entities a megabyte (16 a flat)."""
    head, tail = skeleton_text(path, (("MURI", 1), ("FINESTRE", 4), ("ARREDI", 3), ("TESTI", 7)))
    target = megabytes * 1024 * 1024
    handle = 0x100000

    def ent(kind, layer, subclass, body):
        nonlocal handle
        handle += 1
        return "  0\n%s\n  5\n%X\n100\nAcDbEntity\n  8\n%s\n100\n%s\n%s" % (kind, handle, layer, subclass, body)

    def linea(layer, x1, y1, x2, y2):
        return ent("LINE", layer, "AcDbLine",
                   " 10\n%.2f\n 20\n%.2f\n 11\n%.2f\n 21\n%.2f\n" % (x1, y1, x2, y2))

    with open(path, "w", encoding="cp1252", newline="\r\n") as f:
        f.write(head)
        written = len(head)
        n = 0
        while written < target:
            chunk = []
            for _ in range(200):
                x, y = (n % 200) * 12.5, (n // 200) * 10.25
                n += 1
                for (a, b), (c, d) in (((0, 0), (12, 0)), ((12, 0), (12, 9.8)), ((12, 9.8), (0, 9.8)),
                                       ((0, 9.8), (0, 0)), ((0, 0.3), (12, 0.3)), ((11.7, 0), (11.7, 9.8)),
                                       ((6, 0), (6, 9.8)), ((0, 5), (6, 5))):
                    chunk.append(linea("MURI", x + a, y + b, x + c, y + d))
                for a in (1.5, 4.5, 8.25):
                    chunk.append(linea("FINESTRE", x + a, y + 9.8, x + a + 1.2, y + 9.8))
                chunk.append(ent("LWPOLYLINE", "ARREDI", "AcDbPolyline",
                                 " 90\n3\n 70\n0\n 10\n%.2f\n 20\n%.2f\n 10\n%.2f\n 20\n%.2f\n 10\n%.2f\n 20\n%.2f\n"
                                 % (x + 7, y + 1, x + 9.4, y + 1, x + 9.4, y + 2.6)))
                chunk.append(ent("ARC", "ARREDI", "AcDbCircle",
                                 " 10\n%.2f\n 20\n%.2f\n 30\n0.0\n 40\n0.9\n100\nAcDbArc\n 50\n0.0\n 51\n90.0\n"
                                 % (x + 3, y + 5)))
                chunk.append(ent("CIRCLE", "ARREDI", "AcDbCircle",
                                 " 10\n%.2f\n 20\n%.2f\n 30\n0.0\n 40\n0.45\n" % (x + 9, y + 7)))
                chunk.append(ent("TEXT", "TESTI", "AcDbText",
                                 " 10\n%.2f\n 20\n%.2f\n 30\n0.0\n 40\n0.25\n  1\nAlloggio %d\n100\nAcDbText\n"
                                 % (x + 2, y + 2, n)))
                chunk.append(ent("INSERT", "MURI", "AcDbBlockReference",
                                 "  2\nPORTA\n 10\n%.2f\n 20\n%.2f\n 30\n0.0\n" % (x + 6, y + 2)))
            s = "".join(chunk)
            f.write(s)
            written += len(s) + s.count("\n")
        f.write("  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS" + tail)


def hatches(path, n):
    """N solid hatches of 24-sided polygon boundaries, each beside a line."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    rnd = random.Random(1)
    for _ in range(n):
        x, y = rnd.uniform(0, 1000), rnd.uniform(0, 1000)
        h = msp.add_hatch(color=2)
        h.paths.add_polyline_path([(x + 3 * math.cos(a * math.pi / 12), y + 3 * math.sin(a * math.pi / 12))
                                   for a in range(24)], is_closed=True)
        msp.add_line((x, y), (x + 1, y + 1))
    doc.saveas(path)


def group_text(pairs):
    return "".join("%3d\n%s\n" % (code, value) for code, value in pairs)


def entity(kind, *pairs):
    return group_text([(0, kind), (8, "0")] + list(pairs))


# Entities whose numbers no plan should hold: beyond the range of a double
# (1e999), beyond a single (1e308 where the field is single), huge widths,
# heights, radii, angles and counts. Each case is drawn beside a plain LINE.
HOSTILE_NUMBERS = {
    "line_far": [entity("LINE", (10, 0), (20, 0), (11, "1e308"), (21, 10))],
    "line_beyond": [entity("LINE", (10, 0), (20, 0), (11, "1e999"), (21, "-1e999"))],
    "attrib": [entity("ATTRIB", (10, 1), (20, 1), (40, "1e999"), (1, "valore"), (2, "TAG"), (70, 0)),
               entity("ATTRIB", (10, 2), (20, 2), (40, 1), (41, "1e308"), (1, "valore"), (2, "TAG"), (70, 0)),
               entity("ATTRIB", (10, 3), (20, 3), (40, "inf"), (41, "inf"), (1, "valore"), (2, "TAG"))],
    "text": [entity("TEXT", (10, 1), (20, 1), (40, 1), (1, "adattato"), (72, 5), (11, "1e308"), (21, 1)),
             entity("TEXT", (10, 5), (20, 5), (40, "1e30"), (1, "alto")),
             entity("TEXT", (10, 5), (20, 5), (40, "1e6"), (41, "1e-300"), (50, "1e300"), (1, "%%c alto")),
             entity("TEXT", (10, 1), (20, 1), (40, 1), (41, "1e308"), (1, "medio"), (72, 4), (11, 5), (21, 1))],
    "mtext": [entity("MTEXT", (10, 0), (20, 10), (40, 1), (41, "1e-300"), (1, " ".join(["parola"] * 3000))),
              entity("MTEXT", (10, 0), (20, 10), (40, 0.5), (41, "1e308"), (1, " ".join(["riga"] * 3000))),
              entity("MTEXT", (10, 0), (20, 0), (40, "1e300"), (41, "1e308"), (1, "enorme"))],
    "curves": [entity("CIRCLE", (10, 5), (20, 5), (40, "1e308")),
               entity("CIRCLE", (10, "1e308"), (20, "-1e308"), (40, 1)),
               entity("ARC", (10, 5), (20, 5), (40, 4), (50, "-1e20"), (51, 0)),
               entity("ARC", (10, 5), (20, 5), (40, "1e200"), (50, "1e300"), (51, "-1e300")),
               entity("ELLIPSE", (10, 5), (20, 5), (11, "1e308"), (21, "1e308"), (40, "1e308"), (41, 0),
                      (42, "1e308")),
               entity("ELLIPSE", (10, 5), (20, 5), (11, 3), (21, 0), (40, 0.5), (41, "-1e300"), (42, "1e300"))],
    "polylines": [entity("LWPOLYLINE", (90, 3), (70, 1), (43, "1e308"), (10, 0), (20, 0), (42, "1e308"),
                         (10, "1e308"), (20, 0), (42, "-1e-300"), (10, 1), (20, 1)),
                  entity("LWPOLYLINE", (90, 2), (70, 0), (10, 0), (20, 0), (40, "1e999"), (41, "1e300"),
                         (42, "1e300"), (10, 9), (20, 9)),
                  entity("POLYLINE", (66, 1), (70, 0), (40, "1e300"), (41, "1e300")) +
                  group_text([(0, "VERTEX"), (8, "0"), (10, 0), (20, 0), (40, "1e300"), (41, "1e300"), (42, 1),
                              (0, "VERTEX"), (8, "0"), (10, 5), (20, 5), (42, "-1e300"),
                              (0, "VERTEX"), (8, "0"), (10, "1e300"), (20, "1e300"), (0, "SEQEND"), (8, "0")])],
    "inserts": [entity("INSERT", (2, "PEZZO"), (10, 1), (20, 1), (41, "1e308"), (42, "1e-308"), (50, "1e300")),
                entity("INSERT", (2, "PEZZO"), (10, 1), (20, 1), (70, 100), (71, 100), (44, "1e308"),
                       (45, "1e-308"))],
    "faces": [entity("SOLID", (10, "-1e308"), (20, "-1e308"), (11, "1e308"), (21, "-1e308"), (12, "-1e308"),
                     (22, "1e308"), (13, "1e308"), (23, "1e308")),
              entity("3DFACE", (10, 0), (20, 0), (11, "1e999"), (21, 0), (12, "1e999"), (22, "1e999"), (13, 0),
                     (23, "1e999"), (70, 0)),
              entity("RAY", (10, "1e308"), (20, 5), (11, 1), (21, "1e-300")),
              entity("XLINE", (10, 5), (20, "1e308"), (11, "1e-300"), (21, 1)),
              entity("POINT", (10, "1e308"), (20, "1e308"), (48, "1e300"), (210, "1e300"))],
    "spline": [entity("SPLINE", (70, 8), (71, 3), (72, 8), (73, 4),
                      *[(40, k) for k in (0, 0, 0, 0, 1, 1, 1, 1)],
                      (10, 0), (20, 0), (10, "1e308"), (20, 5), (10, 5), (20, "-1e308"), (10, 10), (20, 10))],
}

# The view, grid and limits of the header: a window on the plain LINE, the
# grid of the active viewport on, limits and scales past the range of a
# single.
HOSTILE_NUMBERS_HEADER = group_text([
    (0, "SECTION"), (2, "HEADER"), (9, "$ACADVER"), (1, "AC1009"),
    (9, "$EXTMIN"), (10, 0), (20, 0), (30, 0), (9, "$EXTMAX"), (10, 10), (20, 10), (30, 0),
    (9, "$LIMMIN"), (10, "-1e300"), (20, "-1e300"), (9, "$LIMMAX"), (10, "1e300"), (20, "1e300"),
    (9, "$LTSCALE"), (40, "1e300"), (9, "$TEXTSIZE"), (40, "1e999"), (0, "ENDSEC"),
    (0, "SECTION"), (2, "TABLES"), (0, "TABLE"), (2, "VPORT"), (70, 1),
    (0, "VPORT"), (2, "*ACTIVE"), (70, 0), (10, 0), (20, 0), (11, 1), (21, 1), (12, 5), (22, 5),
    (13, 0), (23, 0), (14, 1), (24, 1), (15, 0.5), (25, 0.5), (40, 10), (41, 1), (76, 1),
    (0, "ENDTAB"),
    (0, "TABLE"), (2, "LAYER"), (70, 1), (0, "LAYER"), (2, "0"), (70, 0), (62, 7), (6, "CONTINUOUS"), (0, "ENDTAB"),
    (0, "ENDSEC"),
    (0, "SECTION"), (2, "BLOCKS"), (0, "BLOCK"), (8, "0"), (2, "PEZZO"), (70, 0), (10, 0), (20, 0), (30, 0),
    (0, "LINE"), (8, "0"), (10, 0), (20, 0), (11, 1), (21, 1), (0, "ENDBLK"), (8, "0"), (0, "ENDSEC")])


def hostile_numbers(outdir):
    """numbers_CASE.dxf: the entities of one case of HOSTILE_NUMBERS beside a LINE (0,0)-(10,10), under the
    header above; numbers_all.dxf: every case in one drawing."""
    os.makedirs(outdir, exist_ok=True)
    plain = entity("LINE", (10, 0), (20, 0), (11, 10), (21, 10))

    def write(name, entities):
        with open(os.path.join(outdir, name), "w", encoding="ascii", newline="\r\n") as f:
            f.write(HOSTILE_NUMBERS_HEADER + group_text([(0, "SECTION"), (2, "ENTITIES")]) + plain +
                    "".join(entities) + group_text([(0, "ENDSEC"), (0, "EOF")]))

    for case, entities in HOSTILE_NUMBERS.items():
        write("numbers_%s.dxf" % case, entities)
    write("numbers_all.dxf", [e for entities in HOSTILE_NUMBERS.values() for e in entities])


def main(argv):
    if len(argv) == 4 and argv[1] == "--big":
        big(argv[2], int(argv[3]))
        return 0
    if len(argv) == 4 and argv[1] == "--fitto":
        fitto(argv[2], int(argv[3]))
        return 0
    if len(argv) == 4 and argv[1] == "--hatches":
        hatches(argv[2], int(argv[3]))
        return 0
    if len(argv) == 3 and argv[1] == "--hostile":
        hostile(argv[2], 300, [(4, 10)], 400, (20, 3), 30)
        hostile_numbers(argv[2])
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    outdir = argv[1]
    os.makedirs(outdir, exist_ok=True)
    tiny_png(os.path.join(outdir, "pianta.png"))
    for v in VERSIONS:
        save(build(v), os.path.join(outdir, v + ".dxf"))
    save(build("R2000", "cp1251", "Привет, мир! Съешь же ещё этих булок"), os.path.join(outdir, "R2000_1251.dxf"))
    save(build("R2000", "cp1250", "Žluťoučký kůň úpěl ďábelské ódy"), os.path.join(outdir, "R2000_1250.dxf"))
    save(splines(), os.path.join(outdir, "splines.dxf"))
    line_end_variants(os.path.join(outdir, "R2000.dxf"), outdir)
    bad_inputs(os.path.join(outdir, "R2000.dxf"), outdir)
    hostile(os.path.join(outdir, "hostile"), 30000, [(8, 10), (12, 10)], 40000)
    hostile_numbers(os.path.join(outdir, "hostile"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

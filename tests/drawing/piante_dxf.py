#!/usr/bin/python3
"""Writes plan-like DXF drawings with ezdxf and, beside each, the extents that ezdxf measures.

    piante_dxf.py OUTDIR              the plans (NAME.dxf) and piante.json
    piante_dxf.py --png DXF PNG       ezdxf's drawing add-on picture of DXF (needs python3-matplotlib)

The plans hold what architectural drawings exported by CAD programs hold: walls
as LINE and LWPOLYLINE (R12: POLYLINE) with bulges, door swings as ARCs, blocks
inserted with rotation, negative and unequal scales and nested, a MINSERT grid,
ARCs, CIRCLEs, polylines, texts and inserts with the extrusion (0, 0, -1) that
mirrored objects get, texts, dimensions, ellipses, splines and hatches, and one
plan in map coordinates. piante.json gives for each file ezdxf's
ezdxf.bbox.extents of model space (and of each entity of model space, by
handle), and the same without the entities whose box depends on font metrics
(TEXT, MTEXT, ATTRIB, ATTDEF) or that the drawing model does not keep (HATCH
boundaries): the plans keep their texts inside the walls, so both boxes agree,
and the script checks that they do.
"""

import json
import math
import os
import sys

import logging

import ezdxf
from ezdxf import bbox

MIRROR = {"extrusion": (0, 0, -1)}
TEXT_TYPES = {"TEXT", "MTEXT", "ATTRIB", "ATTDEF", "HATCH"}


def blocks(doc):
    # A door: leaf and swing, base at the hinge.
    porta = doc.blocks.new("PORTA")
    porta.add_line((0, 0), (0.9, 0))
    porta.add_arc((0, 0), 0.9, 0, 90)
    porta.add_line((0, 0), (0, 0.9))
    # The same door as a CAD program writes it mirrored: its swing is an arc in
    # the mirrored object coordinate system (centre x and angles as seen from below).
    specchio = doc.blocks.new("PORTA_SPECCHIO")
    specchio.add_line((0, 0), (-0.9, 0))
    specchio.add_arc((0, 0), 0.9, 0, 90, dxfattribs=MIRROR)
    specchio.add_line((0, 0), (0, 0.9))
    # A washbasin, and a bathroom that holds two of them and a door.
    lavabo = doc.blocks.new("LAVABO", base_point=(0.3, 0.25))
    if doc.dxfversion > "AC1009":
        lavabo.add_ellipse((0.3, 0.25), major_axis=(0.25, 0), ratio=0.6)
    else:
        lavabo.add_circle((0.3, 0.25), 0.2)
    lavabo.add_line((0, 0.5), (0.6, 0.5))
    bagno = doc.blocks.new("BAGNO")
    bagno.add_blockref("LAVABO", (0.5, 0.3))
    bagno.add_blockref("LAVABO", (1.3, 0.3), dxfattribs={"xscale": -1})
    bagno.add_blockref("PORTA", (2, 2), dxfattribs={"rotation": 90})
    bagno.add_circle((1, 1.5), 0.15, dxfattribs=MIRROR)
    # A column, for a grid of them.
    pilastro = doc.blocks.new("PILASTRO")
    pilastro.add_lwpolyline([(-0.15, -0.15), (0.15, -0.15), (0.15, 0.15), (-0.15, 0.15)], close=True) \
        if doc.dxfversion > "AC1009" else \
        pilastro.add_polyline2d([(-0.15, -0.15), (0.15, -0.15), (0.15, 0.15), (-0.15, 0.15)], close=True)
    # A north arrow with a label.
    nord = doc.blocks.new("NORD")
    nord.add_line((0, 0), (0, 1))
    nord.add_line((0, 1), (-0.15, 0.7))
    nord.add_circle((0, 0.4), 0.4)


def polyline(msp, points, close, attribs=None):
    """Walls: an LWPOLYLINE (a POLYLINE in R12) of (x, y, start width, end width, bulge) points."""
    attribs = dict(attribs or {})
    if msp.doc.dxfversion > "AC1009":
        return msp.add_lwpolyline(points, format="xyseb", close=close, dxfattribs=attribs)
    return msp.add_polyline2d(points, format="xyseb", close=close, dxfattribs=attribs)


def plan(doc, ox=0.0, oy=0.0):
    """A flat of about 14 by 10 m with its lower-left corner at (ox, oy)."""
    modern = doc.dxfversion > "AC1009"
    for name, color in (("MURI", 1), ("PORTE", 3), ("ARREDI", 5), ("TESTI", 2), ("QUOTE", 4), ("NORD", 6)):
        doc.layers.add(name, color=color)
    blocks(doc)
    msp = doc.modelspace()

    def p(x, y):
        return (ox + x, oy + y)

    def pb(x, y, b=0.0):
        return (ox + x, oy + y, 0, 0, b)

    # Outer walls: a closed polyline with a bay window (a half circle, bulge 1)
    # on the south side and a rounded corner (bulge of a quarter circle).
    polyline(msp, [pb(0, 0), pb(5, 0, 1.0), pb(8, 0), pb(14, 0), pb(14, 8.5, math.tan(math.radians(22.5))),
                   pb(12.5, 10), pb(0, 10)], True, {"layer": "MURI"})
    polyline(msp, [pb(0.3, 0.3), pb(13.7, 0.3), pb(13.7, 9.7), pb(0.3, 9.7)], True, {"layer": "MURI"})
    # Inner walls as lines.
    for a, b in (((6, 0.3), (6, 9.7)), ((6, 5), (13.7, 5)), ((9.5, 5), (9.5, 9.7)), ((0.3, 6), (6, 6))):
        msp.add_line(p(*a), p(*b), dxfattribs={"layer": "MURI"})
    # Door swings: arcs drawn in the plan, one of them mirrored through its extrusion.
    msp.add_arc(p(6, 1), 0.8, 90, 180, dxfattribs={"layer": "PORTE"})
    # Seen from below: the centre's x is mirrored and the angles run the other way.
    msp.add_arc((-(ox + 6), oy + 3), 0.8, 0, 90, dxfattribs={"layer": "PORTE", **MIRROR})
    # A round table, mirrored the same way; a pillar circle without extrusion.
    msp.add_circle((-(ox + 3), oy + 3), 0.6, dxfattribs={"layer": "ARREDI", **MIRROR})
    msp.add_circle(p(10, 2.5), 0.4, dxfattribs={"layer": "ARREDI"})
    # Doors as blocks: turned, mirrored by a negative scale, mirrored by the
    # extrusion, stretched.
    msp.add_blockref("PORTA", p(6, 7), dxfattribs={"layer": "PORTE", "rotation": 90})
    msp.add_blockref("PORTA", p(9.5, 6), dxfattribs={"layer": "PORTE", "rotation": 270, "xscale": -1})
    msp.add_blockref("PORTA", p(3, 6), dxfattribs={"layer": "PORTE", "rotation": 180, "yscale": -1})
    msp.add_blockref("PORTA_SPECCHIO", p(11, 5), dxfattribs={"layer": "PORTE"})
    msp.add_blockref("PORTA", (-(ox + 12.5), oy + 5), dxfattribs={"layer": "PORTE", "rotation": 30, **MIRROR})
    msp.add_blockref("PORTA", p(1, 9.7), dxfattribs={"layer": "PORTE", "rotation": -90, "xscale": 1.2,
                                                       "yscale": 0.8})
    # A bathroom (nested inserts), turned and mirrored, and one in the mirrored system.
    msp.add_blockref("BAGNO", p(10, 6), dxfattribs={"layer": "ARREDI", "rotation": 0})
    msp.add_blockref("BAGNO", p(13.5, 9.5), dxfattribs={"layer": "ARREDI", "rotation": 180, "xscale": -1,
                                                          "yscale": 1})
    msp.add_blockref("BAGNO", (-(ox + 3), oy + 7), dxfattribs={"layer": "ARREDI", "rotation": 15,
                                                                  "xscale": 0.9, "yscale": 0.9, **MIRROR})
    # A grid of columns: three columns by two rows.
    if modern:
        msp.add_blockref("PILASTRO", p(7.5, 1.5), dxfattribs={"layer": "MURI", "column_count": 3,
                                                                "row_count": 2, "column_spacing": 2,
                                                                "row_spacing": 1.5, "rotation": 10})
        # Bicycle stands outside the west wall: a row of blocks scaled by 2
        # (the spacing is not scaled with the block) in the mirrored system.
        msp.add_blockref("PILASTRO", (-(ox + 1.2), oy + 9.3), dxfattribs={"layer": "ARREDI", "column_count": 4,
                                                                              "row_count": 1, "column_spacing": 1.1,
                                                                              "xscale": 2, "yscale": 0.5,
                                                                              **MIRROR})
    else:
        for c in range(3):
            for r in range(2):
                msp.add_blockref("PILASTRO", p(7.5 + 2 * c, 1.5 + 1.5 * r), dxfattribs={"layer": "MURI"})
    # A kitchen worktop as a polyline with extrusion (0, 0, -1): its points are
    # in the mirrored system.
    polyline(msp, [(-(ox + 0.5), oy + 0.5, 0, 0, 0), (-(ox + 3.5), oy + 0.5, 0, 0, 0),
                   (-(ox + 3.5), oy + 1.1, 0, 0, -0.3), (-(ox + 0.5), oy + 1.1, 0, 0, 0)], True,
             {"layer": "ARREDI", **MIRROR})
    # Texts inside the rooms.
    msp.add_text("SOGGIORNO", dxfattribs={"insert": p(1.5, 3.5), "height": 0.3, "layer": "TESTI"})
    msp.add_text("CAMERA", dxfattribs={"insert": p(8, 7.5), "height": 0.25, "layer": "TESTI", "rotation": 90})
    t = msp.add_text("BAGNO", dxfattribs={"height": 0.2, "layer": "TESTI"})
    t.set_pos(p(11.5, 8.5), align="MIDDLE_CENTER") if hasattr(t, "set_pos") else t.set_placement(
        p(11.5, 8.5), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
    msp.add_text("INGRESSO", dxfattribs={"insert": (-(ox + 5), oy + 8), "height": 0.2, "layer": "TESTI",
                                         **MIRROR})
    if modern:
        msp.add_mtext("Cucina\\Pabitabile", dxfattribs={"insert": p(2, 2.5), "char_height": 0.2, "width": 2,
                                                         "layer": "TESTI", "attachment_point": 5})
        # A sofa outline as a spline, a curved wall as an ellipse arc.
        msp.add_open_spline([p(1, 4.5), p(1.5, 5.5), p(3, 5.2), p(4, 5.6), p(5, 4.6)], degree=3,
                            dxfattribs={"layer": "ARREDI"})
        msp.add_spline(fit_points=[p(7, 3.5), p(7.5, 4.2), p(8.5, 3.8), p(9, 4.4)], dxfattribs={"layer": "ARREDI"})
        msp.add_ellipse(p(11.5, 2.5), major_axis=(1.2, 0.4), ratio=0.5, start_param=0.3, end_param=4.0,
                        dxfattribs={"layer": "ARREDI"})
        # An ellipse whose extrusion is (0, 0, -1): its minor axis runs the
        # other way, so its arc lies on the other side of the major axis.
        msp.add_ellipse(p(3.5, 8), major_axis=(1, 0), ratio=0.4, start_param=0, end_param=math.pi,
                        dxfattribs={"layer": "ARREDI", **MIRROR})
        # An ellipse arc that runs on through 2 pi (its end parameter below its start).
        msp.add_ellipse(p(8, 8.5), major_axis=(0, 0.6), ratio=0.5, start_param=5.0, end_param=1.0,
                        dxfattribs={"layer": "ARREDI"})
        hatch = msp.add_hatch(color=8, dxfattribs={"layer": "ARREDI"})
        hatch.paths.add_polyline_path([p(6.3, 0.6), p(9, 0.6), p(9, 1.2), p(6.3, 1.2)], is_closed=True)
    # Dimensions outside the walls: their blocks hold lines, arrows and texts.
    # CAD programs write the measurement (group 42) beside the picture's block.
    d1 = msp.add_linear_dim(base=p(0, -1.2), p1=p(0, 0), p2=p(14, 0), dxfattribs={"layer": "QUOTE"})
    d1.render()
    d2 = msp.add_linear_dim(base=p(15.2, 0), p1=p(14, 0), p2=p(14, 8.5), angle=90, dxfattribs={"layer": "QUOTE"})
    d2.render()
    if modern:
        d1.dimension.dxf.actual_measurement = 14.0
        d2.dimension.dxf.actual_measurement = 8.5
    msp.add_blockref("NORD", p(-1.5, 8.5), dxfattribs={"layer": "NORD", "rotation": 20})
    return doc


def corpus():
    """The files of the set: name, DXF version, origin of the plan."""
    return [
        ("pianta_r12", "R12", 0.0, 0.0),
        ("pianta_r2000", "R2000", 21.0, 3.5),
        ("pianta_r2010", "R2010", 0.0, 0.0),
        ("pianta_r2018", "R2018", -40.0, -12.0),
        ("mappa_r2013", "R2013", 1523450.0, 5000000.0),
    ]


def measure(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    tutto = bbox.extents(msp)
    geometria = bbox.extents([e for e in msp if e.dxftype() not in TEXT_TYPES])
    entities = []
    for e in msp:
        b = bbox.extents([e])
        if b.has_data:
            entities.append({"handle": e.dxf.handle, "type": e.dxftype(),
                             "min": list(b.extmin)[:2], "max": list(b.extmax)[:2]})
    return {"extmin": list(tutto.extmin)[:2], "extmax": list(tutto.extmax)[:2],
            "geomin": list(geometria.extmin)[:2], "geomax": list(geometria.extmax)[:2], "entities": entities}


def write(outdir):
    os.makedirs(outdir, exist_ok=True)
    out = {}
    for name, version, ox, oy in corpus():
        doc = plan(ezdxf.new(version, setup=True), ox, oy)
        path = os.path.join(outdir, name + ".dxf")
        doc.saveas(path)
        m = measure(path)
        size = max(m["extmax"][0] - m["extmin"][0], m["extmax"][1] - m["extmin"][1])
        for a, b in (("extmin", "geomin"), ("extmax", "geomax")):
            if max(abs(m[a][i] - m[b][i]) for i in range(2)) > 1e-6 * size:
                raise SystemExit("%s: the texts reach the extents" % name)
        out[name] = m
    with open(os.path.join(outdir, "piante.json"), "w", encoding="utf-8") as f:
        json.dump(out, f, indent=1)


def png(dxf, out):
    import matplotlib
    matplotlib.use("Agg")
    from ezdxf.addons.drawing import matplotlib as mpl
    doc = ezdxf.readfile(dxf)
    mpl.qsave(doc.modelspace(), out, bg="#FFFFFF", size_inches=(8, 6), dpi=100)


def main(argv):
    logging.getLogger("matplotlib").setLevel(logging.ERROR)
    if len(argv) == 4 and argv[1] == "--png":
        png(argv[2], argv[3])
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    write(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

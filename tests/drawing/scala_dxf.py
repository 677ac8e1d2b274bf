#!/usr/bin/python3
"""A plan in millimetres with the lengths a scale has to carry, and the
lengths as ezdxf measures them in a drawing.

    scala_dxf.py OUTDIR        writes OUTDIR/lunghezze.dxf (R2000): walls as
                               width bands (an LWPOLYLINE with a constant
                               width, one with widths at its vertices, a
                               POLYLINE with its own and its vertices'
                               widths), a LEADER whose style gives its arrow
                               (DIMASZ 2.5 times DIMSCALE 20) and one that
                               overrides the scale (4), a linear and a
                               radius DIMENSION, an MLINE 300 wide, a
                               LEADER over an annotative style (DIMSCALE
                               0) and, in paper space, a VIEWPORT
    scala_dxf.py --misura FILE prints, as one JSON object, the lengths of
                               FILE: "larghezze" (every width of every
                               polyline, in file order), "frecce" (each
                               leader's arrow, DIMASZ times DIMSCALE through
                               its style and its overrides), "quote" (each
                               dimension's get_measurement()), "finestre"
                               (each VIEWPORT's width and height, in any
                               layout), "multilinee" (each MLINE's width at
                               its first vertex: the spread of its elements
                               along the miter), "direzioni" (the length of
                               each leader's horizontal direction and of each
                               MLINE's longest direction vector), "viste"
                               (each VIEWPORT's view height and view centre),
                               "stili" (every length of every dimension
                               style, by name: DIMASZ, DIMTXT, DIMEXO,
                               DIMEXE, DIMDLI, DIMGAP, DIMCEN), "scale"
                               (each style's DIMSCALE and each leader's, its
                               override or its style's)
"""

import json
import os
import sys

import ezdxf
from ezdxf.entities import DimStyleOverride
from ezdxf.math import Vec3


def lunghezze(path):
    doc = ezdxf.new("R2000", setup=True)
    doc.header["$INSUNITS"] = 4
    doc.dimstyles.new("NOTE", dxfattribs={"dimasz": 2.5, "dimscale": 20})
    doc.dimstyles.new("ANNO", dxfattribs={"dimasz": 3, "dimtxt": 2.5, "dimscale": 0})
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (4000, 0), (4000, 3000)], dxfattribs={"const_width": 250, "layer": "MURI"})
    msp.add_lwpolyline([(0, 500, 100, 200), (2000, 500, 50, 80)], format="xyse")
    msp.add_polyline2d([(0, 1000, 30, 60), (2000, 1000, 40, 90)], format="xyse",
                       dxfattribs={"default_start_width": 20, "default_end_width": 25})
    msp.add_leader([(500, 2000), (1500, 2500), (2000, 2500)], dimstyle="NOTE")
    msp.add_leader([(2500, 2000), (3500, 2500)], dimstyle="NOTE", override={"dimscale": 4})
    msp.add_leader([(2500, 3000), (3500, 3500)], dimstyle="ANNO")
    msp.add_linear_dim(base=(0, -500), p1=(0, 0), p2=(4000, 0), dimstyle="EZDXF").render()
    msp.add_circle((3000, 1500), 400)
    msp.add_radius_dim(center=(3000, 1500), radius=400, angle=45, dimstyle="EZ_RADIUS").render()
    msp.add_mline([(0, 3500), (4000, 3500), (4000, 5000)], dxfattribs={"scale_factor": 300})
    psp = doc.layout("Layout1")
    psp.add_viewport(center=(200, 140), size=(360, 240), view_center_point=(2000, 2500), view_height=6000)
    doc.saveas(path)


def misura(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    larghezze, frecce, quote, multilinee, direzioni, scale = [], [], [], [], [], []
    for e in msp:
        t = e.dxftype()
        if t == "LWPOLYLINE":
            larghezze.append(e.dxf.const_width)
            for v in e.get_points("se"):
                larghezze.extend(v)
        elif t == "POLYLINE":
            larghezze.extend([e.dxf.default_start_width, e.dxf.default_end_width])
            for v in e.vertices:
                larghezze.extend([v.dxf.start_width, v.dxf.end_width])
        elif t == "LEADER":
            o = DimStyleOverride(e)
            frecce.append(o.get("dimasz", 0.0) * o.get("dimscale", 1.0))
            scale.append(o.get("dimscale", 1.0))
            direzioni.append(Vec3(e.dxf.horizontal_direction).magnitude)
        elif t == "DIMENSION":
            quote.append(e.get_measurement())
        elif t == "MLINE":
            v = e.vertices[0]
            scarti = [p[0] for p in v.line_params if p]
            miter = Vec3(v.miter_direction).magnitude
            multilinee.append(miter * (max(scarti) - min(scarti)))
            direzioni.append(max(max(Vec3(w.line_direction).magnitude, Vec3(w.miter_direction).magnitude)
                                 for w in e.vertices))
    finestre, viste = [], []
    for layout in doc.layouts:
        for vp in layout.query("VIEWPORT"):
            finestre.append([vp.dxf.width, vp.dxf.height])
            viste.append([vp.dxf.view_height, vp.dxf.view_center_point[0], vp.dxf.view_center_point[1]])
    finestre.sort()
    viste.sort()
    stili = []
    for stile in sorted(doc.dimstyles, key=lambda s: s.dxf.name.upper()):
        stili.append([stile.dxf.get(v, 0.0) for v in ("dimasz", "dimtxt", "dimexo", "dimexe", "dimdli", "dimgap",
                                                       "dimcen")])
        scale.append(stile.dxf.get("dimscale", 1.0))
    print(json.dumps({"larghezze": larghezze, "frecce": frecce, "quote": quote, "finestre": finestre,
                      "multilinee": multilinee, "direzioni": direzioni, "viste": viste, "stili": stili,
                      "scale": scale}))


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--misura":
        misura(sys.argv[2])
    else:
        os.makedirs(sys.argv[1], exist_ok=True)
        lunghezze(os.path.join(sys.argv[1], "lunghezze.dxf"))

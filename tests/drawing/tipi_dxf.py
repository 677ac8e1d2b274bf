#!/usr/bin/python3
"""Drawings of the kinds whose geometry the model does not take apart, and
what ezdxf reads of a drawing.

    tipi_dxf.py OUTDIR        writes, at R2000:
                              OUTDIR/georeferenziata.dxf: a plan far from the
                              origin (a room 20 x 10 at 3 200 000, 5 000 000,
                              its walls on STRUTTUR), a hatch of its floor, a
                              picture clipped by a five-vertex polygon, a
                              3DSOLID and an ACAD_PROXY_ENTITY (no point of
                              either says where it is), and in paper space a
                              VIEWPORT on the room;
                              OUTDIR/tratteggi.dxf: hatches alone, one bounded
                              by a polyline from (10, 10) to (30, 20), one by
                              a line and a half circle about (50, 15) of
                              radius 5: together they span 10..55 by 10..20;
                              OUTDIR/ostile_multilinea.dxf: an MLINE of 10 000
                              vertices whose style has 2 elements and whose
                              first vertex names 10 000 (groups 74 and 41);
                              OUTDIR/r12.dxf, at R12: a line, an OLEFRAME
                              (whose object's data alone say where it is)
                              and in paper space a VIEWPORT whose view
                              (height 1200, centre 1000, 500) is its "ACAD"
                              "MVIEW" extended data
    tipi_dxf.py --misura FILE prints, as one JSON object, what ezdxf reads of
                              FILE: "ritagli" (each IMAGE's clip type and
                              boundary vertices), "tipi" (the count of each
                              entity type in model space), "viste" (each
                              VIEWPORT's view height and view centre, at R12
                              from its "MVIEW" extended data)
"""

import json
import os
import sys

import ezdxf

X0, Y0 = 3_200_000.0, 5_000_000.0


def georeferenziata(path):
    doc = ezdxf.new("R2000")
    doc.layers.add("STRUTTUR")
    msp = doc.modelspace()
    stanza = [(X0, Y0), (X0 + 20, Y0), (X0 + 20, Y0 + 10), (X0, Y0 + 10)]
    for a, b in zip(stanza, stanza[1:] + stanza[:1]):
        msp.add_line(a, b, dxfattribs={"layer": "STRUTTUR"})
    tratteggio = msp.add_hatch(color=3)
    tratteggio.paths.add_polyline_path([(X0 + 1, Y0 + 1), (X0 + 19, Y0 + 1), (X0 + 19, Y0 + 9), (X0 + 1, Y0 + 9)])
    definizione = doc.add_image_def(filename="pianta.png", size_in_pixel=(640, 480))
    immagine = msp.add_image(definizione, insert=(X0 + 2, Y0 + 2), size_in_units=(6.4, 4.8))
    immagine.set_boundary_path([(0, 0), (600, 0), (640, 300), (300, 480), (0, 200)])
    solido = msp.add_3dsolid()
    solido.sat = ["400 0 1 0", "16 Caldavia prova", "body $-1 -1 $-1 $1 $-1 $2 #"]
    msp.new_entity("ACAD_PROXY_ENTITY", {})
    psp = doc.layout("Layout1")
    psp.add_viewport(center=(150, 100), size=(200, 100), view_center_point=(X0 + 10, Y0 + 5), view_height=12)
    doc.saveas(path)


def tratteggi(path):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    uno = msp.add_hatch(color=1)
    uno.paths.add_polyline_path([(10, 10), (30, 10), (30, 20), (10, 20)])
    due = msp.add_hatch(color=2)
    bordo = due.paths.add_edge_path()
    bordo.add_line((45, 15), (55, 15))
    bordo.add_arc((50, 15), radius=5, start_angle=0, end_angle=180)
    doc.saveas(path)


def ostile_multilinea(path):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    multilinea = msp.add_mline([(i, (i % 2) * 0.5) for i in range(10_000)])
    multilinea.dxf.style_element_count = 2
    multilinea.vertices[0].line_params = [(0.1 * i,) for i in range(10_000)]
    multilinea.vertices[0].fill_params = [() for i in range(10_000)]
    doc.saveas(path)


def r12(path):
    doc = ezdxf.new("R12")
    doc.modelspace().add_line((0, 0), (2000, 0))
    doc.layout().add_viewport(center=(150, 100), size=(200, 100), view_center_point=(1000, 500), view_height=1200)
    doc.saveas(path)
    # ezdxf writes no OLEFRAME: its record goes in by hand, before the end of
    # the entities.
    with open(path, encoding="cp1252") as f:
        testo = f.read()
    fine = testo.index("ENDSEC", testo.index("ENTITIES"))
    ole = "OLEFRAME\n  8\n0\n 70\n2\n 90\n4\n310\n01020304\n  1\nOLE\n  0\n"
    with open(path, "w", encoding="cp1252") as f:
        f.write(testo[:fine] + ole + testo[fine:])


# The view height and centre of each R12 viewport but the sheet's own (id
# 1): the second to fourth real of its "MVIEW" data (after the view's
# twist), read from the file's tags.
def viste_r12(path):
    from ezdxf.lldxf.tagger import ascii_tags_loader

    viste, record = [], None
    with open(path, encoding="cp1252") as f:
        for t in list(ascii_tags_loader(f)) + [ezdxf.lldxf.types.DXFTag(0, "EOF")]:
            if t.code == 0:
                if record and record["id"] != 1 and len(record["reali"]) >= 4:
                    viste.append(record["reali"][1:4])
                record = {"id": 2, "reali": [], "mview": False} if t.value == "VIEWPORT" else None
            elif record is not None:
                if t.code == 69:
                    record["id"] = int(t.value)
                elif t.code == 1000 and t.value == "MVIEW":
                    record["mview"] = True
                elif t.code == 1040 and record["mview"]:
                    record["reali"].append(float(t.value))
    return viste


def misura(path):
    doc = ezdxf.readfile(path)
    ritagli, tipi, viste = [], {}, []
    for e in doc.modelspace():
        tipi[e.dxftype()] = tipi.get(e.dxftype(), 0) + 1
        if e.dxftype() == "IMAGE":
            ritagli.append([e.dxf.clipping_boundary_type, [[v[0], v[1]] for v in e.boundary_path]])
    for layout in doc.layouts if doc.dxfversion > "AC1009" else []:
        for vp in layout.query("VIEWPORT"):
            if vp.dxf.get("id", 2) != 1:
                viste.append([vp.dxf.view_height, vp.dxf.view_center_point[0], vp.dxf.view_center_point[1]])
    if doc.dxfversion <= "AC1009":
        viste = viste_r12(path)
    print(json.dumps({"ritagli": ritagli, "tipi": tipi, "viste": sorted(viste)}))


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--misura":
        misura(sys.argv[2])
    else:
        os.makedirs(sys.argv[1], exist_ok=True)
        georeferenziata(os.path.join(sys.argv[1], "georeferenziata.dxf"))
        tratteggi(os.path.join(sys.argv[1], "tratteggi.dxf"))
        ostile_multilinea(os.path.join(sys.argv[1], "ostile_multilinea.dxf"))
        r12(os.path.join(sys.argv[1], "r12.dxf"))

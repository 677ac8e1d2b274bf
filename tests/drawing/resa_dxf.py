#!/usr/bin/python3
"""Writes the small drawings of the renderer's tests with ezdxf, as CAD programs write them.

    resa_dxf.py OUTDIR

carta.dxf       a model-space plan of 10 x 10 beside paper-space entities far away
codici.dxf      a room name underlined and overlined by %%u and %%o
tipolinea.dxf   a line that names the line type BYLAYER on a dashed layer
byblock.dxf     BYBLOCK lines (on layer 0 and on another layer) in a red insertion,
                and in a BYBLOCK insertion nested in a blue one
larghezza.dxf   an LWPOLYLINE of constant width 1
polyface.dxf    a polyface mesh of two squares, their shared edge invisible in the second
allineati.dxf   an aligned TEXT from (0, 0) to (20, 20)
adattato.dxf    a fitted TEXT from (0, 0) to (30, 0), 2 high
vertici.dxf, vertici_misti.dxf
                an LWPOLYLINE whose widths are given at its vertices (groups
                40 and 41), without a constant width (group 43): all 1, or 0.5,
                1.5 and 1; vertici_polyline.dxf and vertici_misti_polyline.dxf
                the same as POLYLINE with VERTEX records
colonne.dxf, paragrafi.dxf
                two MTEXTs, 30 wide and without a width, in two lines broken by
                a column break (\\N) or by a paragraph break (\\P)
figure.dxf      a LEADER, an MLINE, a MESH and a MULTILEADER, and figure.json
                what ezdxf draws of them: "linee" the segments of their
                virtual LINEs (a MESH: its faces' edges), "frecce" each
                arrowhead's tip and size, "testi" each note's text and
                insertion point
"""

import os
import sys

import json

import ezdxf
import ezdxf.render
from ezdxf.enums import TextEntityAlignment
from ezdxf.math import Vec2


def nuovo(versione="R2000"):
    doc = ezdxf.new(versione, setup=True)
    return doc, doc.modelspace()


def carta(cartella):
    doc, msp = nuovo()
    msp.add_line((0, 0), (10, 0))
    msp.add_line((10, 0), (10, 10))
    msp.add_lwpolyline([(0, 0), (0, 10), (10, 10)])
    foglio = doc.layouts.get("Layout1")
    foglio.add_line((500, 500), (900, 800))
    foglio.add_text("CARTIGLIO", dxfattribs={"height": 20, "insert": (600, 520)})
    foglio.add_viewport(center=(700, 650), size=(300, 200), view_center_point=(5, 5), view_height=12)
    doc.saveas(os.path.join(cartella, "carta.dxf"))


def codici(cartella):
    doc, msp = nuovo()
    msp.add_text("%%uMASTER BEDROOM", dxfattribs={"height": 1, "insert": (0, 0)})
    msp.add_text("%%oBATH%%o ROOM", dxfattribs={"height": 1, "insert": (0, -3)})
    doc.saveas(os.path.join(cartella, "codici.dxf"))


def tipolinea(cartella):
    doc, msp = nuovo()
    doc.layers.add("TRATTI", color=1, linetype="DASHED")
    msp.add_line((0, 0), (100, 0), dxfattribs={"layer": "TRATTI", "linetype": "BYLAYER"})
    msp.add_line((0, 10), (100, 10), dxfattribs={"layer": "TRATTI", "linetype": "CONTINUOUS"})
    # ezdxf leaves out a BYLAYER line type, as AutoCAD does; LibreCAD writes it.
    percorso = os.path.join(cartella, "tipolinea.dxf")
    doc.saveas(percorso)
    with open(percorso, encoding="cp1252") as f:
        testo = f.read()
    proprio = "  8\nTRATTI\n100\nAcDbLine\n"
    assert proprio in testo
    testo = testo.replace(proprio, "  8\nTRATTI\n  6\nBYLAYER\n100\nAcDbLine\n", 1)
    with open(percorso, "w", encoding="cp1252", newline="") as f:
        f.write(testo)


def byblock(cartella):
    doc, msp = nuovo()
    doc.layers.add("MURI", color=3)
    sedia = doc.blocks.new("SEDIA")
    sedia.add_line((0, 0), (10, 0), dxfattribs={"layer": "MURI", "color": 0})
    sedia.add_line((0, 2), (10, 2), dxfattribs={"layer": "0", "color": 0})
    sedia.add_line((0, 4), (10, 4), dxfattribs={"layer": "MURI", "color": 256})
    stanza = doc.blocks.new("STANZA")
    stanza.add_blockref("SEDIA", (0, 0), dxfattribs={"layer": "MURI", "color": 0})
    msp.add_blockref("SEDIA", (0, 0), dxfattribs={"color": 1})
    msp.add_blockref("STANZA", (0, 20), dxfattribs={"color": 5})
    doc.saveas(os.path.join(cartella, "byblock.dxf"))


def larghezza(cartella):
    doc, msp = nuovo()
    msp.add_lwpolyline([(0, 0), (10, 0), (10, 5)], dxfattribs={"const_width": 1})
    doc.saveas(os.path.join(cartella, "larghezza.dxf"))


def polyface(cartella):
    doc, msp = nuovo()
    maglia = msp.add_polyface()
    maglia.append_faces([[(0, 0), (10, 0), (10, 10), (0, 10)], [(10, 0), (20, 0), (20, 10), (10, 10)]])
    maglia.optimize()
    # The second face's edge from (10, 10) back to (10, 0) is invisible: its
    # fourth index is negative.
    vertici = [v.dxf.location for v in maglia.vertices if not v.is_face_record]
    for faccia in maglia.faces():
        record = faccia[-1]
        indici = [record.dxf.vtx0, record.dxf.vtx1, record.dxf.vtx2, record.dxf.vtx3]
        punti = [vertici[abs(i) - 1] for i in indici]
        if punti[0].isclose((10, 0)) and punti[3].isclose((10, 10)):
            record.dxf.vtx3 = -abs(record.dxf.vtx3)
    doc.saveas(os.path.join(cartella, "polyface.dxf"))


def testo(cartella, nome, testo, p1, p2, altezza, allineamento):
    doc, msp = nuovo()
    t = msp.add_text(testo, dxfattribs={"height": altezza})
    t.set_placement(p1, p2, align=allineamento)
    doc.saveas(os.path.join(cartella, nome))


def vertici(cartella, nome, larghezze):
    punti = [(0, 0), (10, 0), (10, 5)]
    righe = [(x, y, w, w) for (x, y), w in zip(punti, larghezze)]
    doc, msp = nuovo()
    msp.add_lwpolyline(righe, format="xyse")
    percorso = os.path.join(cartella, nome + ".dxf")
    doc.saveas(percorso)
    with open(percorso, encoding="cp1252") as f:
        testo = f.read()
    inizio = testo.rindex("AcDbPolyline")
    proprio = testo[inizio:testo.index("ENDSEC", inizio)]
    assert "\n 43\n" not in proprio and "\n 40\n" in proprio
    doc, msp = nuovo()
    msp.add_polyline2d(righe, format="xyse")
    doc.saveas(os.path.join(cartella, nome + "_polyline.dxf"))


def righe(cartella, nome, codice):
    doc, msp = nuovo()
    testo = "PRIMA" + codice + "SECONDA"
    msp.add_mtext(testo, dxfattribs={"char_height": 1, "width": 30, "insert": (0, 0)})
    msp.add_mtext(testo, dxfattribs={"char_height": 1, "width": 0, "insert": (0, -10)})
    doc.saveas(os.path.join(cartella, nome))


def figure(cartella):
    doc, msp = nuovo()
    msp.add_leader([(0, 30), (10, 35), (16, 35)], override={"dimasz": 2})
    msp.add_mline([(0, 0), (10, 0), (10, 5)], dxfattribs={"scale_factor": 2})
    mesh = msp.add_mesh()
    with mesh.edit_data() as data:
        data.vertices = [(20, 0, 0), (30, 0, 0), (30, 10, 0), (20, 10, 0)]
        data.faces = [(0, 1, 2, 3)]
    nota = msp.add_multileader_mtext("Standard")
    nota.set_content("Caldaia", char_height=2)
    nota.add_leader_line(ezdxf.render.ConnectionSide.left, [(22, 16)])
    nota.build(insert=Vec2(32, 25))
    percorso = os.path.join(cartella, "figure.dxf")
    doc.saveas(percorso)
    # What ezdxf draws of the drawing as it reads it.
    doc = ezdxf.readfile(percorso)
    linee, frecce, testi = [], [], []
    for e in doc.modelspace():
        if e.dxftype() == "MESH":
            dati = e.get_data()
            for faccia in dati.faces:
                for a, b in zip(faccia, list(faccia[1:]) + list(faccia[:1])):
                    linee.append([list(dati.vertices[a])[:2], list(dati.vertices[b])[:2]])
            continue
        if e.dxftype() == "LEADER":
            frecce.append([list(e.vertices[0])[:2], 2])
        for v in e.virtual_entities():
            if v.dxftype() == "LINE":
                linee.append([list(v.dxf.start)[:2], list(v.dxf.end)[:2]])
            elif v.dxftype() == "INSERT":
                frecce.append([list(v.dxf.insert)[:2], v.dxf.xscale])
            elif v.dxftype() == "MTEXT":
                testi.append([v.text, list(v.dxf.insert)[:2]])
    with open(os.path.join(cartella, "figure.json"), "w") as f:
        json.dump({"linee": linee, "frecce": frecce, "testi": testi}, f)


def main(argv):
    cartella = argv[1]
    os.makedirs(cartella, exist_ok=True)
    carta(cartella)
    codici(cartella)
    tipolinea(cartella)
    byblock(cartella)
    larghezza(cartella)
    polyface(cartella)
    testo(cartella, "allineati.dxf", "ALLINEATO", (0, 0), (20, 20), 1, TextEntityAlignment.ALIGNED)
    testo(cartella, "adattato.dxf", "ADATTATO", (0, 0), (30, 0), 2, TextEntityAlignment.FIT)
    vertici(cartella, "vertici", [1, 1, 1])
    vertici(cartella, "vertici_misti", [0.5, 1.5, 1])
    righe(cartella, "colonne.dxf", "\\N")
    righe(cartella, "paragrafi.dxf", "\\P")
    figure(cartella)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/python3
# Writes the DXF drawings of the plan import tests beside this script.
import os
import ezdxf

qui = os.path.dirname(os.path.abspath(__file__))


def pianta(nome, u, con_pavimento):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for layer in ("STRUTTUR", "ZONE", "NORD", "PAVIMENT"):
        doc.layers.add(layer)
    msp.add_lwpolyline([(0, 0), (10 * u, 0), (10 * u, 10 * u), (0, 10 * u)], close=True,
                       dxfattribs={"layer": "ZONE", "thickness": 3 * u})
    msp.add_line((1 * u, 1 * u), (9 * u, 1 * u), dxfattribs={"layer": "STRUTTUR"})
    msp.add_line((0, 0), (0, 10 * u), dxfattribs={"layer": "NORD"})
    if con_pavimento:
        msp.add_lwpolyline([(1 * u, 1 * u), (9 * u, 1 * u), (9 * u, 9 * u), (1 * u, 9 * u)], close=True,
                           dxfattribs={"layer": "PAVIMENT"})
    doc.saveas(os.path.join(qui, nome))


pianta("import_metri.dxf", 1, False)
pianta("import_centimetri.dxf", 100, True)
with open(os.path.join(qui, "import_non_valido.dxf"), "w") as f:
    f.write("questo non e un disegno\n")


def facciata(nome):
    # Two rooms side by side and a porch; the south facade drawn as one
    # line along both rooms and the porch; floors and a slab on the rooms.
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for layer in ("STRUTTUR", "ZONE", "NORD", "LOCALI", "PAVIMENT", "SOLAIO"):
        doc.layers.add(layer)
    msp.add_lwpolyline([(0, 0), (12, 0), (12, 5), (0, 5)], close=True, dxfattribs={"layer": "ZONE"})
    msp.add_lwpolyline([(0, 0), (4, 0), (4, 5), (0, 5)], close=True, dxfattribs={"layer": "LOCALI"})
    msp.add_lwpolyline([(4, 0), (10, 0), (10, 5), (4, 5)], close=True, dxfattribs={"layer": "LOCALI"})
    msp.add_line((0, 0), (12, 0), dxfattribs={"layer": "STRUTTUR", "color": 3})
    msp.add_line((0, 5), (4, 5), dxfattribs={"layer": "STRUTTUR"})
    msp.add_line((0, 0), (0, 10), dxfattribs={"layer": "NORD"})
    msp.add_lwpolyline([(0, 0), (4, 0), (4, 5), (0, 5)], close=True, dxfattribs={"layer": "PAVIMENT"})
    msp.add_lwpolyline([(4, 0), (10, 0), (10, 5), (4, 5)], close=True, dxfattribs={"layer": "SOLAIO"})
    msp.add_lwpolyline([(10, 0), (12, 0), (12, 5), (10, 5)], close=True, dxfattribs={"layer": "PAVIMENT"})
    doc.saveas(os.path.join(qui, nome))


def enorme(nome):
    # A wall whose numbers are valid but near the largest single-precision
    # value, beside a plain wall.
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    doc.layers.add("STRUTTUR")
    msp.add_line((0, 0), (3e38, 3e38), dxfattribs={"layer": "STRUTTUR"})
    msp.add_line((1, 1), (9, 1), dxfattribs={"layer": "STRUTTUR"})
    doc.saveas(os.path.join(qui, nome))


facciata("import_facciata.dxf")
enorme("import_enorme.dxf")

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

#!/usr/bin/python3
# Writes into OUTDIR one plan per unit a drawing may declare in $INSUNITS:
# unita_N.dxf declares N, unita_nessuna.dxf has no $INSUNITS at all. Each is
# a zone of 10 x 10 units with one wall along its south side.
import os
import sys
import ezdxf

cartella = sys.argv[1]


def pianta(nome, insunits):
    doc = ezdxf.new("R2000")
    if insunits is None:
        del doc.header["$INSUNITS"]
    else:
        doc.header["$INSUNITS"] = insunits
    msp = doc.modelspace()
    for layer in ("STRUTTUR", "ZONE"):
        doc.layers.add(layer)
    msp.add_lwpolyline([(0, 0), (10, 0), (10, 10), (0, 10)], close=True, dxfattribs={"layer": "ZONE"})
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "STRUTTUR"})
    doc.saveas(os.path.join(cartella, nome))


pianta("unita_nessuna.dxf", None)
for codice in (0, 1, 2, 3, 4, 5, 6, 14, 21):
    pianta(f"unita_{codice}.dxf", codice)

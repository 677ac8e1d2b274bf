#!/usr/bin/python3
"""Writes into OUTDIR fogli_solidi.dxf: the three layouts of
fogli_viste.dxf (tests/drawing/salvataggio_dxf.py) with a 3DSOLID in model
space and a 3DSOLID and a MULTILEADER in "SEZIONE", kinds that cannot follow
a scale (a MULTILEADER is a kind of 2007).

    solidi_dxf.py OUTDIR
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "drawing"))

import salvataggio_dxf  # noqa: E402

if __name__ == "__main__":
    os.makedirs(sys.argv[1], exist_ok=True)
    salvataggio_dxf.fogli_viste(os.path.join(sys.argv[1], "fogli_solidi.dxf"), True)

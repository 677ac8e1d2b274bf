#!/usr/bin/python3
"""Writes plans with blocks of notes (MTEXT of several lines) with ezdxf and the extents ezdxf measures.

    note_dxf.py OUTDIR      NAME.dxf for each plan and note.json

Each plan is a room of walls with a note block under it, as drawings carry
their legend: an MTEXT attached at its top left corner, of a few paragraphs
inside its reference width, so that its lower lines set the drawing's lower
edge. note.json gives for each file ezdxf's ezdxf.bbox.extents of model space
and of the walls alone.
"""

import json
import os
import sys

import ezdxf
from ezdxf import bbox

NOTE = ("NOTE\\PStrutture: muratura portante\\PSolaio: laterocemento\\PSerramenti: legno\\P"
        "Altezza interna: 2,70 m")


def plan(doc, ox, oy, attachment):
    msp = doc.modelspace()
    doc.layers.add("MURI", color=1)
    doc.layers.add("TESTI", color=2)
    for a, b in (((0, 0), (12, 0)), ((12, 0), (12, 9)), ((12, 9), (0, 9)), ((0, 9), (0, 0))):
        msp.add_line((ox + a[0], oy + a[1]), (ox + b[0], oy + b[1]), dxfattribs={"layer": "MURI"})
    msp.add_mtext(NOTE, dxfattribs={"insert": (ox + 0.5, oy - 0.5), "char_height": 0.25, "width": 9,
                                    "layer": "TESTI", "attachment_point": attachment})
    return doc


def corpus():
    """Name, DXF version, origin, attachment of the note."""
    return [
        ("note_r2018", "R2018", -40.0, 20.0, 1),
        ("note_r2000", "R2000", 3.0, 1.5, 1),
        ("note_centro_r2010", "R2010", 0.0, 0.0, 2),
    ]


def write(outdir):
    os.makedirs(outdir, exist_ok=True)
    out = {}
    for name, version, ox, oy, attachment in corpus():
        doc = plan(ezdxf.new(version, setup=True), ox, oy, attachment)
        path = os.path.join(outdir, name + ".dxf")
        doc.saveas(path)
        msp = ezdxf.readfile(path).modelspace()
        tutto = bbox.extents(msp)
        muri = bbox.extents([e for e in msp if e.dxftype() == "LINE"])
        out[name] = {"extmin": list(tutto.extmin)[:2], "extmax": list(tutto.extmax)[:2],
                     "geomin": list(muri.extmin)[:2], "geomax": list(muri.extmax)[:2]}
        if out[name]["extmin"][1] >= out[name]["geomin"][1]:
            raise SystemExit("%s: the note does not reach below the walls" % name)
    with open(os.path.join(outdir, "note.json"), "w", encoding="utf-8") as f:
        json.dump(out, f, indent=1)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    write(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

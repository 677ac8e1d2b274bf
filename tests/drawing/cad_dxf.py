#!/usr/bin/python3
"""Writes drawings as other CAD programs write them (ezdxf leaves out the
groups that hold their default, as AutoCAD does) into OUTDIR:

    cad_dxf.py OUTDIR

  scala_inserimento.dxf  R2000, centimetres: a wall line of 1000, a block ARMADIO
                         (a 100 x 60 rectangle) inserted at (500, 200) without
                         scale groups, and a linear dimension of the wall with
                         its picture block
  note_2018.dxf          R2018: MTEXT notes, one of them with columns (an
                         embedded object after group 101), at known places
  piano_cad.dxf          R2000: a plan with a HATCH, a LEADER, a MULTILEADER, a
                         MESH and a WIPEOUT in model space and, in paper space,
                         a TEXT, a LINE and a VIEWPORT
  solo_blocchi.dxf       R2000: a block definition and no entity
"""

import os
import sys

import ezdxf
import ezdxf.math
import ezdxf.render


def scala_inserimento(path):
    doc = ezdxf.new("R2000", setup=True)
    doc.header["$INSUNITS"] = 5
    msp = doc.modelspace()
    msp.add_line((0, 0), (1000, 0), dxfattribs={"layer": "MURI"})
    armadio = doc.blocks.new("ARMADIO")
    armadio.add_lwpolyline([(0, 0), (100, 0), (100, 60), (0, 60)], close=True)
    msp.add_blockref("ARMADIO", (500, 200))
    dim = msp.add_linear_dim(base=(0, -100), p1=(0, 0), p2=(1000, 0), dimstyle="EZDXF")
    dim.render()
    doc.saveas(path)


def note_2018(path):
    doc = ezdxf.new("R2018", setup=True)
    msp = doc.modelspace()
    msp.add_line((0, 0), (200, 100))
    msp.add_mtext("SOGGIORNO", dxfattribs={"insert": (50, 80), "char_height": 2.5})
    colonne = msp.add_mtext_static_columns(
        ["CUCINA", "BAGNO"], width=40, gutter_width=5, height=20,
        dxfattribs={"insert": (120, 60), "char_height": 3.5})
    colonne.dxf.layer = "NOTE"
    doc.saveas(path)


def piano_cad(path):
    doc = ezdxf.new("R2000", setup=True)
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (800, 0), (800, 500), (0, 500)], close=True, dxfattribs={"layer": "MURI"})
    tratteggio = msp.add_hatch(color=3, dxfattribs={"layer": "TRATTEGGI"})
    tratteggio.paths.add_polyline_path([(0, 0), (400, 0), (400, 250), (0, 250)], is_closed=True)
    tratteggio.set_pattern_fill("ANSI31", scale=10)
    pieno = msp.add_hatch(color=5)
    pieno.paths.add_polyline_path([(500, 300), (700, 300), (700, 450)], is_closed=True)
    msp.add_leader([(100, 400), (200, 450), (260, 450)], dxfattribs={"layer": "NOTE"})
    ml = msp.add_multileader_mtext("Standard")
    ml.set_content("Caldaia", char_height=10)
    ml.add_leader_line(ezdxf.render.ConnectionSide.left, [(600, 100)])
    ml.build(insert=ezdxf.math.Vec2(650, 150))
    mesh = msp.add_mesh()
    with mesh.edit_data() as data:
        data.vertices = [(900, 0, 0), (1000, 0, 0), (1000, 100, 0), (900, 100, 0)]
        data.faces = [(0, 1, 2, 3)]
    msp.add_wipeout([(300, 300), (350, 300), (350, 340), (300, 340)])
    psp = doc.layout("Layout1")
    psp.add_text("TAVOLA 1", dxfattribs={"insert": (20, 20), "height": 5})
    psp.add_line((10, 10), (400, 10))
    psp.add_viewport(center=(200, 140), size=(360, 240), view_center_point=(400, 250), view_height=600)
    doc.saveas(path)


def solo_blocchi(path):
    doc = ezdxf.new("R2000")
    doc.blocks.new("SEDIA").add_circle((0, 0), 20)
    doc.saveas(path)


def main(out):
    os.makedirs(out, exist_ok=True)
    for nome, fa in (("scala_inserimento", scala_inserimento), ("note_2018", note_2018),
                     ("piano_cad", piano_cad), ("solo_blocchi", solo_blocchi)):
        fa(os.path.join(out, nome + ".dxf"))


if __name__ == "__main__":
    main(sys.argv[1])

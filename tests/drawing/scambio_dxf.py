#!/usr/bin/python3
"""Writes with ezdxf the drawings whose written copies other programs must
read as the originals, into OUTDIR:

    scambio_dxf.py OUTDIR

  stili.dxf           R2000: six text styles named in mixed case (two of them
                      TrueType fonts given only by their family name, without
                      a font file), an MTEXT and two TEXTs that name them
  giappone_r12.dxf    R12, $DWGCODEPAGE ANSI_932: layers and a text in Japanese
  cina_2013.dxf       R2013 (UTF-8, $DWGCODEPAGE ANSI_1252): layers and a text
                      in Chinese, a text in Italian
  dialetto_r12.dxf    R12 with a HATCH and a LEADER written as some programs
                      write them in that version, without subclass markers
  linee_infinite.dxf  R2000: an XLINE and a RAY beside a LINE, and a block
                      ASSI of an XLINE and a LINE, inserted once
  carta_r12.dxf       R12: a plan in model space, a TEXT and a VIEWPORT in
                      paper space
"""

import os
import sys

import ezdxf


def stili(path):
    doc = ezdxf.new("R2000")
    for nome, font in (("Titoli", "arial.ttf"), ("Note", "romans.shx"), ("Quote", "isocp.shx"),
                       ("Grande", "txt.shx")):
        doc.styles.new(nome, dxfattribs={"font": font})
    for nome, famiglia in (("Annotazioni", "Arial"), ("Tabelle", "Times New Roman")):
        doc.styles.new(nome, dxfattribs={"font": ""}).set_extended_font_data(family=famiglia)
    msp = doc.modelspace()
    msp.add_line((0, 0), (20, 10))
    msp.add_mtext("SOGGIORNO", dxfattribs={"style": "Titoli", "insert": (2, 8), "char_height": 1})
    msp.add_text("Muro portante", dxfattribs={"style": "Note", "insert": (2, 5), "height": 0.5})
    msp.add_text("h = 2,70", dxfattribs={"style": "Annotazioni", "insert": (2, 3), "height": 0.5})
    doc.saveas(path)


def giappone_r12(path):
    doc = ezdxf.new("R12")
    doc.encoding = "cp932"
    doc.header["$DWGCODEPAGE"] = "ANSI_932"
    doc.layers.add("壁", color=1)
    doc.layers.add("窓", color=5)
    doc.layers.add("扉_a", color=3)
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "壁"})
    msp.add_line((10, 0), (10, 8), dxfattribs={"layer": "壁"})
    msp.add_line((2, 0), (4, 0), dxfattribs={"layer": "窓"})
    msp.add_arc((6, 0), 0.9, 0, 90, dxfattribs={"layer": "扉_a"})
    msp.add_text("居間", dxfattribs={"layer": "壁", "insert": (3, 4), "height": 0.5})
    doc.saveas(path)


def cina_2013(path):
    doc = ezdxf.new("R2013")
    doc.layers.add("墙体", color=1)
    doc.layers.add("门窗", color=4)
    msp = doc.modelspace()
    msp.add_line((0, 0), (12, 0), dxfattribs={"layer": "墙体"})
    msp.add_line((3, 0), (5, 0), dxfattribs={"layer": "门窗"})
    msp.add_text("客厅", dxfattribs={"layer": "墙体", "insert": (4, 3), "height": 0.5})
    msp.add_text("Città", dxfattribs={"insert": (4, 1), "height": 0.5})
    doc.saveas(path)


def gruppi(coppie):
    return "".join("%3d\n%s\n" % (codice, valore) for codice, valore in coppie)


# A solid HATCH of one closed polyline boundary, and a LEADER of three
# vertices, in the dialect of R12: the groups of the kind without the 100
# groups that name its subclasses.
TRATTEGGIO_R12 = gruppi([
    (0, "HATCH"), (8, "TRATTEGGI"), (62, "3"), (10, "0.0"), (20, "0.0"), (30, "0.0"),
    (210, "0.0"), (220, "0.0"), (230, "1.0"), (2, "SOLID"), (70, "1"), (71, "0"), (91, "1"),
    (92, "3"), (72, "0"), (73, "1"), (93, "4"),
    (10, "0.0"), (20, "0.0"), (10, "40.0"), (20, "0.0"), (10, "40.0"), (20, "25.0"), (10, "0.0"), (20, "25.0"),
    (97, "0"), (75, "0"), (76, "1"), (98, "0"),
])
FRECCIA_R12 = gruppi([
    (0, "LEADER"), (8, "NOTE"), (3, "STANDARD"), (71, "1"), (72, "0"), (73, "3"), (74, "0"), (75, "0"),
    (40, "0.0"), (41, "0.0"), (76, "3"),
    (10, "10.0"), (20, "40.0"), (30, "0.0"), (10, "20.0"), (20, "45.0"), (30, "0.0"),
    (10, "26.0"), (20, "45.0"), (30, "0.0"),
    (210, "0.0"), (220, "0.0"), (230, "1.0"),
])


def dialetto_r12(path):
    doc = ezdxf.new("R12")
    doc.layers.add("TRATTEGGI", color=3)
    doc.layers.add("NOTE", color=2)
    doc.modelspace().add_line((0, 0), (80, 0))
    doc.saveas(path)
    with open(path, "rb") as f:
        testo = f.read().decode("cp1252")
    # The two records go at the end of the ENTITIES section.
    fine = testo.index("ENTITIES")
    fine = testo.index("  0\nENDSEC", fine)
    testo = testo[:fine] + TRATTEGGIO_R12 + FRECCIA_R12 + testo[fine:]
    with open(path, "wb") as f:
        f.write(testo.encode("cp1252"))


def linee_infinite(path):
    doc = ezdxf.new("R2000")
    assi = doc.blocks.new("ASSI")
    assi.add_xline((0, 0), (0, 1))
    assi.add_line((0, 0), (1, 0))
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 10))
    msp.add_xline((0, 0), (1, 1))
    msp.add_ray((5, 0), (1, 0))
    msp.add_blockref("ASSI", (3, 3))
    doc.saveas(path)


def carta_r12(path):
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    for a, b in (((0, 0), (100, 0)), ((100, 0), (100, 50)), ((100, 50), (0, 50)), ((0, 50), (0, 0))):
        msp.add_line(a, b)
    carta = doc.layout()
    carta.add_text("TAVOLA 1", dxfattribs={"insert": (20, 20), "height": 5})
    carta.add_viewport(center=(150, 100), size=(240, 150), view_center_point=(50, 25), view_height=60)
    doc.saveas(path)


def main(out):
    os.makedirs(out, exist_ok=True)
    for nome, fa in (("stili", stili), ("giappone_r12", giappone_r12), ("cina_2013", cina_2013),
                     ("dialetto_r12", dialetto_r12), ("linee_infinite", linee_infinite), ("carta_r12", carta_r12)):
        fa(os.path.join(out, nome + ".dxf"))


if __name__ == "__main__":
    main(sys.argv[1])

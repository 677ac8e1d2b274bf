#!/usr/bin/python3
"""Writes with ezdxf the drawings that a save must give back whole, into
OUTDIR:

    salvataggio_dxf.py OUTDIR

  fogli.dxf           R2000: a plan in model space and three paper-space
                      layouts after the model, "PIANTA" (a TEXT and a
                      VIEWPORT), "SEZIONE" (two LINEs) and "DIN A1 Title
                      Block" (a CIRCLE), in that order
  quote_vuote.dxf     R2000: a dimension style "VUOTO" whose record holds its
                      name and flags and no variable, beside "Standard"
  pagina_r12.dxf      R12 without $DWGCODEPAGE: a layer whose name holds the
                      bytes 0x81 and 0x8D, which Windows-1252 leaves
                      undecoded, and a layer "ƒ_muro" (ƒ, 0x83, has no upper
                      case in Windows-1252), each with a LINE
  forme.dxf           R2000: the shape-file text style (empty name, font
                      ltypeshp.shx) and DWGPROPS naming the author "Ada Rossi"
  millimetri.dxf      R2000: a plan in millimetres far from the origin, with
                      LWPOLYLINEs of 0.4 mm and an IMAGE of 0.0254 mm pixels
  handle_alti.dxf     R12 with handles: a LINE whose handle is
                      FFFFFFFFFFFFFFFE, the largest but one, and a $HANDSEED
                      FFFFFFFFFFFFFFFF
  handle_alti_2000.dxf  the same in R2000, with an IMAGE and its IMAGEDEF
  fogli_viste.dxf     R2000: four LINEs of 100 in model space and three
                      layouts, each with a VIEWPORT: "PIANTA" (and a TEXT),
                      "SEZIONE" (and two LINEs of 200) and "PROSPETTO" (and a
                      CIRCLE)
  estremi.dxf         R2000: two LINEs and a paper-space VIEWPORT, $EXTMIN
                      (16.11, 7.13) and $EXTMAX (116.37, 57.29), numbers that
                      single precision does not hold

    salvataggio_dxf.py --misura FILE

prints as JSON, for a DXF file or the drawing a project file carries, each
layout's entities by type, its LINEs' longest coordinate and its viewports'
centre, width, height, view centre and view height ("viste").
"""

import io
import json
import xml.etree.ElementTree as ElementTree

import os
import sys

import ezdxf


def fogli(path):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for a, b in (((0, 0), (100, 0)), ((100, 0), (100, 50)), ((100, 50), (0, 50)), ((0, 50), (0, 0))):
        msp.add_line(a, b)
    pianta = doc.layouts.get("Layout1")
    doc.layouts.rename("Layout1", "PIANTA")
    pianta.add_text("PIANTA PIANO TERRA", dxfattribs={"insert": (20, 20), "height": 5})
    pianta.add_viewport(center=(150, 100), size=(240, 150), view_center_point=(50, 25), view_height=60)
    sezione = doc.layouts.new("SEZIONE")
    sezione.add_line((0, 0), (200, 0))
    sezione.add_line((0, 0), (0, 100))
    cartiglio = doc.layouts.new("DIN A1 Title Block")
    cartiglio.add_circle((50, 50), 10)
    doc.saveas(path)


def fogli_viste(path, solidi=False):
    """fogli_viste.dxf; with `solidi` a 3DSOLID in model space and a 3DSOLID
    and a MULTILEADER in "SEZIONE" (tests/plan/solidi_dxf.py)."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for a, b in (((0, 0), (100, 0)), ((100, 0), (100, 50)), ((100, 50), (0, 50)), ((0, 50), (0, 0))):
        msp.add_line(a, b)
    doc.layouts.rename("Layout1", "PIANTA")
    pianta = doc.layout("PIANTA")
    pianta.add_text("PIANTA PIANO TERRA", dxfattribs={"insert": (20, 20), "height": 5})
    pianta.add_viewport(center=(150, 100), size=(240, 150), view_center_point=(50, 25), view_height=60)
    sezione = doc.layouts.new("SEZIONE")
    sezione.add_line((0, 0), (200, 0))
    sezione.add_line((0, 0), (0, 100))
    sezione.add_viewport(center=(300, 200), size=(180, 120), view_center_point=(40, 20), view_height=80)
    prospetto = doc.layouts.new("PROSPETTO")
    prospetto.add_circle((50, 50), 10)
    prospetto.add_viewport(center=(400, 300), size=(100, 60), view_center_point=(30, 10), view_height=40)
    if solidi:
        for spazio in (msp, sezione):
            solido = spazio.add_3dsolid()
            solido.sat = ["400 0 1 0", "16 Caldavia prova", "body $-1 -1 $-1 $1 $-1 $2 #"]
        nota = sezione.add_multileader_mtext("Standard")
        nota.set_content("Caldaia", char_height=5)
        nota.add_leader_line(ezdxf.render.ConnectionSide.left, [(60, 40)])
        nota.build(insert=ezdxf.math.Vec2(80, 60))
    doc.saveas(path)


def estremi(path):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_line((16.11, 7.13), (116.37, 7.13))
    msp.add_line((116.37, 7.13), (116.37, 57.29))
    doc.layout("Layout1").add_viewport(center=(150, 100), size=(240, 150), view_center_point=(66.24, 32.21),
                                       view_height=60)
    doc.saveas(path)
    # ezdxf writes the extents of an empty drawing.
    with open(path, encoding="cp1252") as f:
        righe = f.read().split("\n")
    for nome, valori in (("$EXTMIN", ("16.11", "7.13", "0.0")), ("$EXTMAX", ("116.37", "57.29", "0.0"))):
        i = righe.index(nome)
        for k, v in enumerate(valori):
            righe[i + 2 + 2 * k] = v
    with open(path, "w", encoding="cp1252", newline="\n") as f:
        f.write("\n".join(righe))


def misura(path):
    with open(path, "rb") as f:
        dati = f.read()
    if path.lower().endswith(".fvn"):
        testo = ElementTree.fromstring(dati).find(".//FileDXF").text.replace("\r\n", "\n")
        doc = ezdxf.read(io.StringIO(testo))
    else:
        doc = ezdxf.readfile(path)
    fogli = {}
    for layout in doc.layouts:
        tipi, linee, viste = {}, 0.0, []
        for e in layout:
            tipi[e.dxftype()] = tipi.get(e.dxftype(), 0) + 1
            if e.dxftype() == "LINE":
                linee = max([linee] + [abs(c) for p in (e.dxf.start, e.dxf.end) for c in (p[0], p[1])])
            if e.dxftype() == "VIEWPORT" and e.dxf.get("id", 2) != 1:
                viste.append([e.dxf.center[0], e.dxf.center[1], e.dxf.width, e.dxf.height,
                              e.dxf.view_center_point[0], e.dxf.view_center_point[1], e.dxf.view_height])
        fogli[layout.name] = {"tipi": tipi, "linee": linee, "viste": sorted(viste)}
    print(json.dumps(fogli))


def gruppi_record(testo, tipo, nome, tenuti):
    """The text with the record of the table `tipo` named `nome` cut to the
    groups whose codes are in `tenuti`."""
    righe = testo.split("\n")
    i = 0
    fuori = []
    while i < len(righe) - 1:
        codice, valore = righe[i].strip(), righe[i + 1]
        if codice == "0" and valore.strip() == tipo:
            fine = i + 2
            while righe[fine].strip() != "0":
                fine += 2
            record = list(zip(righe[i:fine:2], righe[i + 1:fine:2]))
            if any(c.strip() == "2" and v.strip() == nome for c, v in record):
                record = [(c, v) for c, v in record if c.strip() in tenuti]
            for c, v in record:
                fuori += [c, v]
            i = fine
            continue
        fuori += [righe[i], valore]
        i += 2
    fuori += righe[i:]
    return "\n".join(fuori)


def quote_vuote(path):
    doc = ezdxf.new("R2000")
    doc.dimstyles.new("VUOTO")
    doc.modelspace().add_line((0, 0), (10, 0))
    doc.saveas(path)
    with open(path, encoding="cp1252") as f:
        testo = f.read()
    testo = gruppi_record(testo, "DIMSTYLE", "VUOTO", {"0", "105", "100", "2", "70", "330"})
    with open(path, "w", encoding="cp1252", newline="\n") as f:
        f.write(testo)


def strati_segnaposto(path, versione, encoding=None):
    """Saves a drawing of two layers STRATOSEGNAPOSTO1 and 2, each with a
    LINE, and gives back its bytes, for the names to be put in."""
    doc = ezdxf.new(versione)
    if encoding:
        doc.encoding = encoding
    doc.layers.add("STRATOSEGNAPOSTO1", color=1)
    doc.layers.add("STRATOSEGNAPOSTO2", color=3)
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "STRATOSEGNAPOSTO1"})
    msp.add_line((0, 5), (10, 5), dxfattribs={"layer": "STRATOSEGNAPOSTO2"})
    doc.saveas(path)
    with open(path, "rb") as f:
        return f.read()


def pagina_r12(path):
    dati = strati_segnaposto(path, "R12")
    # ezdxf writes $DWGCODEPAGE; a file without it is read as Windows-1252.
    inizio = dati.index(b"$DWGCODEPAGE")
    inizio = dati.rindex(b"\n", 0, inizio)
    inizio = dati.rindex(b"\n", 0, inizio) + 1
    fine = dati.index(b"\n", dati.index(b"$DWGCODEPAGE"))
    fine = dati.index(b"\n", fine + 1)
    fine = dati.index(b"\n", fine + 1) + 1
    dati = dati[:inizio] + dati[fine:]
    dati = dati.replace(b"STRATOSEGNAPOSTO1", b"MURO_\x81\x8d").replace(b"STRATOSEGNAPOSTO2", b"\x83_muro")
    with open(path, "wb") as f:
        f.write(dati)


def forme(path):
    doc = ezdxf.new("R2000")
    doc.styles.add_shx("ltypeshp.shx")
    proprieta = doc.rootdict.add_xrecord("DWGPROPS")
    proprieta.reset([(1, "DWGPROPS COOKIE"), (2, ""), (3, ""), (4, ""), (6, ""), (7, ""), (8, "Ada Rossi")])
    doc.modelspace().add_line((0, 0), (10, 0))
    doc.saveas(path)


def millimetri(path):
    doc = ezdxf.new("R2000")
    doc.header["$INSUNITS"] = 4
    msp = doc.modelspace()
    x0, y0 = 3_200_000_000.0, 5_000_000_000.0
    for i in range(5):
        x = x0 + i * 1000.0
        msp.add_lwpolyline([(x, y0), (x + 0.4, y0), (x + 0.4, y0 + 0.4)])
    msp.add_line((x0, y0), (x0 + 10_000.0, y0 + 5_000.0))
    definizione = doc.add_image_def(filename="foto.png", size_in_pixel=(640, 480))
    msp.add_image(definizione, insert=(x0, y0), size_in_units=(640 * 0.0254, 480 * 0.0254))
    doc.saveas(path)


def handle_alti(path, versione="R12"):
    doc = ezdxf.new(versione)
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0))
    if versione != "R12":
        definizione = doc.add_image_def(filename="foto.png", size_in_pixel=(64, 48))
        msp.add_image(definizione, insert=(0, 10), size_in_units=(6.4, 4.8))
    segnaposto = msp.add_line((0, 5), (10, 5))
    vecchio = segnaposto.dxf.handle
    doc.saveas(path)
    with open(path, encoding="cp1252") as f:
        righe = f.read().split("\n")
    for i in range(0, len(righe) - 1, 2):
        if righe[i].strip() == "5" and righe[i + 1].strip() == vecchio:
            righe[i + 1] = "FFFFFFFFFFFFFFFE"
        if righe[i].strip() == "9" and righe[i + 1].strip() == "$HANDSEED":
            righe[i + 3] = "FFFFFFFFFFFFFFFF"
    with open(path, "w", encoding="cp1252", newline="\n") as f:
        f.write("\n".join(righe))


def main(out):
    if out == "--misura":
        misura(sys.argv[2])
        return
    os.makedirs(out, exist_ok=True)
    for nome, fa in (("fogli", fogli), ("quote_vuote", quote_vuote), ("pagina_r12", pagina_r12), ("forme", forme),
                     ("millimetri", millimetri), ("handle_alti", handle_alti),
                     ("handle_alti_2000", lambda p: handle_alti(p, "R2000")), ("fogli_viste", fogli_viste),
                     ("estremi", estremi)):
        fa(os.path.join(out, nome + ".dxf"))


if __name__ == "__main__":
    main(sys.argv[1])

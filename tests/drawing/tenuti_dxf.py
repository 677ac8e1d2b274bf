#!/usr/bin/python3
"""Writes with ezdxf the drawings whose groups the model does not take
apart, into OUTDIR:

    tenuti_dxf.py OUTDIR

  quote_proprie.dxf   R2000: a linear DIMENSION whose own overrides (ACAD
                      extended data "DSTYLE") set DIMSCALE 48, DIMASZ 2.5,
                      DIMTXT 3 and DIMEXE 1.25, and a LINE with extended
                      data of an application of its own ("CALDAVIA_PROVA":
                      a text, a position, a distance)
  attributi.dxf       R2000: a block with two ATTDEFs inserted with two
                      ATTRIBs, one aligned to the middle (72 = 1, 74 = 2),
                      one to the top (74 = 3)
  colonne.dxf         R2018: an MTEXT in two static columns (its defined
                      height, 46, and its embedded object, 101)
  ritagli.dxf         R2000: an IMAGE clipped to the rectangle (-0.5, -0.5)
                      to (87.5, 79.5), and five IMAGEs whose clip of two
                      vertices says 0, 1, 3, -1 and 2147483647 in group 91
  strati_932.dxf      R2000, $DWGCODEPAGE ANSI_932: layers "MURO" followed by
                      the bytes 85 86 and 85 87, which the page does not
                      decode, each with a LINE
  strati_949.dxf      the same with ANSI_949 and the bytes C8 41, C9 41
  tabelle.dxf         R2000: a dimension style whose text style (340) is
                      one of its own and whose angular zeros (79) are
                      suppressed, a text style with extended data, a layer
                      not plotted (290) of lineweight 0.35 (370), a dashed
                      line type, and header variables the model does not
                      hold ($INSUNITS 6, $CELTSCALE 0.5, $MEASUREMENT 1)
  oggetti.dxf         R2007: the objects ezdxf makes (materials, the
                      dictionaries of colours, table, multileader and
                      visual styles, plot settings, scales, its variables)
                      and a dictionary of its own, "CALDAVIA_DATI", whose
                      XRECORD "IMPIANTO" holds a text and a number; a
                      second multiline style "DOPPIA" (fill colour 3, three
                      lines) and an MLINE of it, two GROUPs of two LINEs
                      each, an IMAGE of 640 x 480 pixels and its IMAGEDEF
  oggetti_alti.dxf    the same, its first LINE's handle FFFFFFFFFFFFFFFE (and
                      its group's pointer to it), which leaves a write no
                      room above it

    tenuti_dxf.py --misura FILE prints, as one JSON object, what ezdxf reads
of those groups: each DIMENSION's overrides, each entity's extended data,
each ATTRIB's alignment, each MTEXT's defined height and columns, each
IMAGE's clip (group 91 and its vertices), the layers' names and those of
the LINEs, upper-cased as names compare (a byte the page does not decode as the unpaired surrogate
U+DC00 plus the byte).
"""

import collections
import json
import os
import sys

import ezdxf

from salvataggio_dxf import strati_segnaposto


def quote_proprie(path):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 0))
    quota = msp.add_linear_dim(base=(0, 10), p1=(0, 0), p2=(100, 0),
                               override={"dimscale": 48, "dimasz": 2.5, "dimtxt": 3, "dimexe": 1.25})
    quota.render()
    doc.appids.new("CALDAVIA_PROVA")
    linea = msp.add_line((0, 20), (50, 20))
    linea.set_xdata("CALDAVIA_PROVA", [(1000, "muro esterno"), (1011, (10, 20, 0)), (1041, 2.5)])
    doc.saveas(path)


def attributi(path):
    doc = ezdxf.new("R2000")
    blocco = doc.blocks.new("TARGA")
    blocco.add_line((0, 0), (10, 0))
    blocco.add_attdef("VANO", (0, 1), dxfattribs={"height": 0.5})
    blocco.add_attdef("PIANO", (0, 2), dxfattribs={"height": 0.5})
    msp = doc.modelspace()
    inserito = msp.add_blockref("TARGA", (20, 20))
    inserito.add_attrib("VANO", "Soggiorno", (20, 21), dxfattribs={"height": 0.5, "halign": 1, "valign": 2,
                                                                    "align_point": (22, 21)})
    inserito.add_attrib("PIANO", "Terra", (20, 22), dxfattribs={"height": 0.5, "valign": 3,
                                                                 "align_point": (20, 22)})
    doc.saveas(path)


def colonne(path):
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    msp.add_mtext_static_columns(["Prima colonna del testo", "Seconda colonna del testo"],
                                 width=20, gutter_width=2, height=30, dxfattribs={"insert": (5, 50)})
    doc.saveas(path)


def ritagli(path):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    definizione = doc.add_image_def(filename="pianta.png", size_in_pixel=(88, 80))
    immagine = msp.add_image(definizione, insert=(0, 0), size_in_units=(8.8, 8.0))
    immagine.set_boundary_path([(-0.5, -0.5), (87.5, 79.5)])
    segnaposto = []
    for i in range(5):
        altra = msp.add_image(definizione, insert=(20 + 10 * i, 0), size_in_units=(8.8, 8.0))
        altra.set_boundary_path([(10.5, 10.5), (70.5, 60.5)])
        segnaposto.append(altra.dxf.handle)
    doc.saveas(path)
    with open(path, encoding="cp1252") as f:
        righe = f.read().split("\n")
    conteggi = dict(zip(segnaposto, ("0", "1", "3", "-1", "2147483647")))
    corrente = None
    for i in range(0, len(righe) - 1, 2):
        codice, valore = righe[i].strip(), righe[i + 1].strip()
        if codice == "0":
            corrente = None
        elif codice == "5":
            corrente = valore
        elif codice == "91" and corrente in conteggi:
            righe[i + 1] = conteggi[corrente]
    with open(path, "w", encoding="cp1252", newline="\n") as f:
        f.write("\n".join(righe))


def tabelle(path):
    doc = ezdxf.new("R2000")
    doc.styles.new("NOTE", dxfattribs={"font": "arial.ttf"})
    doc.appids.new("CALDAVIA_PROVA")
    stile = doc.styles.new("TITOLI", dxfattribs={"font": "txt.shx"})
    stile.set_xdata("CALDAVIA_PROVA", [(1000, "titoli"), (1070, 3)])
    quote = doc.dimstyles.new("QUOTE")
    quote.dxf.dimtxsty = "NOTE"
    quote.dxf.dimazin = 3
    doc.layers.add("ARREDI", lineweight=35).dxf.plot = 0
    doc.linetypes.add("TRATTO", pattern=[1.0, 0.75, -0.25], description="Tratto __ __")
    doc.header["$INSUNITS"] = 6
    doc.header["$CELTSCALE"] = 0.5
    doc.header["$MEASUREMENT"] = 1
    doc.modelspace().add_line((0, 0), (10, 0), dxfattribs={"layer": "ARREDI", "linetype": "TRATTO"})
    doc.saveas(path)


def oggetti(path, alti=False):
    doc = ezdxf.new("R2007")
    dati = doc.rootdict.add_new_dict("CALDAVIA_DATI")
    dati.add_xrecord("IMPIANTO").reset([(1, "caldaia"), (40, 24.0)])
    msp = doc.modelspace()
    doppia = doc.mline_styles.new("DOPPIA")
    doppia.dxf.fill_color = 3
    doppia.dxf.description = "Muro doppio"
    for scarto, colore in ((0.15, 1), (0.0, 256), (-0.15, 5)):
        doppia.elements.append(scarto, colore, "BYLAYER")
    msp.add_mline([(0, 50), (40, 50)], dxfattribs={"style_name": "DOPPIA"})
    linee = [msp.add_line((0, 10 * i), (30, 10 * i)) for i in range(4)]
    for nome, membri in (("MURI", linee[:2]), ("TRAMEZZI", linee[2:])):
        gruppo = doc.groups.new(nome, description="Gruppo " + nome.lower())
        gruppo.set_data(membri)
    definizione = doc.add_image_def(filename="rilievo.png", size_in_pixel=(640, 480))
    definizione.dxf.resolution_units = 5
    msp.add_image(definizione, insert=(50, 0), size_in_units=(64, 48))
    doc.saveas(path)
    if alti:
        vecchio = linee[0].dxf.handle
        with open(path, encoding="cp1252") as f:
            righe = f.read().split("\n")
        for i in range(0, len(righe) - 1, 2):
            if righe[i].strip() in ("5", "330", "340") and righe[i + 1].strip() == vecchio:
                righe[i + 1] = "FFFFFFFFFFFFFFFE"
            if righe[i].strip() == "9" and righe[i + 1].strip() == "$HANDSEED":
                righe[i + 3] = "FFFFFFFFFFFFFFFF"
        with open(path, "w", encoding="cp1252", newline="\n") as f:
            f.write("\n".join(righe))


def strati(path, pagina, byte1, byte2):
    dati = strati_segnaposto(path, "R2000", "cp" + pagina[5:])
    dati = dati.replace(b"STRATOSEGNAPOSTO1", b"MURO" + byte1).replace(b"STRATOSEGNAPOSTO2", b"MURO" + byte2)
    with open(path, "wb") as f:
        f.write(dati)


def misura(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    out = {"quote": [], "dati_estesi": [], "attributi": [], "mtext": [], "immagini": [], "strati": [],
           "linee": []}
    for e in msp:
        t = e.dxftype()
        if t == "DIMENSION":
            out["quote"].append(e.override().dimstyle_attribs)
        for app in sorted(e.xdata.data) if e.xdata else []:
            if app != "ACAD":
                out["dati_estesi"].append([t, app, [[c, list(v) if isinstance(v, tuple) else v]
                                                    for c, v in e.get_xdata(app)]])
        if t == "INSERT":
            for a in e.attribs:
                out["attributi"].append([a.dxf.tag, a.dxf.get("halign", 0), a.dxf.get("valign", 0),
                                         list(a.dxf.get("align_point", (0, 0, 0)))])
        elif t == "MTEXT":
            colonne = e.columns
            out["mtext"].append({"testo": e.plain_text(), "altezza": e.dxf.get("defined_height"),
                                 "colonne": None if colonne is None else
                                 [colonne.count, colonne.width, colonne.gutter_width, colonne.defined_height,
                                  list(colonne.heights)]})
        elif t == "IMAGE":
            out["immagini"].append([e.dxf.get("count_boundary_points"), e.dxf.get("clipping_boundary_type"),
                                    [list(v) for v in e.boundary_path]])
        elif t == "LINE":
            out["linee"].append(e.dxf.layer.upper())
    out["strati"] = sorted(layer.dxf.name.upper() for layer in doc.layers)
    # The groups of the table records the model does not hold (by name), each
    # record's extended data; the header variables named.
    tabelle = {}
    for nome, tabella, chiavi in (("LAYER", doc.layers, ("plot", "lineweight")), ("LTYPE", doc.linetypes, ()),
                                  ("STYLE", doc.styles, ()), ("DIMSTYLE", doc.dimstyles, ("dimtxsty", "dimazin"))):
        for r in tabella:
            if r.dxf.name.upper() not in ("ARREDI", "TRATTO", "TITOLI", "QUOTE"):
                continue
            valori = {k: r.dxf.get(k) for k in chiavi}
            if nome == "LTYPE":
                valori["motivo"] = [[c, v] for c, v in r.pattern_tags.tags]
            dati = [[app, [[c, v] for c, v in r.get_xdata(app)]] for app in sorted(r.xdata.data)] if r.xdata else []
            tabelle["%s %s" % (nome, r.dxf.name.upper())] = [valori, dati]
    out["tabelle"] = tabelle
    # The objects: the root dictionary's names in their order and those of
    # each dictionary it names, how many of each type, the XRECORD of the
    # dictionary of its own, the pictures' definitions, the multiline and
    # multileader styles, the groups (each member by its type and start).
    dati = doc.rootdict.get("CALDAVIA_DATI")
    impianto = dati.get("IMPIANTO") if dati is not None else None

    def puntato(handle):
        e = doc.entitydb.get(handle) if handle else None
        if e is None:
            return None
        valori = e.dxf.all_existing_dxf_attribs()
        return [e.dxftype(), valori.get("name", valori.get("filename"))]

    out["oggetti"] = {
        "radice": list(doc.rootdict.keys()),
        "dizionari": {k: list(v.keys()) for k, v in doc.rootdict.items() if v.dxftype() == "DICTIONARY"},
        "tipi": sorted(collections.Counter(o.dxftype() for o in doc.objects).items()),
        "dati": None if impianto is None else [[c, v] for c, v in impianto.tags],
        "definizioni": [[o.dxf.get("filename"), list(o.dxf.get("image_size", ())), list(o.dxf.get("pixel_size", ())),
                         o.dxf.get("class_version"), o.dxf.get("loaded"), o.dxf.get("resolution_units")]
                        for o in doc.objects if o.dxftype() == "IMAGEDEF"],
        "immagini": [puntato(e.dxf.get("image_def_handle")) for e in msp if e.dxftype() == "IMAGE"],
        "stili_multilinea": [[o.dxf.name, o.dxf.get("fill_color"), o.dxf.get("description"),
                              [[x.offset, x.color, x.linetype] for x in o.elements]]
                             for o in doc.objects if o.dxftype() == "MLINESTYLE"],
        "multilinee": [[e.dxf.get("style_name"), puntato(e.dxf.get("style_handle"))]
                       for e in msp if e.dxftype() == "MLINE"],
        "stili_richiamo": [[o.dxf.get("name"), puntato(o.dxf.get("text_style_handle"))]
                           for o in doc.objects if o.dxftype() == "MLEADERSTYLE"],
        "gruppi": [[nome, g.dxf.get("description"), sorted([e.dxftype(), list(e.dxf.start)] for e in g)]
                   for nome, g in doc.groups],
    }
    out["intestazione"] = {v: doc.header.get(v) for v in ("$INSUNITS", "$CELTSCALE", "$MEASUREMENT")}
    print(json.dumps(out))


def main(out):
    os.makedirs(out, exist_ok=True)
    for nome, fa in (("quote_proprie", quote_proprie), ("attributi", attributi), ("colonne", colonne),
                     ("ritagli", ritagli),
                     ("strati_932", lambda p: strati(p, "ANSI_932", b"\x85\x86", b"\x85\x87")),
                     ("strati_949", lambda p: strati(p, "ANSI_949", b"\xc8A", b"\xc9A")),
                     ("tabelle", tabelle), ("oggetti", oggetti),
                     ("oggetti_alti", lambda p: oggetti(p, True))):
        fa(os.path.join(out, nome + ".dxf"))


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--misura":
        misura(sys.argv[2])
    else:
        main(sys.argv[1])

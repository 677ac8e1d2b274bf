#!/usr/bin/python3
"""The write-back survey: every DXF that the tests' scripts make and those
of tests/data/dxf, written by caldavia-dump at R12, 2000 and 2007, read by
ezdxf beside the original and compared group by group:

    rilievo_gruppi.py BUILD_DIR [--esempi N] [--file NAME]

Each entity (paired by its handle where both files hold the same one, else
by its place among those of its type in its layout or block), each table
record (by its name), each object (by its keys under the root dictionary,
else by its handle, else by its type and place) and each header
variable is exported by ezdxf in the original's version and its groups are
compared: a number to 1e-9 of its size, a handle by its presence only. The
differences are counted by kind (version, section, type, group, what
happened); those the version requires (R12 has no HATCH, writes an MTEXT as
TEXT, a group of a later version, a kind or MTEXT columns a version lacks,
a character written \\U+XXXX before 2007, a byte a name's code page leaves
undecoded written as a letter from 2007, a viewport's view held in its
extended data at R12 only, a value that stands for its
absence or that the file does not give, the variables and the active view
a save sets) are marked "(...)", those of the model's own rules (names
upper-cased, fields of single precision, a record for a layer the entities
name) "[...]"; `omitted` is what caldavia-dump counts as left out, printed
beside the number of entities missing from the copies.
Exits 0; prints the counts, and with --esempi N up to N examples of each.
"""

import collections
import glob
import json
import math
import os
import re
import subprocess
import sys
import tempfile

import ezdxf
from ezdxf.lldxf.tagwriter import TagCollector
from ezdxf.sections.headervars import HEADER_VAR_MAP

QUI = os.path.dirname(os.path.abspath(__file__))
RADICE = os.path.dirname(os.path.dirname(QUI))
SCRIPT = ["make_dxf", "cad_dxf", "piante_dxf", "note_dxf", "resa_dxf", "scambio_dxf", "salvataggio_dxf",
          "tenuti_dxf"]
VERSIONI = (12, 2000, 2007)
ACADVER = {12: "AC1009", 2000: "AC1015", 2007: "AC1021"}

# Codes whose values are handles: compared by their presence only.
HANDLE = set(range(320, 370)) | set(range(390, 400)) | {5, 105, 480, 481, 1005}
# The kinds a version lacks, and the kinds R12 and R13 write as another.
MANCANTI_R12 = {"HATCH", "IMAGE", "WIPEOUT", "MLINE", "LEADER", "TOLERANCE", "REGION", "BODY", "3DSOLID",
                "OLE2FRAME", "XLINE", "RAY", "MULTILEADER", "MLEADER", "ACAD_PROXY_ENTITY", "MESH",
                "SURFACE", "EXTRUDEDSURFACE", "HELIX", "UNDERLAY", "PDFUNDERLAY", "DWFUNDERLAY",
                "DGNUNDERLAY", "ARC_DIMENSION", "LIGHT", "SECTION", "ACDBPLACEHOLDER"}
# The header variables a save sets: the version and its code page, the
# release that wrote it and its name, the next handle, the extents (of the
# drawing as written, on the plane), the identities and times of the drawing.
SALVATAGGIO = {"$ACADVER", "$ACADMAINTVER", "$EXTMIN", "$EXTMAX", "$DWGCODEPAGE", "$HANDSEED", "$FINGERPRINTGUID", "$VERSIONGUID",
               "$TDUPDATE", "$TDUUPDATE", "$TDINDWG", "$TDUSRTIMER", "$LASTSAVEDBY"}
# Kinds that came after the version ezdxf lets them be written in: the first
# DXF version that has them.
DAL_FORMATO = {"MESH": "AC1024", "MULTILEADER": "AC1021", "MLEADER": "AC1021"}
# MTEXT columns (the embedded object, group 101) exist from R2018 on.
COLONNE_MTEXT = "AC1032"
CONVERTITI_R12 = {"MTEXT": "TEXT", "ELLIPSE": "POLYLINE", "SPLINE": "POLYLINE", "LWPOLYLINE": "POLYLINE"}


def script_fixtures(cartella):
    percorsi = []
    for nome in SCRIPT:
        fuori = os.path.join(cartella, nome)
        os.makedirs(fuori, exist_ok=True)
        subprocess.run(["/usr/bin/python3", os.path.join(QUI, nome + ".py"), fuori], check=True,
                       stdout=subprocess.DEVNULL)
        percorsi += sorted(glob.glob(os.path.join(fuori, "*.dxf")))
        percorsi += sorted(glob.glob(os.path.join(fuori, "bad", "*.dxf")))
    percorsi += sorted(glob.glob(os.path.join(RADICE, "tests", "data", "dxf", "*.dxf")))
    return percorsi


def leggi(percorso):
    try:
        return ezdxf.readfile(percorso)
    except Exception:
        try:
            from ezdxf import recover
            doc, _ = recover.readfile(percorso)
            return doc
        except Exception:
            return None


def gruppi(entita, versione):
    """The groups ezdxf writes for the entity in `versione`, without its
    handle, owner and application groups (102), handles as such."""
    tc = TagCollector(dxfversion=versione)
    try:
        entita.export_dxf(tc)
    except Exception as ex:
        return [("errore", type(ex).__name__)]
    out = []
    dentro = 0
    for codice, valore in tc.tags:
        if codice == 102:
            dentro += 1 if str(valore).startswith("{") else -1
            continue
        if dentro > 0 or codice in (0, 5, 105, 330):
            continue
        if codice in HANDLE:
            valore = "<handle>"
        out.append((codice, valore))
    return out


TESTI = {"TEXT", "MTEXT", "ATTRIB", "ATTDEF"}


def testo(e):
    return e.text if e.dxftype() == "MTEXT" else e.dxf.get("text", "")


def senza_escape(t):
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), t)


def byte_come_lettere(t):
    """A name's bytes the code page leaves undecoded (ezdxf holds each as
    U+DC00 + byte) as the letters U+0080..U+00FF a UTF-8 file writes them as."""
    return re.sub("[\udc80-\udcff]", lambda m: chr(ord(m.group(0)) - 0xDC00), t) if isinstance(t, str) else t


def uguali(a, b):
    if isinstance(a, (int, float)) and isinstance(b, (int, float)) and not isinstance(a, bool):
        if isinstance(a, float) or isinstance(b, float):
            if math.isnan(a) or math.isnan(b):
                return math.isnan(a) and math.isnan(b)
            return abs(a - b) <= 1e-9 * max(1.0, abs(a), abs(b))
        return a == b
    if isinstance(a, (tuple, list)) and isinstance(b, (tuple, list)):
        return len(a) == len(b) and all(uguali(x, y) for x, y in zip(a, b))
    try:
        return bool(a == b)
    except (TypeError, ValueError):
        return False


def differenze(ga, gb):
    """The groups by code: those lost, added or changed (code, what)."""
    per_a = collections.defaultdict(list)
    per_b = collections.defaultdict(list)
    for c, v in ga:
        per_a[c].append(v)
    for c, v in gb:
        per_b[c].append(v)
    out = []
    for c in sorted(set(per_a) | set(per_b), key=lambda x: (isinstance(x, str), x)):
        va, vb = per_a.get(c, []), per_b.get(c, [])
        if len(va) == len(vb):
            if not all(uguali(x, y) for x, y in zip(va, vb)):
                # Values compared as sets where only their order differs.
                resto = list(vb)
                for x in va:
                    for i, y in enumerate(resto):
                        if uguali(x, y):
                            del resto[i]
                            break
                out.append((c, "ordine" if not resto else "cambiato", va[:3], vb[:3]))
        elif not vb:
            out.append((c, "perso", va[:3], []))
        elif not va:
            out.append((c, "aggiunto", [], vb[:3]))
        else:
            out.append((c, "%d->%d" % (len(va), len(vb)), va[:3], vb[:3]))
    return out


def spazi(doc):
    """Entities by their layout or block, in order."""
    out = {}
    for b in doc.blocks:
        nome = b.name.upper()
        if nome.startswith("*PAPER_SPACE") or nome.startswith("*MODEL_SPACE"):
            nome = nome.split("*")[1][:5] + ("" if nome in ("*PAPER_SPACE", "*MODEL_SPACE") else nome[12:])
        out[nome] = list(b)
    return out


def appaia(ea, eb, per_handle):
    """Pairs of entities: by handle when the copy keeps the original's, else
    by the place among those of their type."""
    coppie, sole_a = [], []
    if per_handle:
        # A handle that names another kind in the copy (but the one R12
        # writes it as) was given anew, the drawing renumbered: those go by
        # their place.
        h = {e.dxf.get("handle"): e for e in eb}
        for e in ea:
            f = h.get(e.dxf.get("handle"))
            if f is not None and f.dxftype() in (e.dxftype(), CONVERTITI_R12.get(e.dxftype())):
                del h[e.dxf.get("handle")]
                coppie.append((e, f))
            else:
                sole_a.append(e)
        resto, sole_a, sole_b = appaia(sole_a, list(h.values()), False)
        return coppie + resto, sole_a, sole_b
    per_tipo = collections.defaultdict(list)
    for e in eb:
        per_tipo[e.dxftype()].append(e)
    for e in ea:
        lista = per_tipo.get(e.dxftype())
        if lista:
            coppie.append((e, lista.pop(0)))
        else:
            sole_a.append(e)
    return coppie, sole_a, [e for lista in per_tipo.values() for e in lista]


def percorsi_oggetti(doc):
    """Each object's place under the root dictionary, by its keys
    ("ACAD_GROUP/G1"), keyed by the object's handle."""
    out = {}
    try:
        radice = doc.rootdict
    except Exception:
        return out
    coda = [(radice, "")]
    out[radice.dxf.handle] = ""
    while coda:
        d, percorso = coda.pop()
        try:
            voci = list(d.items())
        except Exception:
            continue
        for chiave, valore in voci:
            h = getattr(getattr(valore, "dxf", None), "handle", None)
            if h is None or h in out:
                continue
            out[h] = percorso + "/" + chiave
            if valore.dxftype() in ("DICTIONARY", "ACDBDICTIONARYWDFLT"):
                coda.append((valore, out[h]))
    return out


def nome_oggetto(o):
    return getattr(o, "_percorso", "") or ""


def appaia_oggetti(originale, copia):
    """Pairs of objects: by their keys under the root dictionary, else by
    handle, else by their place among those of their type."""
    pa, pb = percorsi_oggetti(originale), percorsi_oggetti(copia)
    la, lb = list(originale.objects), list(copia.objects)
    for o in la:
        o._percorso = pa.get(o.dxf.handle, "")
    for o in lb:
        o._percorso = pb.get(o.dxf.handle, "")
    coppie = []
    per_percorso = {(o.dxftype(), o._percorso): o for o in lb if o._percorso}
    per_handle = {(o.dxftype(), o.dxf.handle): o for o in lb}
    usati = set()
    resto_a = []
    for o in la:
        f = per_percorso.get((o.dxftype(), o._percorso)) if o._percorso else None
        if f is None or id(f) in usati:
            f = per_handle.get((o.dxftype(), o.dxf.handle))
            if f is not None and (id(f) in usati or (f._percorso and f._percorso != o._percorso)):
                f = None
        if f is None:
            resto_a.append(o)
            continue
        usati.add(id(f))
        coppie.append((o, f))
    per_tipo = collections.defaultdict(list)
    for o in lb:
        if id(o) not in usati:
            per_tipo[o.dxftype()].append(o)
    for o in resto_a:
        lista = per_tipo.get(o.dxftype())
        coppie.append((o, lista.pop(0) if lista else None))
    for lista in per_tipo.values():
        coppie += [(None, o) for o in lista]
    return coppie


class Rilievo:
    def __init__(self, esempi):
        self.conti = collections.Counter()
        self.esempi = collections.defaultdict(list)
        self.n_esempi = esempi
        self.omesse = collections.Counter()
        self.mancanti = collections.Counter()

    def nota(self, chiave, esempio):
        self.conti[chiave] += 1
        if len(self.esempi[chiave]) < self.n_esempi:
            self.esempi[chiave].append(esempio)

    def confronta_gruppi(self, v, sezione, tipo, a, b, versione, dove):
        attributi = collections.defaultdict(list)
        for attributo in a.DXFATTRIBS._attribs.values():
            attributi[attributo.code].append(attributo)
        ga, gb = gruppi(a, versione), gruppi(b, versione)
        if v < 2007 and tipo in TESTI:
            # Before R2007 a character the code page lacks is written \U+XXXX.
            ta, tb = testo(a), testo(b)
            if ta != tb and ta == senza_escape(tb):
                self.nota((v, sezione, tipo, "1", "\\U+ (versione)"), "%s %s" % (dove, tipo))
                ga = [g for g in ga if g[0] not in (1, 3)]
                gb = [g for g in gb if g[0] not in (1, 3)]
        colonne = tipo == "MTEXT" and getattr(a, "has_columns", False) and COLONNE_MTEXT > ACADVER[v]
        for codice, cosa, va, vb in differenze(ga, gb):
            definiti = attributi.get(codice, [])
            # A group of a later version than the one written, or one lost
            # or added with the value that stands for its absence, is what
            # the version requires.
            if colonne or (definiti and all((d.dxfversion or "AC1009") > ACADVER[v] for d in definiti)):
                cosa += " (versione)"
            elif v == 12 and tipo == "linetypes" and codice == 74:
                # R12's line types have simple elements only (no 74).
                cosa += " (versione)"
            elif tipo == "VIEWPORT" and (v == 12) != (versione == "AC1009") and (
                    codice in (12, 22, 45) or codice >= 1000):
                # R12 holds a viewport's view in its MVIEW extended data only,
                # later versions in the entity's own groups.
                cosa += " (versione)"
            elif tipo == "MTEXT" and codice == 41 and cosa == "aggiunto" and all(uguali(x, 0.0) for x in vb):
                # A width of 0 does not wrap, as no width.
                cosa += " (predefinito)"
            elif tipo == "viewports" and a.dxf.get("name", "").upper() == "*ACTIVE" and codice in (12, 22, 40, 41):
                # A save centres the active viewport on the drawing's extents.
                cosa += " (salvataggio)"
            elif cosa in ("perso", "aggiunto") and definiti and \
                    all(any(uguali(x, d.default) for d in definiti) for x in va + vb):
                cosa += " (predefinito)"
            elif cosa == "cambiato" and definiti and not any(a.dxf.hasattr(d.name) for d in definiti):
                # The file does not give it: ezdxf exports its own default,
                # the copy the DXF reference's.
                cosa += " (predefinito)"
            elif cosa == "cambiato" and v >= 2007 and len(va) == len(vb) and any(
                    byte_come_lettere(x) != x for x in va) and all(
                    isinstance(x, str) and byte_come_lettere(x).upper() == str(y).upper() for x, y in zip(va, vb)):
                # UTF-8 cannot keep a byte undecoded.
                cosa += " (versione)"
            elif cosa == "cambiato" and len(va) == len(vb) and all(
                    isinstance(x, str) and isinstance(y, str) and x.upper() == y.upper() for x, y in zip(va, vb)):
                # The model holds names upper-cased.
                cosa += " [maiuscole]"
            elif cosa == "cambiato" and len(va) == len(vb) and all(
                    isinstance(x, float) and isinstance(y, float) and abs(x - y) <= 1e-7 * max(1.0, abs(x))
                    for x, y in zip(va, vb)):
                # A field the model holds in single precision.
                cosa += " [singola]"
            self.nota((v, sezione, tipo, codice, cosa), "%s %s: %s -> %s" % (dove, tipo, va, vb))

    def confronta(self, originale, copia, v, nome):
        versione = originale.dxfversion
        # Entities.
        sa, sb = spazi(originale), spazi(copia)
        per_handle = v != 12 or copia.header.get("$HANDLING", 1) != 0
        for spazio, ea in sa.items():
            eb = sb.get(spazio, [])
            coppie, sole_a, sole_b = appaia(ea, eb, per_handle)
            if per_handle and not coppie and ea and eb:
                coppie, sole_a, sole_b = appaia(ea, eb, False)
            for a, b in coppie:
                tipo = a.dxftype()
                if b.dxftype() != tipo:
                    richiesto = v == 12 and CONVERTITI_R12.get(tipo) == b.dxftype()
                    self.nota((v, "entita", tipo, "tipo", "convertito (versione)" if richiesto else "altro tipo"), nome)
                    continue
                self.confronta_gruppi(v, "entita", tipo, a, b, versione, nome + " " + spazio)
            for a in sole_a:
                tipo = a.dxftype()
                # A kind of a later version, one R12 lacks, a layout past the first in R12.
                richiesto = max(getattr(a, "MIN_DXF_VERSION_FOR_EXPORT", "AC1009"),
                                DAL_FORMATO.get(tipo, "AC1009")) > ACADVER[v] or (
                    v == 12 and (tipo in MANCANTI_R12 or tipo in CONVERTITI_R12 or
                                 (spazio.startswith("PAPER") and spazio != "PAPER")))
                self.nota((v, "entita", tipo, "-", "mancante (versione)" if richiesto else "mancante"), nome + " " + spazio)
                if not (v == 12 and tipo in CONVERTITI_R12):
                    self.mancanti[v] += 1
            for b in sole_b:
                self.nota((v, "entita", b.dxftype(), "-", "in piu'"), nome + " " + spazio)
        # Table records.
        layer_usati = {e.dxf.get("layer", "0").upper() for lista in sa.values() for e in lista}
        for tabella in ("layers", "linetypes", "styles", "dimstyles", "appids", "ucs", "views", "viewports",
                        "block_records"):
            ta, tb = getattr(originale, tabella, None), getattr(copia, tabella, None)
            if ta is None:
                continue
            per_nome_b = collections.defaultdict(list)
            for r in (tb or []):
                per_nome_b[r.dxf.get("name", "").upper()].append(r)
            for r in ta:
                chiave = r.dxf.get("name", "").upper()
                if v >= 2007 and not per_nome_b.get(chiave):
                    chiave = byte_come_lettere(r.dxf.get("name", "")).upper()
                if not per_nome_b.get(chiave):
                    richiesto = v == 12 and tabella == "block_records"
                    self.nota((v, "tabella", tabella, "-", "mancante (versione)" if richiesto else "mancante"),
                              nome + " " + chiave)
                    continue
                self.confronta_gruppi(v, "tabella", tabella, r, per_nome_b[chiave].pop(0), versione,
                                      nome + " " + chiave)
            for resto in per_nome_b.values():
                for r in resto:
                    # A layer that entities name and the table lacks gets its
                    # record when read.
                    usato = tabella == "layers" and r.dxf.get("name", "").upper() in layer_usati
                    self.nota((v, "tabella", tabella, "-", "in piu' [nominato]" if usato else "in piu'"),
                              nome + " " + r.dxf.get("name", ""))
        # Objects: R12 has none.
        if v == 12:
            for o in originale.objects:
                self.nota((v, "oggetto", o.dxftype(), "-", "mancante (versione)"), nome)
            self.intestazione(originale, copia, v, nome)
            return
        for a, b in appaia_oggetti(originale, copia):
            tipo = (a or b).dxftype()
            if b is None:
                self.nota((v, "oggetto", tipo, "-", "mancante"), nome)
            elif a is None:
                self.nota((v, "oggetto", tipo, "-", "in piu'"), nome)
            else:
                self.confronta_gruppi(v, "oggetto", tipo, a, b, versione, nome + " " + nome_oggetto(a))
        self.intestazione(originale, copia, v, nome)

    def intestazione(self, originale, copia, v, nome):
        for var in originale.header.varnames():
            va = originale.header.get(var)
            definizione = HEADER_VAR_MAP.get(var)
            dopo = definizione is not None and definizione.mindxf > ACADVER[v]
            if var not in copia.header:
                cosa = "mancante (versione)" if dopo else "mancante (salvataggio)" if var in SALVATAGGIO else "mancante"
                self.nota((v, "intestazione", var, "-", cosa), nome)
                continue
            vb = copia.header.get(var)
            if not uguali(va, vb):
                salvataggio = var in SALVATAGGIO
                if var in ("$EXTMIN", "$EXTMAX"):
                    # Written on the plane: only its z may change.
                    salvataggio = uguali(tuple(va)[:2], tuple(vb)[:2])
                cosa = "cambiato (salvataggio)" if salvataggio else "cambiato"
                self.nota((v, "intestazione", var, "-", cosa), "%s: %r -> %r" % (nome, va, vb))

    def stampa(self):
        totali = collections.Counter()
        for (v, sezione, _, _, cosa), n in self.conti.items():
            totali[(v, sezione, "richiesta" if "(" in cosa else "regola del modello" if "[" in cosa else "rimasta")] += n
        print("differences by version and section: those the version or a save requires (richiesta), those of")
        print("the model's own rules (names upper-cased, single precision), the others (rimasta):")
        for chiave, n in sorted(totali.items(), key=str):
            print("%6d  %s" % (n, "  ".join(str(x) for x in chiave)))
        print("kinds of difference (version, section, type, group, what): count")
        for chiave, n in sorted(self.conti.items(), key=lambda x: (x[0][0], -x[1], str(x[0]))):
            print("%5d  %s" % (n, "  ".join(str(x) for x in chiave)))
            for e in self.esempi[chiave]:
                print("         " + e[:300])
        print("omitted (caldavia-dump):", dict(self.omesse))
        print("entities of the model, the layouts and the blocks missing from the copies:", dict(self.mancanti))


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    build = argv[1]
    esempi = int(argv[argv.index("--esempi") + 1]) if "--esempi" in argv else 0
    solo = argv[argv.index("--file") + 1] if "--file" in argv else None
    dump = os.path.join(build, "caldavia-dump")
    rilievo = Rilievo(esempi)
    with tempfile.TemporaryDirectory() as cartella:
        percorsi = script_fixtures(cartella)
        if solo:
            percorsi = [p for p in percorsi if solo in os.path.basename(p)]
        for p in percorsi:
            nome = os.path.relpath(p, cartella) if p.startswith(cartella) else os.path.relpath(p, RADICE)
            if os.path.getsize(p) > 5_000_000:
                continue
            originale = leggi(p)
            if originale is None:
                continue
            for v in VERSIONI:
                fuori = os.path.join(cartella, "copia_%d.dxf" % v)
                r = subprocess.run([dump, "dxf", p, "--write", fuori, "--version", str(v)], capture_output=True,
                                   text=True, timeout=300)
                if r.returncode != 0:
                    # A damaged file the reader refuses (ezdxf recovers it).
                    rilievo.nota((v, "file", "-", "-", "rifiutato (danneggiato)" if "/bad/" in p else "non scritto"),
                                 nome)
                    continue
                rilievo.omesse[v] += json.loads(r.stdout).get("omitted", 0)
                copia = leggi(fuori)
                if copia is None:
                    rilievo.nota((v, "file", "-", "-", "non letto da ezdxf"), nome)
                    continue
                rilievo.confronta(originale, copia, v, nome)
    rilievo.stampa()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

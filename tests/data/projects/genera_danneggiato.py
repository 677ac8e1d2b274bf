#!/usr/bin/python3
# Writes disegno_danneggiato.fvn beside this script: completo.fvn whose
# drawing is ../dxf/import_metri.dxf come in through a CDATA section that
# left a literal "&#13;" after the name of its ENTITIES section: the header,
# the tables and the blocks read, the entities are never reached, and the
# drawing gives no entity. The project's picture stays as it was.
import os

qui = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(qui, "completo.fvn"), "rb") as f:
    progetto = f.read().decode("utf-8")
with open(os.path.join(qui, "..", "dxf", "import_metri.dxf"), encoding="utf-8") as f:
    righe = f.read().splitlines()
testo = "".join(riga + ("&#13;" if riga == "ENTITIES" else "") + "\n" for riga in righe)
inizio = progetto.index("<FileDXF>") + len("<FileDXF>")
fine = progetto.index("</FileDXF>")
with open(os.path.join(qui, "disegno_danneggiato.fvn"), "wb") as f:
    f.write((progetto[:inizio] + "<![CDATA[" + testo + "]]>" + progetto[fine:]).encode("utf-8"))

#!/usr/bin/env python3
"""The include check: every #include "..." under src/, and every link line of
our libraries, must point down the layer order of the README's Layout, no
folder without widgets may include a ui folder, and siblings of one layer
include each other in one direction only (no cycle among them).

    controllo_inclusioni.py SRC_DIR     checks the tree, lists every include
                                        against the order, exits 1 on any
    controllo_inclusioni.py --collegamenti FILE
                                        checks the link lines the build lists
                                        in FILE (target|folder|libraries) by
                                        the same order
    controllo_inclusioni.py --regole    checks the rules themselves on a table
                                        of includes that must pass and fail
    controllo_inclusioni.py --accessori SRC_DIR
                                        lists every call below app/ of the
                                        program's own instances (settings,
                                        state, report document, ...), and
                                        every use of one's address, exits 1
                                        on any

The tree's check also refuses a header of Qt's widgets module (the files of
the installed QtWidgets include folder: CALDAVIA_QT_WIDGETS, else the
system's) in a folder without widgets; the link lines' check also refuses a
cycle among the libraries of one layer, of any length.

The order, lowest first: platform, core, the subsystems calc / projectfile /
archives / drawing / plan, the logic standing on them (the editor's, the
results', the reports', the exports'), the services that plug them together
(app), the ui folders, the shell app/ui, the two executables. Folders of one
layer are siblings and may include each other where the data needs it, as
long as the includes among the families of a layer form no cycle (a family
that includes another, directly or through a third, is never included back
by it); inside one family (a folder and its sub-folders) the order of the
family holds: the DXF code
below the renderer, a folder's dialog logic on its side of the folder. A ui
folder may include the ui folders of its own layer and of the layers below.
A family may be one that serves its siblings and knows none of them (the
drawing, which knows nothing of the plan drawn on it nor of the project): its
folders, its ui folder too, include only the layers below its own, and of
those not the files the table names.
A folder that is not in the table fails the check until it is given a place.
"""
import contextlib
import io
import os
import re
import sys
import tempfile

# Layers, lowest first. Each entry is a family: its folders in their order
# within the family (a folder may include the ones before it, not the ones
# after it).
STRATI = [
    ("piattaforma", [["platform", "platform/grafici"]]),
    ("nucleo", [["core", "core/dialoghi"]]),
    ("sottosistemi", [
        ["calc", "calc/dialoghi"],
        ["projectfile"],
        ["archives"],
        # The drawing: its model, the DXF code over it, the renderer, the
        # Windows metafile destination, the control with its view and plot.
        ["drawing/modello", "drawing/dxf", "drawing/resa", "drawing/wmf", "drawing/vista"],
        ["plan"],
    ]),
    ("logica", [
        # The project input dialogs serve the editor's logic.
        ["editor/dialoghi", "editor"],
        ["results"],
        ["reports"],
        ["exports"],
    ]),
    ("servizi", [["app"]]),
]
# The ui folders follow, each one layer above the ui of the layer below its
# own folder's; then the shell; then the executables.
UI = ["platform/ui", "core/ui", "archives/ui", "drawing/ui", "plan/ui", "editor/ui", "results/ui", "reports/ui"]
GUSCIO = "app/ui"
ESEGUIBILI = ["app/main.cpp", "app/dump.cpp"]

# Families that serve their siblings and know none of them: each one's
# folders (its ui folder too) include only their own family and the layers
# below it, and of those not the files matched. The drawing knows nothing of
# the plan it draws, nor of the project.
AUTONOME = {
    "drawing": re.compile(r"^core/\w*Progetto\w*\.h$"),
}

# Includes against the order that stay until their mend lands, each with its
# reason: (including file, included file, reason). Empty: the tree keeps the
# order.
ECCEZIONI = []


# Folders without a ui of their own that draw with Qt's widgets module by
# design, each with its reason.
WIDGETS_AMMESSI = {
    # The chart pictures: Qt Charts, a widgets module, drawn on a scene
    # that is never shown.
    "platform/grafici": "the charts are drawn by Qt Charts on a scene never shown",
}

# Where Qt's widgets module keeps its headers, the first found.
CARTELLE_QT_WIDGETS = [
    "/usr/include/x86_64-linux-gnu/qt6/QtWidgets",
    "/usr/include/aarch64-linux-gnu/qt6/QtWidgets",
    "/usr/include/qt6/QtWidgets",
]


def IntestazioniWidgets():
    """The names of the headers of Qt's widgets module (<QWidget>,
    <qwidget.h>, <QtWidgets/QWidget>, <QtWidgets>), from the installed
    module's include folder; None when it is not found."""
    candidate = [os.environ["CALDAVIA_QT_WIDGETS"]] if os.environ.get("CALDAVIA_QT_WIDGETS") else CARTELLE_QT_WIDGETS
    for cartella in candidate:
        if os.path.isdir(cartella):
            nomi = {n for n in os.listdir(cartella) if not n.startswith(".")}
            nomi.add("QtWidgets")
            return nomi
    return None


def Widgets(incluso, intestazioni):
    """Whether an include names a header of the widgets module."""
    nome = incluso[len("QtWidgets/"):] if incluso.startswith("QtWidgets/") else incluso
    return nome in intestazioni


def GiudicaQt(da, incluso, intestazioni):
    """Why the file da (path under src/) may not include the Qt header
    incluso, or None when it may."""
    if not Widgets(incluso, intestazioni):
        return None
    ud = Unita(da)
    if ud in ESEGUIBILI or DiUi(ud) or ud in WIDGETS_AMMESSI:
        return None
    return f"{ud} holds no widgets and includes <{incluso}> of Qt's widgets module"


# The first folder of a path -> the rank of its layer (filled by Posti).
LIVELLO = {}


def Posti():
    """Folder -> (rank, family, position in the family)."""
    posti = {}
    livello = LIVELLO
    for rango, (_, famiglie) in enumerate(STRATI):
        for famiglia in famiglie:
            for posizione, cartella in enumerate(famiglia):
                posti[cartella] = (rango, famiglia[0], posizione)
                livello[cartella.split("/")[0]] = rango
    base = len(STRATI)
    for cartella in UI:
        # Above every folder without widgets; among the ui folders, after the
        # layer of the folder it belongs to.
        posti[cartella] = (base + livello[cartella.split("/")[0]] / 10, cartella, 0)
    posti[GUSCIO] = (base + 1, GUSCIO, 0)
    for eseguibile in ESEGUIBILI:
        posti[eseguibile] = (base + 2, eseguibile, 0)
    return posti


POSTI = Posti()


def Unita(percorso):
    """The unit of the order a file under src/ belongs to: an executable's own
    file, or its folder."""
    return percorso if percorso in ESEGUIBILI else os.path.dirname(percorso)


def DiUi(cartella):
    return cartella == "ui" or cartella.endswith("/ui") or "/ui/" in cartella


def Giudica(da, a):
    """Why the file da (path under src/) may not include a (path under src/),
    or None when it may."""
    ud, ua = Unita(da), Unita(a)
    if ud not in POSTI:
        return f"the folder {ud} has no place in the layer order"
    if ua not in POSTI:
        return f"the folder {ua} has no place in the layer order"
    if ud == ua:
        return None
    if ud not in ESEGUIBILI and not DiUi(ud) and DiUi(ua):
        return f"{ud} holds no widgets and includes the ui folder {ua}"
    rd, fd, pd = POSTI[ud]
    ra, fa, pa = POSTI[ua]
    if ra > rd:
        return f"{ud} is below {ua} in the layer order"
    if ra == rd and fd == fa and pa > pd:
        return f"{ud} is below {ua} in its family"
    famiglia = ud.split("/")[0]
    if famiglia in AUTONOME:
        altra = ua.split("/")[0]
        if altra != famiglia and LIVELLO.get(altra, 0) >= LIVELLO[famiglia]:
            return f"{ud} serves {ua} and knows nothing of it"
        if AUTONOME[famiglia].match(a):
            return f"{ud} knows nothing of the project ({a})"
    return None


INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]')


def TutteLeInclusioni(radice):
    """(file, line number, included name, the included file of ours as a
    path under src/ or None) for every include of one of our files under
    radice, in quotes or brackets."""
    for cartella, sottocartelle, file in os.walk(radice):
        sottocartelle.sort()
        for nome in sorted(file):
            if not nome.endswith((".h", ".cpp")):
                continue
            percorso = os.path.join(cartella, nome)
            relativo = os.path.relpath(percorso, radice).replace(os.sep, "/")
            with open(percorso, encoding="utf-8", errors="replace") as f:
                for numero, riga in enumerate(f, 1):
                    m = INCLUDE.match(riga)
                    if not m:
                        continue
                    incluso = m.group(1)
                    accanto = os.path.normpath(os.path.join(os.path.dirname(relativo), incluso))
                    nostro = None
                    if os.path.isfile(os.path.join(radice, incluso)):
                        nostro = incluso
                    elif os.path.isfile(os.path.join(radice, accanto)):
                        nostro = accanto.replace(os.sep, "/")
                    yield relativo, numero, incluso, nostro


def Inclusioni(radice):
    """(file, line number, included path under src/) for every include of one
    of our files under radice, in quotes or brackets; an include that names
    no file of ours (Qt's, the system's) is left to the compiler."""
    for relativo, numero, _, nostro in TutteLeInclusioni(radice):
        if nostro:
            yield relativo, numero, nostro


def InclusioniEsterne(radice):
    """(file, line number, included name) for every include of one of our
    files under radice that names no file of ours."""
    for relativo, numero, incluso, nostro in TutteLeInclusioni(radice):
        if not nostro:
            yield relativo, numero, incluso


def Fratelli(ud, ua):
    """The families of ud and ua when they are two siblings of one layer (an
    include between them is allowed, but not in a cycle); None otherwise."""
    if ud not in POSTI or ua not in POSTI:
        return None
    rd, fd, _ = POSTI[ud]
    ra, fa, _ = POSTI[ua]
    if rd != ra or fd == fa:
        return None
    return fd, fa


def CicliTraFratelli(inclusioni):
    """The cycles among the families of one layer that the includes
    (da, numero, a) make, each as (families in order, the include that closes
    it): a family that includes a sibling, directly or through another, which
    includes it back."""
    archi = {}
    for da, numero, a in inclusioni:
        coppia = Fratelli(Unita(da), Unita(a))
        if coppia and coppia not in archi:
            archi[coppia] = (da, numero, a)
    vicini = {}
    for (x, y) in archi:
        vicini.setdefault(x, set()).add(y)
    cicli = []
    visti = set()
    for (x, y), prova in sorted(archi.items()):
        # A path from y back to x closes a cycle through the include x -> y.
        precedente = {y: None}
        coda = [y]
        while coda and x not in precedente:
            nodo = coda.pop(0)
            for altro in sorted(vicini.get(nodo, ())):
                if altro not in precedente:
                    precedente[altro] = nodo
                    coda.append(altro)
        if x not in precedente:
            continue
        giro = [x]
        nodo = precedente[x]
        while nodo is not None:
            giro.append(nodo)
            nodo = precedente[nodo]
        giro = [x] + list(reversed(giro[1:]))
        chiave = frozenset(giro)
        if chiave in visti:
            continue
        visti.add(chiave)
        cicli.append((giro, prova))
    return cicli


def ControllaAlbero(radice):
    errori = []
    eccezioni_usate = set()
    contate = 0
    intestazioni = IntestazioniWidgets()
    if intestazioni is None:
        print("the headers of Qt's widgets module are not found: set CALDAVIA_QT_WIDGETS to their folder")
        return 1
    for da, numero, incluso in InclusioniEsterne(radice):
        causa = GiudicaQt(da, incluso, intestazioni)
        if causa:
            errori.append(f"src/{da}:{numero}: includes <{incluso}>: {causa}")
    tutte = list(Inclusioni(radice))
    for giro, (da, numero, a) in CicliTraFratelli(tutte):
        errori.append(f"src/{da}:{numero}: includes {a}: the siblings "
                      + " -> ".join(giro + [giro[0]]) + " include each other in a cycle")
    for da, numero, a in tutte:
        contate += 1
        causa = Giudica(da, a)
        if causa is None:
            continue
        eccezione = next((e for e in ECCEZIONI if e[0] == da and e[1] == a), None)
        if eccezione:
            eccezioni_usate.add(eccezione)
            continue
        errori.append(f"src/{da}:{numero}: includes {a}: {causa}")
    for e in ECCEZIONI:
        if e not in eccezioni_usate:
            errori.append(f"the exception {e[0]} -> {e[1]} is no longer needed: remove it")
    for e in errori:
        print(e)
    if errori:
        print(f"{len(errori)} include(s) against the layer order (tests/inclusioni/controllo_inclusioni.py)")
        return 1
    print(f"all {contate} includes of our files under src/ follow the layer order")
    return 0


def ControllaCollegamenti(percorso):
    """The link lines of our libraries and executables, as the build wrote
    them (target|folder|libraries), judged by the same rules: a library may
    link only the libraries of the folders its folder may include."""
    cartelle = {}
    righe = []
    with open(percorso, encoding="utf-8") as f:
        for riga in f:
            riga = riga.strip()
            if riga:
                bersaglio, cartella, librerie = (riga.split("|") + [""])[:3]
                cartelle[bersaglio] = cartella
                righe.append((bersaglio, cartella, [l for l in librerie.split(";") if l]))
    errori = []
    archi = []  # (a file of the folder, the target, a file of the folder it links)
    for bersaglio, cartella, librerie in righe:
        for libreria in librerie:
            libreria = re.sub(r"^\$<LINK_ONLY:(.*)>$", r"\1", libreria)
            if libreria not in cartelle:
                continue  # Qt, the system's libraries
            # A file of the folder including a file of the other one.
            da = cartella if cartella in ESEGUIBILI else cartella + "/_"
            a = cartelle[libreria] if cartelle[libreria] in ESEGUIBILI else cartelle[libreria] + "/_"
            causa = Giudica(da, a)
            if causa:
                errori.append(f"{bersaglio} links {libreria}: {causa}")
            archi.append((da, bersaglio, a))
    for giro, (_, bersaglio, a) in CicliTraFratelli(archi):
        errori.append(f"{bersaglio} links {a[:-2] if a.endswith('/_') else a}: the libraries of "
                      + " -> ".join(giro + [giro[0]]) + " link each other in a cycle")
    for e in errori:
        print(e)
    if errori:
        print(f"{len(errori)} link(s) against the layer order (tests/inclusioni/controllo_inclusioni.py)")
        return 1
    print(f"the link lines of all {len(righe)} libraries and executables follow the layer order")
    return 0


# Includes the rules must refuse and allow: (including file, included file,
# allowed).
CASI = [
    ("platform/Twips.h", "core/Progetto.h", False),           # upward
    ("core/Progetto.h", "calc/Calcolo.h", False),
    ("calc/Calcolo.cpp", "editor/LogicaProgetto.h", False),
    ("calc/Calcolo.cpp", "core/ui/X.h", False),               # logic on a ui folder
    ("results/X.cpp", "platform/ui/Griglia.h", False),
    ("app/Servizi.cpp", "results/ui/frmGrafici.h", False),
    ("archives/ui/X.cpp", "editor/ui/Y.h", False),            # ui of a higher layer
    ("editor/ui/X.cpp", "app/ui/frmMain.h", False),
    ("app/ui/frmMain.cpp", "app/main.cpp", False),
    ("drawing/dxf/DxfLettura.cpp", "drawing/resa/X.h", False),  # the DXF code on the renderer
    ("drawing/modello/X.h", "drawing/dxf/Y.h", False),
    ("drawing/ui/DrawkelWidget.h", "plan/Piano.h", False),     # the drawing knows nothing of the plan
    ("drawing/vista/X.cpp", "plan/Y.h", False),
    ("drawing/ui/X.cpp", "plan/ui/Y.h", False),
    ("drawing/resa/X.cpp", "archives/Y.h", False),            # nor of its other siblings
    ("drawing/vista/X.cpp", "core/Progetto.h", False),        # nor of the project
    ("drawing/ui/X.cpp", "core/DocumentoProgetto.h", False),
    ("calc/Calcolo.cpp", "calc/dialoghi/DialoghiMotore.h", False),
    ("editor/dialoghi/X.h", "editor/LogicaProgetto.h", False),
    ("platform/Grafico.h", "platform/grafici/ImmagineGrafico.h", False),
    ("nuova/X.h", "core/Progetto.h", False),                  # a folder with no place
    ("core/Progetto.h", "nuova/X.h", False),
    ("core/Progetto.h", "platform/Twips.h", True),            # downward
    ("core/dialoghi/Dialogo.h", "core/Progetto.h", True),
    ("calc/Calcolo.cpp", "projectfile/Scrittura.h", True),   # siblings
    ("projectfile/Scrittura.cpp", "calc/Calcolo.h", True),
    ("plan/X.cpp", "drawing/dxf/Y.h", True),
    ("plan/ui/X.cpp", "drawing/ui/Y.h", True),
    ("drawing/ui/FormPlot.cpp", "core/Impostazioni.h", True),
    ("drawing/ui/X.cpp", "platform/ui/Y.h", True),
    ("drawing/resa/X.cpp", "drawing/dxf/Y.h", True),
    ("editor/Logica.cpp", "editor/dialoghi/X.h", True),
    ("exports/Cened.cpp", "projectfile/Scrittura.h", True),
    ("platform/ui/Griglia.cpp", "platform/grafici/ImmagineGrafico.h", True),
    ("editor/ui/X.cpp", "drawing/ui/Y.h", True),
    ("core/ui/X.cpp", "platform/ui/Y.h", True),
    ("app/ui/frmMain.cpp", "app/Servizi.h", True),
    ("app/dump.cpp", "results/ui/frmGrafici.h", True),        # the executables on top
    ("app/main.cpp", "app/ui/frmMain.h", True),
]


# Includes among siblings and the cycles the check must find in them.
CASI_CICLI = [
    ([("projectfile/X.cpp", "calc/Y.h")], []),                            # one way: allowed
    ([("projectfile/X.cpp", "calc/Y.h"), ("calc/Z.cpp", "projectfile/W.h")],
     [["calc", "projectfile"]]),                                          # both ways
    ([("archives/X.cpp", "calc/Y.h"), ("calc/dialoghi/Z.cpp", "archives/W.h")],
     [["archives", "calc"]]),                                             # a family's sub-folder
    ([("plan/X.cpp", "archives/Y.h"), ("archives/X.cpp", "calc/Y.h"), ("calc/Z.cpp", "plan/W.h")],
     [["archives", "calc", "plan"]]),                                     # through a third
    ([("reports/X.cpp", "results/Y.h"), ("results/Z.cpp", "reports/W.h")],
     [["reports", "results"]]),                                           # the logic's siblings
    ([("archives/ui/X.cpp", "plan/ui/Y.h"), ("plan/ui/Z.cpp", "archives/ui/W.h")],
     [["archives/ui", "plan/ui"]]),                                       # ui folders of one layer
    ([("editor/X.cpp", "calc/Y.h"), ("calc/Z.cpp", "core/W.h")], []),     # across layers: the order judges
]


# Qt headers the tree's check must refuse and allow: (including file,
# included header, allowed).
CASI_QT = [
    ("calc/Calcolo.cpp", "QWidget", False),
    ("core/Comandi.cpp", "QMessageBox", False),
    ("core/Comandi.cpp", "QtWidgets/QMessageBox", False),
    ("projectfile/X.cpp", "qwidget.h", False),
    ("app/Servizi.cpp", "QtWidgets", False),
    ("reports/X.cpp", "QApplication", False),
    ("core/ui/X.cpp", "QWidget", True),                 # a ui folder
    ("app/ui/frmMain.cpp", "QMdiArea", True),           # the shell
    ("app/main.cpp", "QApplication", True),             # an executable
    ("platform/grafici/ImmagineGrafico.cpp", "QGraphicsScene", True),
    ("calc/Calcolo.cpp", "QString", True),              # other modules
    ("core/X.cpp", "QtGui/QImage", True),
    ("core/X.cpp", "QCoreApplication", True),
]

# Header lines and the accessor each declares by its shape (None: none).
CASI_FORME = [
    ("AmbienteEsportazioni& Esportazioni();", "Esportazioni"),
    ("DialoghiEditor& Dialoghi();", "Dialoghi"),
    ("PorteArchivioEditor& PorteArchivio();", "PorteArchivio"),
    ("ServiziStampante& Stampante();", "Stampante"),
    ("DocumentoProgetto*& DocumentoInstallato();", "DocumentoInstallato"),
    ("ImpostazioniUtente& Impostazioni();", "Impostazioni"),
    ("AnteprimaStampa* Anteprima();", "Anteprima"),
    ("inline Registro& RegistroDelProgramma() { return r; }", "RegistroDelProgramma"),
    ("const GiorniMesi& giorni_mese_anno();", None),           # a constant table
    ("    QTimer& Timer1();", None),                           # a member
    ("QString TitoloApplicazione();", None),                   # a value
    ("Progetto& PianoDi(Progetto& p);", None),                 # it takes what it works on
    ("static Stato& stato();", None),                          # the file's own
    ("    return Stato();", None),
]

# Lines the accessor check must count with the accessors of CASI_FORME.
CASI_CHIAMATE = [
    ("    Esportazioni().Cened = nullptr;", 1),
    ("    f(Dialoghi(), PorteArchivio());", 2),
    ("    Stampante().Imposta(x);", 1),
    ("    DocumentoProgetto* d = DocumentoInstallato();", 1),
    ("    const auto leggi = &Impostazioni;", 1),                  # its address
    ("    Collega(&caldavia::Impostazioni, x);", 1),
    ("    Collega(&Impostazioni);", 1),
    ("    x = &Impostazioni();", 1),                              # the instance's address: a call
    ("    if (a && Impostazioni().MainLeft)", 1),
    ("    if (a &&Impostazioni)", 0),                              # a logical and
    ("    o.Impostazioni();", 0),
    ("    const auto& impostazioni = contesto.impostazioni;", 0),
    ("DocumentoProgetto*& DocumentoInstallato()", 0),             # the definition
]

# Small trees that the checks must refuse as a whole: (what, files under
# src/ and their text, check, exit code). A link file holds the lines that
# the build writes (target|folder|libraries).
BASE_ALBERO = {
    "core/Impostazioni.h": "#pragma once\nstruct ImpostazioniUtente {};\nImpostazioniUtente& Impostazioni();\n",
    "core/DocumentoProgetto.h": "#pragma once\nstruct DocumentoProgetto {};\nDocumentoProgetto*& DocumentoInstallato();\n",
    "core/DocumentoProgetto.cpp": "#include \"core/DocumentoProgetto.h\"\n"
                                  "DocumentoProgetto*& DocumentoInstallato() { static DocumentoProgetto* d; return d; }\n"
                                  "DocumentoProgetto& DocumentoCorrente() { return *DocumentoInstallato(); }\n",
    "exports/Configurazione.h": "#pragma once\nstruct AmbienteEsportazioni {};\nAmbienteEsportazioni& Esportazioni();\n",
    "editor/PorteEditor.h": "#pragma once\nstruct DialoghiEditor {};\nDialoghiEditor& Dialoghi();\n",
    "editor/ArchivioEditor.h": "#pragma once\nstruct PorteArchivioEditor {};\nPorteArchivioEditor& PorteArchivio();\n",
    "reports/ImpostaPagina.h": "#pragma once\nstruct ServiziStampante {};\nServiziStampante& Stampante();\n",
    "calc/Formule.cpp": "#include \"core/Impostazioni.h\"\nint f() { return 0; }\n",
    "core/Comandi.cpp": "#include <QString>\n",
    "app/Servizi.cpp": "#include \"core/Impostazioni.h\"\nvoid g() { Impostazioni(); Esportazioni(); }\n",
}
LINK_BASE = ["caldavia_core|core|Qt6::Core", "caldavia_calc|calc|caldavia_core",
             "caldavia_projectfile|projectfile|caldavia_core;caldavia_calc",
             "caldavia_archives|archives|caldavia_core", "caldavia_plan|plan|caldavia_core;caldavia_archives"]
CASI_ALBERO = [
    ("the base tree", {}, "albero", 0),
    ("the base tree's accessors", {}, "accessori", 0),
    ("the base link lines", LINK_BASE, "collegamenti", 0),
    ("<QWidget> in calc", {"calc/Calcolo.cpp": "#include <QWidget>\n"}, "albero", 1),
    ("<QMessageBox> in core", {"core/Comandi.cpp": "#include <QMessageBox>\n"}, "albero", 1),
    ("Esportazioni() in calc", {"calc/Formule.cpp": "void f() { Esportazioni(); }\n"}, "accessori", 1),
    ("Dialoghi() in calc", {"calc/Formule.cpp": "void f() { Dialoghi(); }\n"}, "accessori", 1),
    ("PorteArchivio() in calc", {"calc/Formule.cpp": "void f() { PorteArchivio(); }\n"}, "accessori", 1),
    ("Stampante() in calc", {"calc/Formule.cpp": "void f() { Stampante(); }\n"}, "accessori", 1),
    ("DocumentoInstallato() in calc", {"calc/Formule.cpp": "void f() { DocumentoInstallato(); }\n"}, "accessori", 1),
    ("&Impostazioni in calc", {"calc/Formule.cpp": "auto f() { return &Impostazioni; }\n"}, "accessori", 1),
    ("calc and projectfile link each other",
     LINK_BASE[:2] + ["caldavia_calc|calc|caldavia_core;caldavia_projectfile"] + LINK_BASE[2:], "collegamenti", 1),
    ("calc -> plan -> archives -> calc",
     LINK_BASE[:1] + ["caldavia_calc|calc|caldavia_core;caldavia_plan", LINK_BASE[2],
                      "caldavia_archives|archives|caldavia_core;caldavia_calc", LINK_BASE[4]], "collegamenti", 1),
]


def EsitoSuAlbero(file, verifica):
    """The exit code of a check run on a small tree: BASE_ALBERO with the
    files given (or, for the link lines, the lines given)."""
    with tempfile.TemporaryDirectory() as cartella, contextlib.redirect_stdout(io.StringIO()):
        if verifica == "collegamenti":
            percorso = os.path.join(cartella, "collegamenti.txt")
            with open(percorso, "w", encoding="utf-8") as f:
                f.write("\n".join(file) + "\n")
            return ControllaCollegamenti(percorso)
        radice = os.path.join(cartella, "src")
        for nome, testo in {**BASE_ALBERO, **file}.items():
            os.makedirs(os.path.dirname(os.path.join(radice, nome)), exist_ok=True)
            with open(os.path.join(radice, nome), "w", encoding="utf-8") as f:
                f.write(testo)
        return ControllaAccessori(radice) if verifica == "accessori" else ControllaAlbero(radice)


def ControllaRegoleNuove():
    sbagliati = 0
    intestazioni = IntestazioniWidgets()
    if intestazioni is None:
        print("the headers of Qt's widgets module are not found: set CALDAVIA_QT_WIDGETS to their folder")
        return 1
    for da, incluso, ammesso in CASI_QT:
        causa = GiudicaQt(da, incluso, intestazioni)
        if (causa is None) != ammesso:
            sbagliati += 1
            print(f"{da} -> <{incluso}>: expected {'allowed' if ammesso else 'refused'}, got {causa or 'allowed'}")
    for riga, atteso in CASI_FORME:
        if AccessoreDellaRiga(Codice(riga, False)[0]) != atteso:
            sbagliati += 1
            print(f"{riga!r}: expected the accessor {atteso}, found {AccessoreDellaRiga(riga)}")
    chiamata = Chiamata({a for _, a in CASI_FORME if a})
    for codice, attese in CASI_CHIAMATE:
        trovate = len(ChiamateNellaRiga(Codice(codice, False)[0], chiamata))
        if trovate != attese:
            sbagliati += 1
            print(f"{codice!r}: expected {attese} call(s), counted {trovate}")
    for cosa, file, verifica, atteso in CASI_ALBERO:
        esito = EsitoSuAlbero(file, verifica)
        if esito != atteso:
            sbagliati += 1
            print(f"{cosa}: expected the {verifica} check to exit {atteso}, it exited {esito}")
    return sbagliati


def ControllaRegole():
    nuove = ControllaRegoleNuove()
    sbagliati = 0
    for da, a, ammesso in CASI:
        causa = Giudica(da, a)
        if (causa is None) != ammesso:
            sbagliati += 1
            print(f"{da} -> {a}: expected {'allowed' if ammesso else 'refused'}, got {causa or 'allowed'}")
    print(f"{len(CASI) - sbagliati} of {len(CASI)} cases judged as expected")
    for inclusioni, attesi in CASI_CICLI:
        trovati = sorted(sorted(giro) for giro, _ in CicliTraFratelli([(da, 1, a) for da, a in inclusioni]))
        if trovati != sorted(sorted(g) for g in attesi):
            sbagliati += 1
            print(f"{inclusioni}: expected the cycles {attesi}, found {trovati}")
    sbagliati_accessori = ControllaRegoleAccessori()
    print(f"{len(CASI_ACCESSORI) - sbagliati_accessori} of {len(CASI_ACCESSORI)} accessor lines counted as expected")
    return 1 if sbagliati or sbagliati_accessori or nuove else 0


# The program's own instances: app/ makes each once and hands it to the code
# below it, as an argument or a member given at construction. A call of one of
# these accessors below app/ fails the check. (The accessors stay declared
# where their types are, for app/ and the tests.) `UltimaLettura` was the
# process-wide record of what the last project read carried beside the
# model; the reading returns it now, and the record must not come back.
# `AvvisiDelleImpostazioni` and `Segreti` reach the settings' code in the
# start-up services; `ImageListRetini` is the hatch list of the project
# window's ports and of the calculation report; `Anteprima` is the preview
# the main window installs.
ACCESSORI = [
    "Impostazioni", "Stato", "VSPrinter1", "StatoReport", "sbStatusBar", "Comandi",
    "Finestre", "ServiziCalcolo", "DocumentoCorrente", "ProgettoCorrente", "Appunti",
    "UltimaLettura", "AvvisiDelleImpostazioni", "ImageListRetini", "Segreti", "Anteprima",
    "MenuPianoDelProgramma", "ArchiviApertiDelProgramma",
    "Servizi", "SchedeReport", "AvvisiDegliArchivi", "ServiziDelEditor",
]

# Accessors of a process-wide service that a lower layer owns and uses by
# design, each with its reason: their calls below app/ are allowed.
ACCESSORI_AMMESSI = {
    "Separatori": "the number separators of the number-text module, taken from the locale at start-up",
    "EsecutoreDialoghi": "the dialog runner the window layer installs and tests script",
    "MotoreDisegno": "the drawing control's own state, shared by its controls",
}

# Calls of an accessor against the rule that stay until their mend lands,
# each with its reason: (file, accessor, reason). Empty: the tree keeps the
# rule.
ECCEZIONI_ACCESSORI = []

# The shape of a program-wide accessor declared in a header: a function at
# namespace scope (the line's start) without parameters that returns a
# reference or a pointer to something it lets change ("Stato& Stato();",
# "DocumentoProgetto*& DocumentoInstallato();"); a constant table
# ("const Tabella& Tabella();") and a member (indented) are not one.
FORMA_ACCESSORE = re.compile(
    r"^(?:(?:inline|extern)\s+)*(?!const\b|return\b|static\b|typedef\b|using\b)"
    r"[A-Za-z_][\w:]*(?:<[^;()]*>)?\s*(?:\*\s*&|&|\*)\s*([A-Za-z_]\w*)\s*\(\s*(?:void\s*)?\)\s*(?:noexcept\s*)?[;{]")


def AccessoreDellaRiga(riga):
    """The name of the accessor a header's line declares, None when it
    declares none."""
    m = FORMA_ACCESSORE.match(riga)
    return m.group(1) if m else None


def AccessoriDellAlbero(radice):
    """accessor -> the header under radice that declares it (path under
    src/), found by their shape, with the names of ACCESSORI."""
    trovati = {}
    for cartella, sottocartelle, file in os.walk(radice):
        sottocartelle.sort()
        for nome in sorted(file):
            if not nome.endswith(".h"):
                continue
            percorso = os.path.join(cartella, nome)
            relativo = os.path.relpath(percorso, radice).replace(os.sep, "/")
            in_commento = False
            with open(percorso, encoding="utf-8", errors="replace") as f:
                for riga in f:
                    codice, in_commento = Codice(riga, in_commento)
                    accessore = AccessoreDellaRiga(codice)
                    if accessore and accessore not in ACCESSORI_AMMESSI:
                        trovati.setdefault(accessore, relativo)
    for nome in ACCESSORI:
        trovati.setdefault(nome, None)
    return trovati


PAROLE_CHIAVE = {"emit", "return", "co_return", "throw", "case", "else", "do", "new", "delete", "sizeof", "decltype", "co_await"}


def Codice(riga, in_commento):
    """The line without its comments and string literals; whether a block
    comment runs on past its end."""
    fuori = []
    i = 0
    n = len(riga)
    while i < n:
        if in_commento:
            fine = riga.find("*/", i)
            if fine < 0:
                return "".join(fuori), True
            i = fine + 2
            in_commento = False
            continue
        c = riga[i]
        if riga.startswith("//", i):
            break
        if riga.startswith("/*", i):
            in_commento = True
            i += 2
            continue
        if c == '"' or c == "'":
            j = i + 1
            while j < n and riga[j] != c:
                j += 2 if riga[j] == "\\" else 1
            fuori.append(" ")
            i = j + 1
            continue
        fuori.append(c)
        i += 1
    return "".join(fuori), in_commento


# A call stands alone or is qualified by the program's namespace only
# ("caldavia::Stato()"); another object's or class's member of that name is
# not one of the program's instances. Its address taken ("&Impostazioni",
# "&caldavia::Stato") hands the instance on as well.
def Chiamata(nomi):
    alternative = "|".join(sorted(nomi))
    return re.compile(r"(?:(?<=\bcaldavia::)|(?<![\w.>:~]))(" + alternative + r")\s*\(\s*\)"
                      r"|(?<![\w&])&\s*(?:caldavia::)?(" + alternative + r")\b(?!\s*\()")


CHIAMATA = Chiamata(ACCESSORI)
# What stands before the name of a function declared or defined: nothing but
# its return type from the start of the line ("StatoApplicazione& Stato();",
# "DocumentoProgetto*& DocumentoInstallato()").
DICHIARATORE = re.compile(r"^\s*(?:(?:static|inline|extern|virtual|const|constexpr)\s+)*(\w[\w:<>]*(?<!::))\s*(?:\*\s*&|[&*])?\s*$")
# A type of the name declared in a file: there the name followed by "()" is
# a value of that type.
TIPO = re.compile(r"\b(?:struct|class|enum\s+class|enum|union|using)\s+(?:[A-Za-z_]\w*::)*([A-Za-z_]\w*)")


def ChiamateNellaRiga(codice, chiamata, tipi=frozenset()):
    """The accessors a line of code (comments and strings taken out) calls or
    takes the address of."""
    trovate = []
    for m in chiamata.finditer(codice):
        nome = m.group(1) or m.group(2)
        if m.group(1):
            prima = DICHIARATORE.search(codice[: m.start()])
            if prima and prima.group(1) not in PAROLE_CHIAVE:
                continue  # a function of that name declared or defined
            if nome in tipi:
                continue  # a value of the file's own type of that name
        trovate.append(nome)
    return trovate


def Sotto(relativo):
    """Whether a file under src/ is below app/ (app/, app/ui and the two
    executables are where the program's instances are made and handed in)."""
    return not (relativo == "app" or relativo.startswith("app/"))


def ChiamateAccessori(radice):
    """(file, line number, accessor) for every call of a program-wide accessor
    (and every use of its address) in a file below app/; a declaration or
    definition of a function of that name (a type before it) is not a call,
    nor is the accessor's use in its own header and the source beside it (its
    definition)."""
    accessori = AccessoriDellAlbero(radice)
    chiamata = Chiamata(accessori)
    for cartella, sottocartelle, file in os.walk(radice):
        sottocartelle.sort()
        for nome in sorted(file):
            if not nome.endswith((".h", ".cpp")):
                continue
            percorso = os.path.join(cartella, nome)
            relativo = os.path.relpath(percorso, radice).replace(os.sep, "/")
            if not Sotto(relativo):
                continue
            with open(percorso, encoding="utf-8", errors="replace") as f:
                righe = f.read().splitlines()
            tipi = frozenset(TIPO.findall("\n".join(righe)))
            proprio = os.path.splitext(relativo)[0] + ".h"
            in_commento = False
            for numero, riga in enumerate(righe, 1):
                codice, in_commento = Codice(riga, in_commento)
                for nome in ChiamateNellaRiga(codice, chiamata, tipi):
                    if accessori.get(nome) == proprio:
                        continue
                    if any(e[0] == relativo and e[1] == nome for e in ECCEZIONI_ACCESSORI):
                        continue
                    yield relativo, numero, nome


def ControllaAccessori(radice):
    chiamate = list(ChiamateAccessori(radice))
    for da, numero, nome in chiamate:
        print(f"src/{da}:{numero}: calls {nome}() below app/: hand it in instead")
    conti = {}
    for _, _, nome in chiamate:
        conti[nome] = conti.get(nome, 0) + 1
    if chiamate:
        print(f"{len(chiamate)} call(s) of the program's instances below app/ ("
              + ", ".join(f"{n} {c}" for n, c in sorted(conti.items(), key=lambda x: -x[1])) + ")")
        return 1
    print(f"no file below app/ calls the {len(AccessoriDellAlbero(radice))} program-wide accessors")
    return 0


# Lines the accessor check must count as calls or not: (code, calls).
CASI_ACCESSORI = [
    ("    Impostazioni().MainLeft = 3;", 1),
    ("    return Stato();", 1),
    ("    f(VSPrinter1(), StatoReport());", 2),
    ("StatoApplicazione& Stato();", 0),             # the declaration
    ("ImpostazioniUtente& Impostazioni() {", 0),    # the definition
    ("    const int s = finestra.Stato();", 0),      # another object's member
    ("    x->Comandi();", 0),
    ("    caldavia::Impostazioni();", 1),           # qualified by the program's namespace
    ("    PartecipaAnnulla(t, caldavia::Stato(), x);", 1),
    ("    FinestraFiglia::Stato();", 0),             # another class's member
    ("    // Stato() holds the flags", 0),          # comments and strings
    ('    m("Stato()");', 0),
    ("    int StatoEditor();", 0),
    ("    AltroStato();", 0),
    ("    emit Comandi().Avvisi().cambiato(nome);", 1),   # after a keyword or an operator
    ("    if (a && Stato().AnteprimaVisibile)", 1),
    ("    x = y * Impostazioni().Scala;", 1),
    ("const ImpostazioniUtente& Impostazioni() const;", 0),
    ("    virtual StatoFinestra Stato() const { return StatoFinestra::Normale; }", 0),  # a member of that name
    ('    AbilitaPulsante(c, "Paste", Appunti().ContieneTesto());', 1),   # the system clipboard
    ("    const QImage i = ImmagineDagliAppunti();", 0),
    ("    SegnalaPerdite(documento, percorso, UltimaLettura().Esito);", 1),
    ("    const RisultatoLettura letto = CaricaProgettoXML(p, xml, contesto);", 0),
    ("    emit AvvisiDelleImpostazioni().lette();", 1),            # the settings' notices
    ("AvvisiImpostazioni& AvvisiDelleImpostazioni();", 0),
    ("    x = ImmagineSezioneStrutturaTipo(ImageListRetini(), t, 2, d);", 1),   # the hatch list
    ("ListaImmagini& ImageListRetini()", 0),
    ("    if (Segreti().Leggi(chiave, valore, nullptr) != Esito::Ok)", 1),    # the secret store
    ("ArchivioSegreti& Segreti() { return attuale() ? *attuale() : delDesktop(); }", 0),
    ("SostituisciSegreti::~SostituisciSegreti()", 0),
    ("    std::unique_ptr<ArchivioSegreti> d = SegretiDelDesktop();", 0),
    ("    if (Anteprima() == this)", 1),                          # the program's preview
    ("AnteprimaStampa* Anteprima();", 0),
    ("    void Anteprima();", 0),                                 # the plot window's own command
    ("void frmPlot::Anteprima()", 0),
    ("    plot->Anteprima();", 0),
]


def ControllaRegoleAccessori():
    sbagliati = 0
    for codice, attese in CASI_ACCESSORI:
        pulito, _ = Codice(codice, False)
        trovate = len(ChiamateNellaRiga(pulito, CHIAMATA))
        if trovate != attese:
            sbagliati += 1
            print(f"{codice!r}: expected {attese} call(s), counted {trovate}")
    return sbagliati


if __name__ == "__main__":
    if len(sys.argv) == 2 and sys.argv[1] == "--regole":
        sys.exit(ControllaRegole())
    if len(sys.argv) == 3 and sys.argv[1] == "--accessori" and os.path.isdir(sys.argv[2]):
        sys.exit(ControllaAccessori(sys.argv[2]))
    if len(sys.argv) == 3 and sys.argv[1] == "--collegamenti":
        sys.exit(ControllaCollegamenti(sys.argv[2]))
    if len(sys.argv) == 2 and os.path.isdir(sys.argv[1]):
        sys.exit(ControllaAlbero(sys.argv[1]))
    print(__doc__, file=sys.stderr)
    sys.exit(2)

#!/bin/bash
# The README's figures as ratios to peers measured in the same run: the
# program's whole processes beside the peer that does the nearest work on
# the same file (the 564-page report beside pdftocairo rewriting its PDF,
# the start-up beside a minimal Qt main window, the 174 MB project's opening
# beside xmllint --huge), the documents built in one process beside
# pdftocairo's time of the same run, and the steps that no peer does beside
# another step of the same run (a cold step beside the warm ones, a picture
# beside the read before it, an action beside the window or the model it
# works on). The first line gives the machine's cores and load, each run's
# line the load after it. Each run is one caldavia-bench process
# (the benchmarks of each run side by side); the ranges are over the runs.
#   bench/compare_peers.sh [BUILD_DIR] [RUNS]
# BUILD_DIR holds caldavia-bench and finestra-minima (default: build); RUNS
# defaults to 3. Needs poppler-utils (pdftocairo), libxml2-utils (xmllint),
# xvfb and xdotool (the windows mapped), which scripts/deps.sh --tests
# installs; a peer that is missing ends the script with an error. Runs under
# any locale (the numbers it prints and reads itself have a decimal point).
# The DXF reader's figures beside dxflib and ezdxf: bench/compare_dxf.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# Inside an X server (the script runs itself so, under xvfb-run): the time
# from a program's start until its window is mapped, polled every 10 ms,
# then the program is ended. Prints one time a line.
if [ "${1:-}" = --mappa ]; then
    shift
    "$@" > /dev/null 2>&1 &
    pid=$!
    inizio=$(date +%s.%N)
    until xdotool search --onlyvisible --pid "$pid" > /dev/null 2>&1; do
        kill -0 "$pid" 2> /dev/null || { echo "ended before its window showed: $*" >&2; exit 1; }
        sleep 0.01
    done
    fine=$(date +%s.%N)
    kill "$pid"
    wait "$pid" 2> /dev/null || true
    # With a decimal point whatever the caller's locale: the summary reads it so.
    LC_ALL= LC_NUMERIC=C awk -v a="$inizio" -v b="$fine" 'BEGIN { printf "%.3f\n", b - a }'
    exit 0
fi

build=${1:-$root/build}
runs=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every peer first: a figure without its peer is no figure.
for programma in pdftocairo xmllint xvfb-run xdotool "$build/caldavia-bench" "$build/caldavia" "$build/finestra-minima"; do
    command -v "$programma" > /dev/null || { echo "missing: $programma (scripts/deps.sh --tests installs the peers)" >&2; exit 1; }
done

# The peers' benchmarks, and those timed beside another step of the program
# in the same run (a cold step beside the warm ones, a picture beside the
# read before it, a window's action beside the window's opening).
filter='BM_RelazioneProcesso|BM_AvvioProcesso|BM_PianoGrandeAperturaProcesso|BM_RelazioneCalcolo/|BM_TreDocumentiInFila|BM_ElencoDatiClimatici/|BM_TabelleDM1993'
filter+='|BM_ApriArchivioClimatico|BM_OrdinaArchivioClimaticoPerProvincia|FinestraClimatica|AvvioFinestraPrincipale'
filter+='|BM_PianoGrandePrimaVista|BM_PianoGrandePaginaNascosta|BM_PianoGrandeAperturaProgetto(/|$)|BM_PianoGrandeLetturaDxf(/|$)'
filter+='|BM_Disegno(Costruzione|RegenEstensione|RefreshDopoPan|RefreshDopoDueZoomIn)(/|$)|BM_SnapIntersezione'
filter+='|BM_AggiornaProgettoCompleto|BM_ClicFoglio|BM_LetturaProgettoCompleto|ArchivioNuovo|BM_SpostamentoArchivioStrutture|BM_TrovaStrutture'
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load $(cut -d' ' -f1-3 /proc/loadavg)"
for ((i = 1; i <= runs; i++)); do
    QT_QPA_PLATFORM=offscreen "$build/caldavia-bench" --benchmark_filter="$filter" \
        --benchmark_format=json > "$work/run$i.json" 2> "$work/run$i.err" || { cat "$work/run$i.err"; exit 1; }
    echo "run $i done, load $(cut -d' ' -f1-3 /proc/loadavg)"
done

# The windows on a display: the program started without a project and with
# the 174 MB project of the benchmarks (caldavia-bench --passo
# progetto-pianta-grande), beside the minimal Qt main window, alternately,
# each in settings of its own made by a start before the first timed one.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
QT_QPA_PLATFORM=offscreen "$build/caldavia-bench" --passo progetto-pianta-grande "$work/P75.fvn" > /dev/null 2>&1
xvfb-run -a -s '-screen 0 1400x900x24' bash -c '
    set -euo pipefail
    self=$1 build=$2 work=$3 runs=$4
    "$self" --mappa "$build/caldavia" > /dev/null
    for ((i = 1; i <= runs * 3; i++)); do
        echo "minima $("$self" --mappa "$build/finestra-minima" --resta)"
        echo "avvio $("$self" --mappa "$build/caldavia")"
        echo "progetto $("$self" --mappa "$build/caldavia" "$work/P75.fvn")"
    done' _ "$0" "$build" "$work" "$runs" > "$work/finestre.txt"
rm -f "$work/P75.fvn"

/usr/bin/python3 - "$work" "$runs" <<'PY'
import json, sys
work, runs = sys.argv[1], int(sys.argv[2])
rows = {}
for i in range(1, runs + 1):
    with open(f"{work}/run{i}.json") as f:
        data = json.load(f)
    b = {x["name"].split("/iterations")[0].split("/manual_time")[0]: x for x in data["benchmarks"]}
    def s(name, key=None):
        x = b.get(name)
        if x is None:
            return None
        if key is None:  # the benchmark's own time, in seconds
            return x["real_time"] * {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1}[x["time_unit"]]
        return x.get(key)
    cairo = s("BM_RelazioneProcesso", "pdftocairo_s")
    def add(label, value, unit=""):
        if value is not None:
            rows.setdefault(label, []).append((value, unit))
    add("report, whole process [s]", s("BM_RelazioneProcesso", "processo_s"))
    add("report, peak [MiB]", s("BM_RelazioneProcesso", "picco_MiB"))
    add("pdftocairo rewriting its PDF [s]", cairo)
    add("report / pdftocairo", s("BM_RelazioneProcesso", "su_pdftocairo"))
    add("start-up, whole process [s]", s("BM_AvvioProcesso", "processo_s"))
    add("minimal Qt main window [s]", s("BM_AvvioProcesso", "minima_s"))
    add("start-up / minimal window", s("BM_AvvioProcesso", "su_minima"))
    add("174 MB project opened, whole process [s]", s("BM_PianoGrandeAperturaProcesso", "processo_s"))
    add("project opened, peak [MiB]", s("BM_PianoGrandeAperturaProcesso", "picco_MiB"))
    add("xmllint --huge [s]", s("BM_PianoGrandeAperturaProcesso", "xmllint_s"))
    add("project opened / xmllint", s("BM_PianoGrandeAperturaProcesso", "su_xmllint"))
    if cairo:
        for name, label in [("BM_RelazioneCalcolo/0", "report laid out"),
                            ("BM_RelazioneCalcolo/1", "report with its PDF"),
                            ("BM_RelazioneCalcolo/2", "report with its RTF and HTML"),
                            ("BM_ElencoDatiClimatici/0", "climate list laid out"),
                            ("BM_ElencoDatiClimatici/1", "climate list with its PDF"),
                            ("BM_TabelleDM1993", "thermal tables with their PDF")]:
            t = s(name)
            if t is not None:
                add(f"{label} [s]", t)
                add(f"{label} / pdftocairo", t / cairo)
        for key, label in [("primo_s", "three documents: first"), ("secondo_s", "three documents: second"),
                           ("terzo_s", "three documents: third")]:
            t = s("BM_TreDocumentiInFila", key)
            if t is not None:
                add(f"{label} [s]", t)
                add(f"{label} / pdftocairo", t / cairo)
    # Beside another step of the same run: (label, benchmark, its reference).
    def rapporto(label, a, b):
        ta, tb = s(a), s(b)
        if ta is not None and tb:
            add(label, ta / tb)
    def contatore(label, nome, chiave):
        add(label, s(nome, chiave))
    rapporto("start-up offscreen: first window / later ones", "AvvioFinestraPrincipale/primo", "BM_AvvioFinestraPrincipale")
    contatore("climate list loaded / bare query of its rows", "BM_ApriArchivioClimatico", "su_query")
    rapporto("climate list sorted / loaded", "BM_OrdinaArchivioClimaticoPerProvincia", "BM_ApriArchivioClimatico")
    contatore("climate window: first opening / later ones", "BM_ApriFinestraClimatica", "prima_su_seguenti")
    contatore("climate window by its command: first / later", "BM_ComandoFinestraClimatica", "prima_su_seguenti")
    rapporto("climate window: by its command / opened alone", "BM_ComandoFinestraClimatica", "BM_ApriFinestraClimatica")
    rapporto("climate window: header sort / opening", "BM_OrdinaFinestraClimaticaPerProvincia", "BM_ApriFinestraClimatica")
    for arg, label in [("0", "project's view"), ("1", "imported, at its extents"), ("2", "100 x 100 corner"),
                       ("3", "imported, then zoomed in")]:
        contatore(f"plan's first picture, {label} / the read", f"BM_PianoGrandePrimaVista/{arg}", "su_lettura")
    rapporto("project's plan on a hidden page, shown / the DXF read", "BM_PianoGrandePaginaNascosta", "BM_PianoGrandeLetturaDxf")
    rapporto("174 MB project opened, warm / its plan read as DXF", "BM_PianoGrandeAperturaProgetto", "BM_PianoGrandeLetturaDxf")
    rapporto("100,000-entity plan: regeneration / building the model", "BM_DisegnoRegenEstensione", "BM_DisegnoCostruzione")
    rapporto("100,000-entity plan: pan / regeneration", "BM_DisegnoRefreshDopoPan", "BM_DisegnoRegenEstensione")
    rapporto("100,000-entity plan: two zooms in / regeneration", "BM_DisegnoRefreshDopoDueZoomIn", "BM_DisegnoRegenEstensione")
    rapporto("100,000-entity plan: snap click / regeneration", "BM_SnapIntersezione", "BM_DisegnoRegenEstensione")
    rapporto("project window refresh / the project's read", "BM_AggiornaProgettoCompleto", "BM_LetturaProgettoCompleto")
    rapporto("dispersing sheet click / project window refresh", "BM_ClicFoglioStrutture", "BM_AggiornaProgettoCompleto")
    rapporto("walls and zones recognised / the project's read", "BM_TrovaStrutture", "BM_LetturaProgettoCompleto")
    rapporto("new archive with the municipalities / empty one", "ArchivioNuovoConIComuni", "ArchivioNuovoVuoto")
    rapporto("structures archive: a move / the main window, warm", "BM_SpostamentoArchivioStrutture", "BM_AvvioFinestraPrincipale")
    add("climate list pages", s("BM_ElencoDatiClimatici/0", "pagine"))
    add("thermal tables pages", s("BM_TabelleDM1993", "pagine"))
    add("report pages", s("BM_RelazioneCalcolo/0", "pagine"))
try:
    with open(f"{work}/finestre.txt") as f:
        finestre = {}
        for riga in f:
            nome, t = riga.split()
            finestre.setdefault(nome, []).append(float(t))
    for nome, label in [("minima", "minimal Qt main window mapped"), ("avvio", "main window mapped"),
                        ("progetto", "main window mapped, 174 MB project")]:
        for t in finestre.get(nome, []):
            rows.setdefault(f"{label} [s]", []).append((t, ""))
    for nome, label in [("avvio", "main window / minimal window, mapped"),
                        ("progetto", "with the project / minimal window, mapped")]:
        for a, b in zip(finestre.get(nome, []), finestre.get("minima", [])):
            rows.setdefault(label, []).append((a / b, ""))
except FileNotFoundError:
    pass
for label, values in rows.items():
    v = [x for x, _ in values]
    print(f"{label:48s} {min(v):10.3f} .. {max(v):10.3f}   ({', '.join(f'{x:.3f}' for x in v)})")
PY

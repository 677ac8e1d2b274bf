#!/usr/bin/python3
"""Makes comuni_dpr412.csv, the municipalities a new embedded archive
receives, from the table of D.P.R. 412/93 Allegato A and ISTAT's list of the
municipalities (see README.md), and comuni_non_uniti.csv, the decree's rows
that join no municipality of today.

    /usr/bin/python3 genera_comuni.py DECREE.csv ISTAT.csv comuni_dpr412.csv comuni_non_uniti.csv
    /usr/bin/python3 genera_comuni.py --chiavi < NAMES     (the keys of each name, one line each)
    /usr/bin/python3 genera_comuni.py --successori         (each province code and the provinces that took
                                                            its municipalities, as successioni_province.csv gives)

The decree's upper-case names become the usual mixed case; the ISTAT region
names become those of the archive's region table. Each row of the decree is
joined to its municipality of today's list: by name (chiavi: the comparison
the program's import makes too) within the decree's province or the provinces
made from it; else, for a municipality renamed (or a name the decree
misspells), by the list's ISTAT codes of 1995-2005 (the one code between
those of the decree's neighbours, in its province) or by the table
RINOMINATI. A joined row takes today's province, region, ISTAT code,
cadastral code and population (and today's name when it was renamed, or when
its name differs from today's beyond case, accents and punctuation), and the
other names it goes by; a row that does not join is a municipality merged
since, and keeps its province and name: the second file lists those rows,
each with the reason. The capital of each of today's provinces is marked.
Prints the counts of joined, renamed and merged rows. Stops, naming the row,
on a row it cannot read, a capital it cannot find or a name that two
municipalities of neighbouring provinces would share.
"""
import csv
import difflib
import itertools
import os
import re
import sys
import unicodedata

# ISTAT region names -> the names of the archive's region table.
REGIONI = {
    "Abruzzo": "Abbruzzo",
    "Basilicata": "Basilicata",
    "Calabria": "Calabria",
    "Campania": "Campania",
    "Emilia-Romagna": "Emilia Romagna",
    "Friuli-Venezia Giulia": "Friuli Venezia Giulia",
    "Lazio": "Lazio",
    "Liguria": "Liguria",
    "Lombardia": "Lombardia",
    "Marche": "Marche",
    "Molise": "Molise",
    "Piemonte": "Piemonte",
    "Puglia": "Puglia",
    "Sardegna": "Sardegna",
    "Sicilia": "Sicilia",
    "Toscana": "Toscana",
    "Trentino-Alto Adige/Südtirol": "Trentino Alto Adige",
    "Umbria": "Umbria",
    "Valle d'Aosta/Vallée d'Aoste": "Aosta",
    "Veneto": "Veneto",
}



def leggi_successioni(percorso):
    """The provinces that took the municipalities of each province code since
    the decree: successioni_province.csv, which the program's import reads
    too (every code with all its provinces; not followed from code to code)."""
    successioni = {}
    with open(percorso, encoding="utf-8", newline="") as f:
        righe = list(csv.reader(f))
    if not righe or righe[0] != ["Provincia", "Successori", "Motivo"]:
        sys.exit(f"{percorso}:1: intestazione non valida")
    for n, r in enumerate(righe[1:], start=2):
        if not r:
            continue
        successori = [x.strip() for x in r[1].split("/")] if len(r) == 3 else []
        codice = r[0].strip() if r else ""
        if (len(r) != 3 or not re.fullmatch("[A-Z]{2}", codice) or codice in successioni or not successori
                or any(not re.fullmatch("[A-Z]{2}", x) or x == codice for x in successori)):
            sys.exit(f"{percorso}:{n}: riga non leggibile")
        successioni[codice] = set(successori)
    return successioni


# The provinces made from a province since 1993, where its municipalities may
# stand today.
SUCCESSORI = leggi_successioni(os.path.join(os.path.dirname(os.path.abspath(__file__)), "successioni_province.csv"))

# Renamed municipalities (and names the decree misspells) that the ISTAT codes
# of 1995-2005 do not reach: (province of the decree, decree name) -> today's
# name.
RINOMINATI = {
    ("AG", "SANTO STAFANO QUISQUINA"): "Santo Stefano Quisquina",
    ("AG", "VOLLAFRANCA SICULA"): "Villafranca Sicula",
    ("AT", "AGLIANO"): "Agliano Terme",
    ("BG", "COSTA DI SERINA"): "Costa Serina",
    ("CS", "CASSANO ALLO IONIO"): "Cassano all'Ionio",
    ("CZ", "NOCERA TIRINESE"): "Nocera Terinese",
    ("CZ", "SANTA CATERINA DELLO IONIO E MARINA"): "Santa Caterina dello Ionio",
    ("FC", "SAN GIOVANNI IN MARGIGNANO"): "San Giovanni in Marignano",
    ("MI", "COPREZZANA"): "Correzzana",
    ("MI", "TRUCAZZANO"): "Truccazzano",
    ("PT", "CHIESA UZZANESE"): "Chiesina Uzzanese",
    ("SA", "CAPACCIO"): "Capaccio Paestum",
    ("SA", "CASTIGLIONE DEI GENOVESI"): "Castiglione del Genovesi",
    ("TN", "BETOLLO"): "Bedollo",
    ("TN", "CADERZONE"): "Caderzone Terme",
    ("TN", "SORAGA"): "Soraga di Fassa",
    ("TO", "VENARIA"): "Venaria Reale",
}

# The official short forms of today's names, which records may carry.
FORME_BREVI = {"Reggio nell'Emilia": "Reggio Emilia", "Reggio di Calabria": "Reggio Calabria"}

# A province with more than one capital in ISTAT's list: the one marked.
CAPOLUOGO_SCELTO = {"BT": "Barletta"}

# Slips of the transcription mended by hand: decree name -> name.
CORREZIONI = {"BRUZZANO ZEFFIRI0": "BRUZZANO ZEFFIRIO"}

# Articles, prepositions and conjunctions written in lower case inside a name.
MINUSCOLE = {
    "A", "AI", "AL", "ALLA", "ALLE", "CON", "DA", "DAL", "DE", "DEI", "DEL", "DELLA", "DELLE", "DELLO",
    "DEGLI", "DI", "E", "ED", "GLI", "I", "IL", "IN", "LA", "LE", "LI", "LO", "NE", "NEI", "NEL", "NELLA",
    "SOPRA", "SU", "SUI", "SUL", "SULLA",
}
# Before an apostrophe ("D'ADDA", "DELL'ANGELO", "DE' GOTI").
MINUSCOLE_APOSTROFO = {"D", "DE", "DELL", "NELL", "SULL", "ALL", "L"}
ROMANI = re.compile(r"^(X|XXIII)$")


def maiuscola(parola):
    return parola[:1].upper() + parola[1:].lower()


def parte(parola, prima, francese, ultima=False):
    """One part of a name between blanks and hyphens; the first and the last
    word of a name keep their capital ("Quarna Sopra")."""
    if ROMANI.match(parola):
        return parola
    if "'" in parola:
        testa, coda = parola.split("'", 1)
        if not prima and not francese and testa in MINUSCOLE_APOSTROFO:
            testa = testa.lower()
        else:
            testa = maiuscola(testa)
        return testa + "'" + (maiuscola(coda) if coda else "")
    if not prima and not ultima and not francese and parola in MINUSCOLE:
        return parola.lower()
    return maiuscola(parola)


def nome_comune(decreto, provincia):
    if decreto != decreto.upper():
        return decreto  # already written as Italians write it
    francese = provincia == "AO"  # French names: every word capitalised
    parole = []
    elenco = decreto.split()
    for i, parola in enumerate(elenco):
        pezzi = parola.split("-")
        parole.append("-".join(parte(p, i == 0 and j == 0, francese, i == len(elenco) - 1)
                               for j, p in enumerate(pezzi)))
    # The town's own name inside another's keeps its article.
    return " ".join(parole).replace(" la Spezia", " La Spezia")


def chiave(nome):
    """A name with accents, case, punctuation and blanks aside."""
    nome = unicodedata.normalize("NFKD", nome)
    nome = "".join(c for c in nome if not unicodedata.combining(c))
    return re.sub(r"[^a-z0-9]", "", nome.lower())


# What the abbreviation "S." (or "S") of a name stands for.
SANTI = ("san", "santo", "santa", "sant")


def parole_di(nome):
    """The words of a name, accents, case and punctuation aside."""
    nome = unicodedata.normalize("NFKD", nome)
    nome = "".join(c for c in nome if not unicodedata.combining(c))
    return [p for p in re.split(r"[^a-z0-9]+", nome.lower()) if p]


def chiavi(nome):
    """The keys that a name matches by: accents, case, punctuation and blanks
    aside ("CANTU'" is Cantù, "SANT ANGELO" Sant'Angelo), each word "S" or
    "S." standing for San, Santo, Santa or Sant'. Two names are the same when
    they share a key. The program's import compares so (ChiaviComune)."""
    scelte = [SANTI if p == "s" else (p,) for p in parole_di(nome)]
    return sorted({"".join(c) for c in itertools.product(*scelte)})


def vicine(a, b):
    """Province codes whose municipalities may be the same: equal, or one made
    from the other since 1993."""
    return a == b or b in SUCCESSORI.get(a, set()) or a in SUCCESSORI.get(b, set())


def leggi_istat(percorso):
    comuni = []
    with open(percorso, encoding="utf-8", newline="") as f:
        for n, r in enumerate(csv.DictReader(f), start=2):
            try:
                c = {k: r[k].strip() for k in ("istat", "comune", "comune_altra_lingua", "provincia", "regione",
                                                 "capoluogo", "codice_catastale", "popolazione_2011",
                                                 "istat_1995_2005")}
                c["regione"] = REGIONI[c["regione"]]
                c["codice95"] = int(c["istat_1995_2005"])
                int(c["popolazione_2011"])
                if (len(c["istat"]) != 6 or not c["istat"].isdigit() or len(c["codice_catastale"]) != 4
                        or len(c["provincia"]) != 2 or c["capoluogo"] not in ("0", "1")):
                    raise ValueError("valore non valido")
                c["nomi"] = [c["comune"]] + [x for x in (c["comune_altra_lingua"], FORME_BREVI.get(c["comune"])) if x]
                if any(not x or any(ch in x for ch in ',/"') for x in c["nomi"]):
                    raise ValueError("nome non valido")
            except (KeyError, ValueError) as e:
                sys.exit(f"{percorso}:{n}: riga non leggibile ({e})")
            comuni.append(c)
    return comuni


def unisci(decreto, istat):
    """For each row of the decree its municipality of today (or None) and
    how it was joined: "nome", "codice", "tabella"."""
    per_nome = {}
    for c in istat:
        for k in {k for nome in c["nomi"] for k in chiavi(nome)}:
            per_nome.setdefault(k, []).append(c)
    unione = [None] * len(decreto)
    modo = [None] * len(decreto)
    presi = set()
    for i, (nome, provincia) in enumerate(decreto):
        ammesse = {provincia} | SUCCESSORI.get(provincia, set())
        rinominato = RINOMINATI.get((provincia, nome))
        trovati = {c["istat"]: c for k in chiavi(rinominato or nome) for c in per_nome.get(k, [])
                   if c["provincia"] in ammesse}
        trovati = list(trovati.values())
        if len(trovati) > 1:
            sys.exit(f"{nome} ({provincia}): {len(trovati)} comuni di oggi con questo nome")
        if trovati:
            unione[i] = trovati[0]
            modo[i] = "tabella" if rinominato else "nome"
            presi.add(trovati[0]["istat"])
    # A renamed municipality kept its code: the one code of the list between
    # those of the decree's neighbours in its province, when it is one no
    # row took.
    per_codice = {c["codice95"]: c for c in istat}
    for i, (nome, provincia) in enumerate(decreto):
        if unione[i] or i == 0 or i + 1 == len(decreto):
            continue
        prima, dopo = unione[i - 1], unione[i + 1]
        if not prima or not dopo or decreto[i - 1][1] != provincia or decreto[i + 1][1] != provincia:
            continue
        tra = [per_codice[k] for k in range(prima["codice95"] + 1, dopo["codice95"]) if k in per_codice]
        if len(tra) == 1 and tra[0]["istat"] not in presi and tra[0]["provincia"] in (
                {provincia} | SUCCESSORI.get(provincia, set())):
            unione[i] = tra[0]
            modo[i] = "codice"
            presi.add(tra[0]["istat"])
    return unione, modo


def leggi_decreto(sorgente):
    decreto = []
    with open(sorgente, encoding="utf-8", newline="") as f:
        lettore = csv.DictReader(f)
        for n, r in enumerate(lettore, start=2):
            try:
                provincia = r["provincia"].strip()
                regione = REGIONI[r["regione"].strip()]
                nome = CORREZIONI.get(r["comune"].strip(), r["comune"].strip())
                altitudine = int(r["altitudine_m"])
                gradi = int(r["gradi_giorno"])
                zona = r["zona_climatica"].strip()
                if len(provincia) != 2 or zona not in "ABCDEF" or len(zona) != 1 or not nome:
                    raise ValueError("valore non valido")
            except (KeyError, ValueError) as e:
                sys.exit(f"{sorgente}:{n}: riga non leggibile ({e})")
            decreto.append((nome, provincia, regione, altitudine, gradi, zona))
    return decreto


def altri_nomi(comune, nomi):
    """The names of nomi that compare otherwise than comune and one another,
    in order."""
    visti, altri = {chiave(comune)}, []
    for n in nomi:
        if chiave(n) not in visti:
            visti.add(chiave(n))
            altri.append(n)
    return altri


def controlla_nomi(righe):
    """Stops when two rows of neighbouring provinces share a name (or another
    name): an imported record would not know its row."""
    per_chiave = {}
    for i, r in enumerate(righe):
        for k in {k for n in [r[0]] + r[10] for k in chiavi(n)}:
            per_chiave.setdefault(k, []).append(i)
    for k, indici in per_chiave.items():
        for a, b in itertools.combinations(indici, 2):
            ra, rb = righe[a], righe[b]
            if vicine(ra[1], rb[1]) and not (ra[0] == rb[0] and ra[1] == rb[1]):
                sys.exit(f"{ra[0]} ({ra[1]}) e {rb[0]} ({rb[1]}): stesso nome ({k})")


def motivo_non_unita(nome, provincia, liberi):
    """Why a row of the decree joins no municipality of today: the municipality
    it was merged into when that one bears its name, else a municipality of
    today that no row took and whose name is close to it (a misspelling to
    look at), else none of today bears its name."""
    ammesse = [c for c in liberi if vicine(provincia, c["provincia"])]
    k = chiave(nome)
    parole = " " + " ".join(parole_di(nome)) + " "
    dentro = [c for c in ammesse if any(parole in " " + " ".join(parole_di(n)) + " " for n in c["nomi"])]
    if dentro:
        return "fuso in " + ", ".join(f"{c['comune']} ({c['provincia']})" for c in dentro)
    simili = [c for c in ammesse if difflib.SequenceMatcher(None, k, chiave(c["comune"])).ratio() >= 0.8]
    if simili:
        return "nome simile a " + ", ".join(f"{c['comune']} ({c['provincia']})" for c in simili)
    return "nessun comune di oggi con questo nome"


def main(sorgente, elenco_istat, destinazione, non_uniti):
    istat = leggi_istat(elenco_istat)
    decreto = leggi_decreto(sorgente)
    unione, modo = unisci([(d[0], d[1]) for d in decreto], istat)
    righe = []
    capoluoghi = {}
    presi = {o["istat"] for o in unione if o}
    liberi = [c for c in istat if c["istat"] not in presi]
    mancanti = []
    for (nome, provincia, regione, altitudine, gradi, zona), oggi, come in zip(decreto, unione, modo):
        if oggi is None:  # merged since: the decree's province and name
            righe.append((nome_comune(nome, provincia), provincia, regione, 0, altitudine, gradi, zona, "", "", "", []))
            mancanti.append((nome, provincia, motivo_non_unita(nome, provincia, liberi)))
            continue
        scelto = CAPOLUOGO_SCELTO.get(oggi["provincia"])
        capoluogo = oggi["capoluogo"] == "1" and (scelto is None or scelto == oggi["comune"])
        if capoluogo:
            capoluoghi.setdefault(oggi["provincia"], []).append(oggi["comune"])
        decretato = nome_comune(nome, provincia)
        # The decree's name where it is today's but for case, accents and
        # punctuation; else today's, the decree's among the other names.
        comune = decretato if come == "nome" and chiave(decretato) == chiave(oggi["comune"]) else oggi["comune"]
        righe.append((comune, oggi["provincia"], oggi["regione"], int(capoluogo), altitudine, gradi, zona, oggi["istat"],
                      oggi["codice_catastale"], oggi["popolazione_2011"], altri_nomi(comune, oggi["nomi"] + [decretato])))
    for provincia in sorted({c["provincia"] for c in istat}):
        if len(capoluoghi.get(provincia, [])) != 1:
            sys.exit(f"capoluogo della provincia {provincia}: {capoluoghi.get(provincia, [])}")
    controlla_nomi(righe)
    with open(destinazione, "w", encoding="utf-8", newline="") as f:
        scrittore = csv.writer(f, lineterminator="\n")
        scrittore.writerow(["Comune", "Provincia", "regione", "Capoluogo", "Altitudine", "GradiGiorno",
                            "ZonaClimatica", "Istat", "CodiceCatasto", "Popolazione", "AltriNomi"])
        scrittore.writerows(r[:10] + ("/".join(r[10]),) for r in righe)
    with open(non_uniti, "w", encoding="utf-8", newline="") as f:
        scrittore = csv.writer(f, lineterminator="\n")
        scrittore.writerow(["comune", "provincia", "motivo"])
        scrittore.writerows(mancanti)
    uniti = [m for m in modo if m]
    cambiati = sum(1 for (_, p, *_), o in zip(decreto, unione) if o and o["provincia"] != p)
    print(f"righe {len(decreto)}: unite per nome {uniti.count('nome')}, rinominate {len(uniti) - uniti.count('nome')} "
          f"(per codice ISTAT 1995-2005 {uniti.count('codice')}, per tabella {uniti.count('tabella')}), "
          f"fuse in altri comuni {len(decreto) - len(uniti)}; con un'altra provincia oggi {cambiati}; "
          f"comuni di oggi senza riga {len(liberi)}")


if __name__ == "__main__":
    if sys.argv[1:] == ["--chiavi"]:
        for riga in sys.stdin.read().splitlines():
            print(" ".join(chiavi(riga)))
    elif sys.argv[1:] == ["--successori"]:
        for codice in sorted(SUCCESSORI):
            print(codice, " ".join(sorted(SUCCESSORI[codice])))
    elif len(sys.argv) == 5:
        main(*sys.argv[1:])
    else:
        sys.exit(__doc__)

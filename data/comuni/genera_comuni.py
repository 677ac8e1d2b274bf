#!/usr/bin/python3
"""Makes comuni_dpr412.csv, the municipalities a new embedded archive
receives, from the table of D.P.R. 412/93 Allegato A and ISTAT's list of the
municipalities (see README.md).

    /usr/bin/python3 genera_comuni.py DECREE.csv ISTAT.csv comuni_dpr412.csv

The decree's upper-case names become the usual mixed case; the ISTAT region
names become those of the archive's region table. Each row of the decree is
joined to its municipality of today's list: by name (accents, case and
punctuation aside) within the decree's province or the provinces made from
it; else, for a municipality renamed (or a name the decree misspells), by
the list's ISTAT codes of 1995-2005 (the one code between those of the
decree's neighbours) or by the table RINOMINATI. A joined row takes today's
province, region, ISTAT code, cadastral code and population (and today's name
when it was renamed); a row that does not join is a municipality merged
since, and keeps its province and name. The capital of each of today's
provinces is marked. Prints the counts of joined, renamed and merged rows.
Stops, naming the row, on a row it cannot read or a capital it cannot find.
"""
import csv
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

# The provinces made from a province of the decree since 1993, where its
# municipalities may stand today.
SUCCESSORI = {
    "AP": {"FM"}, "BA": {"BT"}, "BG": {"LC"}, "BL": {"UD"}, "CA": {"SU"}, "CO": {"LC"}, "CZ": {"KR", "VV"},
    "FC": {"RN"}, "FG": {"BT"}, "FI": {"PO"}, "MI": {"LO", "MB"}, "NO": {"VB"}, "NU": {"OR", "SS", "SU"},
    "OR": {"SU"}, "PU": {"RN"}, "VC": {"BI"},
}

# Renamed municipalities (and names the decree misspells) that the ISTAT codes
# of 1995-2005 do not reach: (province of the decree, decree name) -> today's
# name.
RINOMINATI = {
    ("AG", "SANTO STAFANO QUISQUINA"): "Santo Stefano Quisquina",
    ("AG", "VOLLAFRANCA SICULA"): "Villafranca Sicula",
    ("AT", "AGLIANO"): "Agliano Terme",
    ("CS", "CASSANO ALLO IONIO"): "Cassano all'Ionio",
    ("CZ", "NOCERA TIRINESE"): "Nocera Terinese",
    ("CZ", "SANTA CATERINA DELLO IONIO E MARINA"): "Santa Caterina dello Ionio",
    ("MI", "TRUCAZZANO"): "Truccazzano",
    ("PT", "CHIESA UZZANESE"): "Chiesina Uzzanese",
    ("SA", "CAPACCIO"): "Capaccio Paestum",
    ("SA", "CASTIGLIONE DEI GENOVESI"): "Castiglione del Genovesi",
    ("TN", "BETOLLO"): "Bedollo",
    ("TN", "CADERZONE"): "Caderzone Terme",
    ("TN", "SORAGA"): "Soraga di Fassa",
    ("TO", "VENARIA"): "Venaria Reale",
}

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
    """A name with accents, case and punctuation aside."""
    nome = unicodedata.normalize("NFKD", nome)
    nome = "".join(c for c in nome if not unicodedata.combining(c))
    return re.sub(r"[^a-z0-9]", "", nome.lower())


def leggi_istat(percorso):
    comuni = []
    with open(percorso, encoding="utf-8", newline="") as f:
        for n, r in enumerate(csv.DictReader(f), start=2):
            try:
                c = {k: r[k].strip() for k in ("istat", "comune", "provincia", "regione", "capoluogo",
                                                 "codice_catastale", "popolazione_2011", "istat_1995_2005")}
                c["regione"] = REGIONI[c["regione"]]
                c["codice95"] = int(c["istat_1995_2005"])
                int(c["popolazione_2011"])
                if (len(c["istat"]) != 6 or not c["istat"].isdigit() or len(c["codice_catastale"]) != 4
                        or len(c["provincia"]) != 2 or c["capoluogo"] not in ("0", "1")):
                    raise ValueError("valore non valido")
            except (KeyError, ValueError) as e:
                sys.exit(f"{percorso}:{n}: riga non leggibile ({e})")
            comuni.append(c)
    return comuni


def unisci(decreto, istat):
    """For each row of the decree its municipality of today (or None) and
    how it was joined: "nome", "codice", "tabella"."""
    per_nome = {}
    for c in istat:
        per_nome.setdefault(chiave(c["comune"]), []).append(c)
    unione = [None] * len(decreto)
    modo = [None] * len(decreto)
    presi = set()
    for i, (nome, provincia) in enumerate(decreto):
        ammesse = {provincia} | SUCCESSORI.get(provincia, set())
        rinominato = RINOMINATI.get((provincia, nome))
        cercato = chiave(rinominato or nome)
        trovati = [c for c in per_nome.get(cercato, []) if c["provincia"] in ammesse]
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


def main(sorgente, elenco_istat, destinazione):
    istat = leggi_istat(elenco_istat)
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
    unione, modo = unisci([(d[0], d[1]) for d in decreto], istat)
    righe = []
    capoluoghi = {}
    for (nome, provincia, regione, altitudine, gradi, zona), oggi, come in zip(decreto, unione, modo):
        if oggi is None:  # merged since: the decree's province and name
            righe.append((nome_comune(nome, provincia), provincia, regione, 0, altitudine, gradi, zona, "", "", ""))
            continue
        scelto = CAPOLUOGO_SCELTO.get(oggi["provincia"])
        capoluogo = oggi["capoluogo"] == "1" and (scelto is None or scelto == oggi["comune"])
        if capoluogo:
            capoluoghi.setdefault(oggi["provincia"], []).append(oggi["comune"])
        righe.append((oggi["comune"] if come != "nome" else nome_comune(nome, provincia), oggi["provincia"],
                      oggi["regione"], int(capoluogo), altitudine, gradi, zona, oggi["istat"],
                      oggi["codice_catastale"], oggi["popolazione_2011"]))
    for provincia in sorted({c["provincia"] for c in istat}):
        if len(capoluoghi.get(provincia, [])) != 1:
            sys.exit(f"capoluogo della provincia {provincia}: {capoluoghi.get(provincia, [])}")
    with open(destinazione, "w", encoding="utf-8", newline="") as f:
        scrittore = csv.writer(f, lineterminator="\n")
        scrittore.writerow(["Comune", "Provincia", "regione", "Capoluogo", "Altitudine", "GradiGiorno",
                            "ZonaClimatica", "Istat", "CodiceCatasto", "Popolazione"])
        scrittore.writerows(righe)
    uniti = [m for m in modo if m]
    cambiati = sum(1 for (_, p, *_), o in zip(decreto, unione) if o and o["provincia"] != p)
    print(f"righe {len(decreto)}: unite per nome {uniti.count('nome')}, rinominate {len(uniti) - uniti.count('nome')} "
          f"(per codice ISTAT 1995-2005 {uniti.count('codice')}, per tabella {uniti.count('tabella')}), "
          f"fuse in altri comuni {len(decreto) - len(uniti)}; con un'altra provincia oggi {cambiati}; "
          f"comuni di oggi senza riga {len({c['istat'] for c in istat} - {o['istat'] for o in unione if o})}")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3])

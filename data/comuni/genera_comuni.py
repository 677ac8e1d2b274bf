#!/usr/bin/python3
"""Makes comuni_dpr412.csv, the municipalities a new embedded archive
receives, from the table of D.P.R. 412/93 Allegato A (see README.md).

    /usr/bin/python3 genera_comuni.py SOURCE.csv comuni_dpr412.csv

The decree's upper-case names become the usual mixed case; the ISTAT region
names become those of the archive's region table; the capital of each
province is marked. Names already in mixed case in the source are kept.
Stops, naming the row, on a row it cannot read or a capital it cannot find.
"""
import csv
import re
import sys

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

# The capital of each province of the table, as the decree writes it. The
# provinces created after the decree (their municipalities keep the code of
# 1993) have none; BI holds one municipality, Biella being under VC.
CAPOLUOGHI = {
    "AG": "AGRIGENTO", "AL": "ALESSANDRIA", "AN": "ANCONA", "AO": "AOSTA", "AP": "ASCOLI PICENO",
    "AQ": "L'AQUILA", "AR": "AREZZO", "AT": "ASTI", "AV": "AVELLINO", "BA": "BARI", "BG": "BERGAMO",
    "BL": "BELLUNO", "BN": "BENEVENTO", "BO": "BOLOGNA", "BR": "BRINDISI", "BS": "BRESCIA",
    "BZ": "BOLZANO", "CA": "CAGLIARI", "CB": "CAMPOBASSO", "CE": "CASERTA", "CH": "CHIETI",
    "CL": "CALTANISSETTA", "CN": "CUNEO", "CO": "COMO", "CR": "CREMONA", "CS": "COSENZA",
    "CT": "CATANIA", "CZ": "CATANZARO", "EN": "ENNA", "FC": "FORLÌ", "FE": "FERRARA", "FG": "FOGGIA",
    "FI": "FIRENZE", "FR": "FROSINONE", "GE": "GENOVA", "GO": "GORIZIA", "GR": "GROSSETO",
    "IM": "IMPERIA", "IS": "ISERNIA", "LE": "LECCE", "LI": "LIVORNO", "LT": "LATINA", "LU": "LUCCA",
    "MC": "MACERATA", "ME": "MESSINA", "MI": "MILANO", "MN": "MANTOVA", "MO": "MODENA", "MS": "MASSA",
    "MT": "MATERA", "NA": "NAPOLI", "NO": "NOVARA", "NU": "NUORO", "OR": "ORISTANO", "PA": "PALERMO",
    "PC": "PIACENZA", "PD": "PADOVA", "PE": "PESCARA", "PG": "PERUGIA", "PI": "PISA", "PN": "PORDENONE",
    "PR": "PARMA", "PT": "PISTOIA", "PU": "PESARO", "PV": "PAVIA", "PZ": "POTENZA", "RA": "RAVENNA",
    "RC": "REGGIO DI CALABRIA", "RE": "REGGIO NELL'EMILIA", "RG": "RAGUSA", "RI": "RIETI", "RM": "ROMA",
    "RO": "ROVIGO", "SA": "SALERNO", "SI": "SIENA", "SO": "SONDRIO", "SP": "LA SPEZIA", "SR": "SIRACUSA",
    "SS": "SASSARI", "SV": "SAVONA", "TA": "TARANTO", "TE": "TERAMO", "TN": "TRENTO", "TO": "TORINO",
    "TP": "TRAPANI", "TR": "TERNI", "TS": "TRIESTE", "TV": "TREVISO", "UD": "UDINE", "VA": "VARESE",
    "VC": "VERCELLI", "VE": "VENEZIA", "VI": "VICENZA", "VR": "VERONA", "VT": "VITERBO",
}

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


def main(sorgente, destinazione):
    righe = []
    trovati = {}
    with open(sorgente, encoding="utf-8", newline="") as f:
        lettore = csv.DictReader(f)
        for n, r in enumerate(lettore, start=2):
            try:
                provincia = r["provincia"].strip()
                regione = REGIONI[r["regione"].strip()]
                decreto = CORREZIONI.get(r["comune"].strip(), r["comune"].strip())
                altitudine = int(r["altitudine_m"])
                gradi = int(r["gradi_giorno"])
                zona = r["zona_climatica"].strip()
                if len(provincia) != 2 or zona not in "ABCDEF" or len(zona) != 1 or not decreto:
                    raise ValueError("valore non valido")
            except (KeyError, ValueError) as e:
                sys.exit(f"{sorgente}:{n}: riga non leggibile ({e})")
            capoluogo = CAPOLUOGHI.get(provincia) == decreto.upper()
            if capoluogo:
                trovati[provincia] = trovati.get(provincia, 0) + 1
            righe.append((nome_comune(decreto, provincia), provincia, regione, int(capoluogo), altitudine, gradi, zona))
    for provincia, capoluogo in CAPOLUOGHI.items():
        if trovati.get(provincia) != 1:
            sys.exit(f"capoluogo {capoluogo} ({provincia}) trovato {trovati.get(provincia, 0)} volte")
    with open(destinazione, "w", encoding="utf-8", newline="") as f:
        scrittore = csv.writer(f, lineterminator="\n")
        scrittore.writerow(["Comune", "Provincia", "regione", "Capoluogo", "Altitudine", "GradiGiorno",
                            "ZonaClimatica"])
        scrittore.writerows(righe)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])

#!/usr/bin/python3
"""The generator of the municipalities' data file, run on its public sources:
it writes the files the program ships, with the counts of their README, and
every row of the decree that joins no municipality of today has its reason.

    /usr/bin/python3 genera_comuni_prova.py DATA_DIR SOURCES_DIR

DATA_DIR holds genera_comuni.py and the two files it made; SOURCES_DIR the
decree's table and ISTAT's list. Exit 77 (skipped) when the sources are not
there.
"""
import contextlib
import csv
import io
import os
import sys
import tempfile
import unittest

CARTELLA_DATI, CARTELLA_FONTI = sys.argv[1], sys.argv[2]
DECRETO = os.path.join(CARTELLA_FONTI, "gradi_giorno_dpr412.csv")
ISTAT = os.path.join(CARTELLA_FONTI, "istat_comuni_2020.csv")
sys.path.insert(0, CARTELLA_DATI)
import genera_comuni  # noqa: E402

# The rows whose name is close to that of a municipality of today that no row
# takes, and why they stay apart: each was merged with another into it.
SIMILI_RIVISTI = {
    ("FIGLINE VALDARNO", "FI"): "with Incisa in Val d'Arno into Figline e Incisa Valdarno (2014)",
    ("CASTELFRANCO DI SOPRA", "AR"): "with Pian di Scò into Castelfranco Piandiscò (2014)",
}


class Generatore(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.cartella = tempfile.TemporaryDirectory()
        cls.comuni = os.path.join(cls.cartella.name, "comuni_dpr412.csv")
        cls.non_uniti = os.path.join(cls.cartella.name, "comuni_non_uniti.csv")
        uscita = io.StringIO()
        with contextlib.redirect_stdout(uscita):
            genera_comuni.main(DECRETO, ISTAT, cls.comuni, cls.non_uniti)
        cls.conti = uscita.getvalue()

    @classmethod
    def tearDownClass(cls):
        cls.cartella.cleanup()

    def test_scrive_i_file_del_programma(self):
        for nome in ("comuni_dpr412.csv", "comuni_non_uniti.csv"):
            with open(os.path.join(CARTELLA_DATI, nome), encoding="utf-8") as a, \
                    open(os.path.join(self.cartella.name, nome), encoding="utf-8") as b:
                self.assertEqual(a.read(), b.read(), nome)

    def test_i_conti_del_readme(self):
        self.assertEqual(
            self.conti.strip(),
            "righe 8105: unite per nome 7694, rinominate 90 (per codice ISTAT 1995-2005 73, per tabella 17), "
            "fuse in altri comuni 321; con un'altra provincia oggi 614; comuni di oggi senza riga 121")
        with open(os.path.join(CARTELLA_DATI, "README.md"), encoding="utf-8") as f:
            readme = f.read()
        for numero in ("7,694", "7,784", "321", "614", "121"):
            self.assertIn(numero, readme)

    def test_ogni_riga_non_unita_ha_il_suo_motivo(self):
        with open(self.non_uniti, encoding="utf-8", newline="") as f:
            righe = list(csv.DictReader(f))
        with open(self.comuni, encoding="utf-8", newline="") as f:
            senza_codici = sum(1 for r in csv.DictReader(f) if not r["Istat"])
        self.assertEqual(len(righe), senza_codici)
        simili = {}
        for r in righe:
            motivo = r["motivo"]
            if motivo.startswith("nome simile a "):
                simili[(r["comune"], r["provincia"])] = motivo
            else:
                self.assertTrue(motivo.startswith("fuso in ") or motivo == "nessun comune di oggi con questo nome",
                                f"{r['comune']} ({r['provincia']}): {motivo}")
        # A name close to a free municipality of today is a misspelling
        # until shown to be a merger.
        self.assertEqual(set(simili), set(SIMILI_RIVISTI), simili)


if __name__ == "__main__":
    if not (os.path.exists(DECRETO) and os.path.exists(ISTAT)):
        print(f"fonti non trovate in {CARTELLA_FONTI}")
        sys.exit(77)
    sys.exit(0 if unittest.main(argv=sys.argv[:1], exit=False).result.wasSuccessful() else 1)

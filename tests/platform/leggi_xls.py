#!/usr/bin/python3
"""Prints as JSON what xlrd (python3-xlrd) reads from an Excel 97-2003 file:
the BIFF version, the sheets by name and, for each, its size and its cells as
"A1" references with their kind ("text" or "number") and value."""
import json
import sys

import xlrd


def colonna(k):
    nome = ""
    k += 1
    while k:
        k, r = divmod(k - 1, 26)
        nome = chr(65 + r) + nome
    return nome


def main():
    libro = xlrd.open_workbook(sys.argv[1], formatting_info=True)
    fogli = {}
    for foglio in libro.sheets():
        celle = {}
        for r in range(foglio.nrows):
            for k in range(foglio.ncols):
                cella = foglio.cell(r, k)
                if cella.ctype == xlrd.XL_CELL_TEXT:
                    celle[colonna(k) + str(r + 1)] = ["text", cella.value]
                elif cella.ctype == xlrd.XL_CELL_NUMBER:
                    celle[colonna(k) + str(r + 1)] = ["number", cella.value]
        fogli[foglio.name] = {"rows": foglio.nrows, "cols": foglio.ncols, "cells": celle}
    json.dump({"biff": libro.biff_version, "sheets": fogli, "order": libro.sheet_names()}, sys.stdout,
              ensure_ascii=False)


main()

#!/usr/bin/python3
"""Writes a workbook as openpyxl writes it, for the import's test: python3 openpyxl_workbook.py FILE.xlsx

A first sheet of notes, then the stock list on a second sheet: shared strings, whole and fractional numbers,
dates with and without a time, booleans, empty cells in a row and a row left empty."""
import datetime
import sys

from openpyxl import Workbook

book = Workbook()
notes = book.active
notes.title = "Notizen"
notes["A1"] = "Inventur Frühjahr"
notes["A2"] = "Bitte Blatt „Bestand“ verwenden"

stock = book.create_sheet("Bestand")
stock.append(["Artikel", "Kategorie", "Anzahl", "Lagerort", "Geliefert", "Geprüft", "Einzelpreis", "Hersteller",
              "MPN", "Bemerkung"])
stock.append(["NE555", "ICs > Timer", 25, "Schublade 1", datetime.date(2026, 5, 17), True, 0.35, "TI", "NE555P",
              None])
stock.append(["Elko 10µF 25V", "Kondensatoren/Elko", 120.0, "Schublade 2", datetime.datetime(2026, 5, 17, 8, 30),
              False, 0.08, None, None, datetime.date(2025, 12, 24)])
stock.append([None] * 10)
stock.append(["BC547B", None, None, "Schublade 1", None, None, None, "onsemi", "BC547BTA", "ohne Menge"])
stock["A6"] = "LED rot 3mm"
stock["C6"] = 1500
stock["D6"] = "Schublade 3"
book.save(sys.argv[1])

#!/usr/bin/python3
"""A workshop's own parts list of 300 parts as people keep it, for the import's tests and for trying the import
dialog: python3 workshop_workbook.py FILE.xlsx [--korrigiert]

A title above the header, German headers of its own ("Fach", "Regal", "Stück", "Min.", "Herst.-Nr."; the
supplier's number as "Teilenummer Lieferant", which no spelling knows), types as paths with '/', '>' and '\\',
a part in two boxes, blanks and small letters in names, an empty row, a sum below the list and a second sheet.
Three quantities cannot be read ("ca. 50", "n.v.", -3); --korrigiert writes the list with them put right."""
import datetime
import random
import sys

from openpyxl import Workbook
from openpyxl.styles import Font

random.seed(7)
book = Workbook()
sheet = book.active
sheet.title = "Lager 2026"
sheet["A1"] = "Lagerliste Elektronikwerkstatt – Stand März 2026"
sheet["A1"].font = Font(bold=True, size=14)
sheet.append([])
corrected = "--korrigiert" in sys.argv[2:]
headers = ["Bezeichnung", "Kategorie", "Bauform", "Fach", "Regal", "Stück", "Min.", "Lieferant", "Teilenummer Lieferant",
           "Hersteller", "Herst.-Nr.", "Preis/Stk.", "Bemerkung", "zuletzt gezählt"]
sheet.append(headers)
for cell in sheet[3]:
    cell.font = Font(bold=True)

values_r = ["10R", "47R", "100R", "220R", "330R", "470R", "1k", "2k2", "4k7", "10k", "22k", "47k", "100k", "1M"]
values_c = ["10p", "22p", "100p", "1n", "10n", "100n", "220n", "1µ", "4µ7", "10µ"]
elkos = ["1µF 50V", "10µF 25V", "47µF 16V", "100µF 25V", "470µF 35V", "1000µF 16V"]
ics = [("NE555", "DIP-8", "TI", "NE555P"), ("LM358", "SO-8", "TI", "LM358DR"), ("LM317", "TO-220", "ST", "LM317T"),
       ("7805", "TO-220", "ST", "L7805CV"), ("ATmega328P", "DIP-28", "Microchip", "ATMEGA328P-PU"),
       ("74HC595", "SO-16", "Nexperia", "74HC595D"), ("MAX232", "DIP-16", "TI", "MAX232N"),
       ("TL072", "DIP-8", "TI", "TL072CP"), ("LM393", "SO-8", "onsemi", "LM393DR2G"),
       ("CD4017", "DIP-16", "TI", "CD4017BE")]
transistors = [("BC547B", "TO-92", "onsemi", "BC547BTA"), ("BC557B", "TO-92", "onsemi", "BC557BTA"),
               ("2N7000", "TO-92", "onsemi", "2N7000"), ("IRLZ44N", "TO-220", "Infineon", "IRLZ44NPBF"),
               ("BD139", "TO-126", "ST", "BD139"), ("BS170", "TO-92", "onsemi", "BS170")]
suppliers = ["Reichelt", "Conrad", "Mouser", "reichelt", "LCSC", "Pollin", ""]
rows = []
for v in values_r:
    for size in ["0805", "1206", "THT"]:
        rows.append([f"R {v} {size}", "Passiv/Widerstände", size if size != "THT" else "Axial", None])
for v in values_c:
    for size in ["0805", "0603", "THT"]:
        rows.append([f"C {v} {size}", "Passiv > Kondensatoren > Keramik", size if size != "THT" else "RM5", None])
for e in elkos:
    rows.append([f"Elko {e}", "Passiv > Kondensatoren > Elko", "radial", None])
for name, package, maker, mpn in ics:
    rows.append([name, "Halbleiter/ICs", package, (maker, mpn)])
for name, package, maker, mpn in transistors:
    rows.append([name, "Halbleiter\\Transistoren", package, (maker, mpn)])
for colour in ["rot", "grün", "gelb", "blau", "weiß"]:
    for size in ["3mm", "5mm"]:
        rows.append([f"LED {colour} {size}", "Optoelektronik/LED", f"LED-{size}", None])
for n in range(1, 200):
    rows.append([f"Stiftleiste {n // 40 + 1}x{n % 40 + 1} RM2,54", "Mechanik/Steckverbinder", "THT", None])
    if len(rows) >= 300:
        break

line = 0
for name, category, package, maker in rows:
    line += 1
    number = random.randint(1, 12)
    box = f"Kasten {number}"
    shelf = f"Regal {'ABC'[number % 3]}"
    quantity = random.choice([random.randint(0, 500), random.randint(0, 50), None])
    minimum = random.choice([None, None, 10, 20, 50])
    supplier = random.choice(suppliers)
    order = f"{name.split()[0].upper()}-{random.randint(100, 999)}" if supplier else None
    price = round(random.uniform(0.01, 3.5), 3) if supplier else None
    note = random.choice([None, None, None, "Restposten", "aus Bastelkiste", "bitte nachzählen"])
    counted = datetime.date(2026, random.randint(1, 3), random.randint(1, 28))
    row = [name, category, package, box, shelf, quantity, minimum, supplier, order,
           maker[0] if maker else None, maker[1] if maker else None, price, note, counted]
    # How such lists go wrong.
    if line == 17:
        row[5] = 50 if corrected else "ca. 50"
    if line == 41:
        row[0] = row[0] + "  "
    if line == 63:
        row[5] = "12,0"
    if line == 88:
        row[5] = None if corrected else "n.v."
    if line == 120:
        row[0] = row[0].lower()
    if line == 150:
        sheet.append([])
    if line == 151:
        row[5] = "1.200"
    if line == 200:
        row[5] = 3 if corrected else -3
    sheet.append(row)
    if line == 30:  # the same part a second time, in another box
        again = list(row)
        again[3] = "Kasten 13"
        again[4] = "Regal C"
        again[5] = 40
        sheet.append(again)
sheet.append([])
sheet.append(["Summe", None, None, None, None, "=SUMME(F4:F305)"])

legend = book.create_sheet("Legende")
legend.append(["Regal A", "Werkbank links"])
legend.append(["Regal B", "Werkbank rechts"])
legend.append(["Regal C", "Keller"])
book.save(sys.argv[1])

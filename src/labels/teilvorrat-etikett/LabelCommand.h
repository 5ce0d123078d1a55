#pragma once

#include <QStringList>
#include <cstdio>

// The program teilvorrat-etikett: `teilvorrat-etikett [--database ADDRESS] --vorlage NAME (--kiste NAME … |
// --alle-kisten | --lager ID … | --bauteil NAME …) [--code qr|datamatrix|code128] [--beginn N] --pdf FILE` writes
// the labels as a PDF at the template's page size; `--vorlagen` lists the templates, one a line: the name, a tab,
// its size and kind. Returns 0 when written, 1 when a record named is not found (nothing is written), 2 on a wrong
// call or a database that cannot be opened. Writes nothing to the database or the INI file.
int runLabelCommand(const QStringList& arguments, std::FILE* out, std::FILE* err);

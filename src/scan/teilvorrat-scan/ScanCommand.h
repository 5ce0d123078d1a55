#pragma once

#include <QStringList>
#include <cstdio>

// The program teilvorrat-scan: `teilvorrat-scan [--database ADDRESS] (TEXT | --bild FILE)` prints what a scan of
// TEXT, or of each code in the picture FILE, resolves to: its kind, the fields read, the record found and the
// action proposed. TEXT may hold the separators as the characters themselves or as escapes (\x1d). Returns 0
// when every scan was resolved, 1 when one was not found, 2 on a wrong call, a picture without a code or a
// database that cannot be opened. Writes nothing.
int runScanCommand(const QStringList& arguments, std::FILE* out, std::FILE* err);

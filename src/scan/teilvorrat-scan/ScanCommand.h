#pragma once

#include <QStringList>
#include <cstdio>

// The program teilvorrat-scan: `teilvorrat-scan [--database ADDRESS] [--einbuchen] (TEXT | --bild FILE)` prints
// what a scan of TEXT, or of each code in the picture FILE, resolves to: its kind, the fields read, the record found
// and the action proposed; with --einbuchen it books a supplier code as the window does. TEXT may hold the
// separators as the characters themselves or as escapes (\x1d). Returns 0 when every scan was resolved (and
// booked), 1 when one was not found or its booking refused (the bag booked before, its order changed meanwhile, no
// stock entry to book into: every stock::Refused), 2 on a wrong call, a picture without a code or a database that
// cannot be opened or fails otherwise. Writes nothing without --einbuchen.
int runScanCommand(const QStringList& arguments, std::FILE* out, std::FILE* err);

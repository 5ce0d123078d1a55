#pragma once

#include <QStringList>
#include <cstdio>

// Runs teilvorrat-lager with `arguments` (without the program's name). Exit codes: 0 done (pruefen: all agree),
// 1 refused (not enough stock, taken back already; pruefen: disagreements listed), 2 bad input.
int runStockCommand(const QStringList& arguments, std::FILE* out, std::FILE* err);

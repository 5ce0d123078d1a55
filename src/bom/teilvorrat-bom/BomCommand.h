#pragma once

#include <QStringList>
#include <cstdio>

// The program teilvorrat-bom: `teilvorrat-bom [--database ADDRESS] [--boards N] [--csv] FILE` prints the check
// of FILE against the inventory to `out`, failures to `err`. Returns 0 when every counted line is assigned and
// in stock for N boards, 1 when something is short, not assigned or ambiguous, 2 on bad input or a database
// that cannot be opened. Writes nothing to the database.
int runBomCommand(const QStringList& arguments, std::FILE* out, std::FILE* err);

#pragma once

#include <QStringList>
#include <cstdio>

namespace tools {

// Before --replace empties a target that holds rows (`filled`, as tablesWithRows names them): with `yes` it
// goes ahead; on a terminal (standard input) it asks on `prompt` and goes ahead on "j"; anything else throws
// std::runtime_error, and nothing has been changed.
void confirmReplace(const QString& target, const QStringList& filled, bool yes, std::FILE* prompt);

} // namespace tools

#pragma once

#include <QString>

namespace core {

// `text` with every control character (C0, DEL, C1) replaced by "?": a terminal would take them as commands, and
// what a command-line program prints may quote a file's cells or an argument a glob took from a file name.
QString printable(const QString& text);

} // namespace core

#pragma once

#include <QByteArray>
#include <QString>

namespace bom {

// The largest file taken as a bill of materials. A board has a few thousand parts; a file far beyond that is
// something else, and reading it whole would only cost memory.
constexpr qint64 MaxBomBytes = 8 * 1024 * 1024;

// The bytes of a bill of materials as text: UTF-8 (with or without a byte order mark), or Windows-1252 where
// the bytes are not UTF-8, as a German spreadsheet saves them. Refuses, with a BomError, files that are
// plainly something else: a spreadsheet, a schematic or board, binary data, an empty file.
QString bomText(const QByteArray& bytes, const QString& fileName);

// Reads the file, refusing one above MaxBomBytes before reading it.
QByteArray readBomBytes(const QString& fileName);

} // namespace bom

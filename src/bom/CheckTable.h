#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace bom {

class BomCheck;

// The check as rows of texts, header first: what the command line prints and the page saves.
std::vector<QStringList> checkTable(const BomCheck& check);

// As CSV (comma, quotes where needed, LF) and as a text table with aligned columns.
QString csvText(const std::vector<QStringList>& rows);
QString alignedText(const std::vector<QStringList>& rows);

} // namespace bom

/*
 * Forms the German messages from the file's name without its directories, so that a BomError shows
 * which file, and where given which line, failed.
 */
#include "bom/BomError.h"

#include <QFileInfo>

namespace bom {

BomError BomError::inFile(const QString& file, const QString& what)
{
    return BomError(QStringLiteral("Stückliste %1: %2").arg(QFileInfo(file).fileName(), what));
}

BomError BomError::atLine(const QString& file, int line, const QString& what)
{
    return BomError(QStringLiteral("Stückliste %1, Zeile %2: %3").arg(QFileInfo(file).fileName()).arg(line).arg(what));
}

} // namespace bom

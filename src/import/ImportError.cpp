#include "import/ImportError.h"

#include <QFileInfo>

namespace import {

ImportError ImportError::inFile(const QString& file, const QString& what)
{
    return ImportError(QStringLiteral("Datei %1: %2").arg(QFileInfo(file).fileName(), what));
}

} // namespace import

/*
 * Builds the German texts of the import's two exceptions: a file error names the file without its
 * directory, an outdated dry run gets one fixed text.
 */
#include "import/ImportError.h"

#include <QFileInfo>

namespace import {

ImportError ImportError::inFile(const QString& file, const QString& what)
{
    return ImportError(QStringLiteral("Datei %1: %2").arg(QFileInfo(file).fileName(), what));
}

ImportOutdated::ImportOutdated()
    : std::runtime_error(QStringLiteral("Seit dem Probelauf hat ein anderer Arbeitsplatz den Bestand geändert: nichts "
                                        "wurde importiert. Bitte den Probelauf wiederholen.")
                             .toStdString())
{}

} // namespace import

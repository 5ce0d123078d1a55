/*
 * Derives a file name from a part's name and writes a small HTML page under it for each workshop
 * part. Both public functions take the name from datasheetName(), so the path stored with a
 * component matches the file written.
 */
#include "demo/Datasheets.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace demo {

namespace {

QString datasheetName(const PartSpec& part)
{
    // Lower case comes first because the pattern keeps only small letters; a run of other
    // characters becomes one underscore, so "AB 12-C" gives "ab_12_c.htm".
    QString name = part.name.toLower();
    name.replace(QRegularExpression(QStringLiteral("[^a-z0-9äöüß]+")), QStringLiteral("_"));
    return name + QStringLiteral(".htm");
}

QByteArray standIn(const PartSpec& part)
{
    const QString name = part.name.toHtmlEscaped();
    // The three-argument arg() fills all places in one pass, so a "%2" inside a part's name is not
    // replaced.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"><title>%1</title></head>\n"
                          "<body><h1>%1</h1><p>%2</p><p>Gehäuse: %3</p>\n"
                          "<p>Platzhalter der Demo-Werkstatt an Stelle des Datenblatts des Herstellers.</p>"
                          "</body></html>\n")
        .arg(name, part.description.toHtmlEscaped(), part.package.toHtmlEscaped())
        .toUtf8();
}

} // namespace

QString datasheetPath(const PartSpec& part)
{
    return QStringLiteral("Datenblätter/") + datasheetName(part);
}

void writeDatasheets(const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error("kann den Ordner nicht anlegen: " + folder.toStdString());
    for (const PartSpec& part : workshopParts()) {
        QFile file(QDir(folder).filePath(datasheetName(part)));
        // WriteOnly truncates, so a sheet from an earlier run is replaced.
        if (!file.open(QIODevice::WriteOnly) || file.write(standIn(part)) < 0)
            throw std::runtime_error("kann das Datenblatt nicht schreiben: " + file.fileName().toStdString());
    }
}

} // namespace demo

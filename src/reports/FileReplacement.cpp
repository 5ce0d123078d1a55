/*
 * Writes under a random name in the target's own folder, so that the final rename stays within one
 * file system. FCommitted decides the outcome: until commit() has renamed the file, the destructor
 * deletes it.
 */
#include "reports/FileReplacement.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace reports {

namespace {

QString newNameBeside(const QString& target)
{
    // Eight hex digits, padded with zeros: 0x2a gives ".0000002a.neu".
    return target + QStringLiteral(".%1.neu").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

} // namespace

FileReplacement::FileReplacement(const QString& target) : FTarget(QFileInfo(target).absoluteFilePath())
{
    // NewOnly refuses a name that exists, so a collision leads to another random name instead of
    // overwriting a file.
    for (int attempt = 0; attempt < 8 && !FFile.isOpen(); ++attempt) {
        FFile.setFileName(newNameBeside(FTarget));
        FFile.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    if (!FFile.isOpen())
        fail(QStringLiteral("kann nicht angelegt werden: ") + FFile.errorString());
    const QFileInfo old(FTarget);
    // isFile() follows links, hence the separate test for one.
    if (old.isFile() && !old.isSymLink())
        FFile.setPermissions(old.permissions());
}

FileReplacement::~FileReplacement()
{
    if (!FCommitted)
        FFile.remove();
}

void FileReplacement::commit()
{
    // Closing flushes Qt's buffer, so a full disk may show up only here; the check must precede
    // the rename.
    FFile.close();
    if (FFile.error() != QFileDevice::NoError)
        fail(QStringLiteral("kann nicht geschrieben werden: ") + FFile.errorString());
    // The system's rename replaces the name itself: a link there is replaced, its target left alone.
    if (std::rename(QFile::encodeName(FFile.fileName()).constData(), QFile::encodeName(FTarget).constData()) != 0)
        fail(QStringLiteral("kann nicht ersetzt werden: ") + QString::fromLocal8Bit(std::strerror(errno)));
    FCommitted = true;
}

void FileReplacement::fail(const QString& what) const
{
    throw std::runtime_error(QStringLiteral("Die Datei \"%1\" %2").arg(FTarget, what).toStdString());
}

} // namespace reports

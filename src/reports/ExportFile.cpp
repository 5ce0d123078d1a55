#include "reports/ExportFile.h"

#include <QFileInfo>
#include <stdexcept>

namespace reports {

namespace {

constexpr qsizetype Chunk = 1 << 20;

[[noreturn]] void fail(const QString& what, const QString& fileName, const QString& reason)
{
    throw std::runtime_error(
        QStringLiteral("%1 \"%2\": %3").arg(what, QFileInfo(fileName).absoluteFilePath(), reason).toStdString());
}

} // namespace

ExportFile::ExportFile(const QString& fileName) : FFile(fileName)
{
    if (!FFile.open(QIODevice::WriteOnly))
        fail(QStringLiteral("Cannot create"), fileName, FFile.errorString());
    FBuffer.reserve(Chunk + 4096);
}

void ExportFile::add(QLatin1String entry)
{
    raw(QByteArrayView(entry.data(), entry.size()));
    raw("\r\n");
}

void ExportFile::add(const QString& entry)
{
    raw(entry.toUtf8());
    raw("\r\n");
}

void ExportFile::raw(QByteArrayView bytes)
{
    FBuffer += bytes;
    if (FBuffer.size() >= Chunk)
        flush();
}

void ExportFile::commit()
{
    flush();
    if (!FFile.commit())
        fail(QStringLiteral("Cannot write"), FFile.fileName(), FFile.errorString());
}

void ExportFile::flush()
{
    if (FFile.write(FBuffer) != FBuffer.size())
        fail(QStringLiteral("Cannot write"), FFile.fileName(), FFile.errorString());
    FBuffer.resize(0); // keeps the capacity
}

} // namespace reports

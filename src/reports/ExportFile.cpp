/*
 * Collects entries in memory and passes them to the replacement file in large blocks; commit()
 * must come last, as it writes the remainder before the file takes its target's name.
 */
#include "reports/ExportFile.h"

namespace reports {

namespace {

constexpr qsizetype Chunk = 1 << 20;

} // namespace

ExportFile::ExportFile(const QString& fileName) : FFile(fileName)
{
    // Room for an entry that crosses the limit, as raw() checks only after appending.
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
    FFile.commit();
}

void ExportFile::flush()
{
    if (FFile.file().write(FBuffer) != FBuffer.size())
        FFile.fail(QStringLiteral("kann nicht geschrieben werden: ") + FFile.file().errorString());
    FBuffer.resize(0); // keeps the capacity
}

} // namespace reports

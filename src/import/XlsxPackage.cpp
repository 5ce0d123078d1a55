/*
 * Opens a zip archive held in memory through libzip and hands out single entries unpacked. The
 * archive works on the object's own QByteArray, which therefore has to live as long as the handle.
 * Failures become an ImportError that calls the file an unreadable workbook.
 */
#include "import/XlsxPackage.h"

#include "import/ImportError.h"

#include <zip.h>

namespace import {

namespace {

// Far beyond any sheet of an inventory (100,000 rows are some 30 MB of XML).
constexpr zip_uint64_t MaxPartBytes = 512ull * 1024 * 1024;

ImportError notAWorkbook(const QString& fileName, const QString& why)
{
    return ImportError::inFile(fileName, QStringLiteral("keine lesbare .xlsx-Arbeitsmappe (%1)").arg(why));
}

} // namespace

XlsxPackage::XlsxPackage(const QByteArray& bytes, const QString& fileName) : FBytes(bytes), FFileName(fileName)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(FBytes.constData(), zip_uint64_t(FBytes.size()), 0, &error);
    if (source)
        FArchive = zip_open_from_source(source, ZIP_RDONLY, &error);
    // An opened archive owns the source, and zip_discard releases both; after a failed open the
    // source is still ours to free. The message is copied before zip_error_fini, which releases
    // its text.
    if (!FArchive) {
        const QString why = QString::fromUtf8(zip_error_strerror(&error));
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        throw notAWorkbook(fileName, why);
    }
    zip_error_fini(&error);
}

XlsxPackage::~XlsxPackage()
{
    zip_discard(FArchive);
}

bool XlsxPackage::has(const QString& part) const
{
    return zip_name_locate(FArchive, part.toUtf8().constData(), 0) >= 0;
}

QByteArray XlsxPackage::part(const QString& part) const
{
    const QByteArray name = part.toUtf8();
    zip_stat_t status;
    zip_stat_init(&status);
    if (zip_stat(FArchive, name.constData(), 0, &status) != 0)
        throw notAWorkbook(FFileName, QStringLiteral("%1 fehlt").arg(part));
    // The buffer below is allocated from this size, so an entry that does not state one is refused
    // as well.
    if (!(status.valid & ZIP_STAT_SIZE) || status.size > MaxPartBytes)
        throw notAWorkbook(FFileName, QStringLiteral("%1 ist zu groß").arg(part));
    zip_file_t* file = zip_fopen(FArchive, name.constData(), 0);
    if (!file)
        throw notAWorkbook(FFileName, QString::fromUtf8(zip_strerror(FArchive)));
    QByteArray bytes(qsizetype(status.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(file, bytes.data(), status.size);
    zip_fclose(file);
    // A short read counts as a failure: the buffer starts uninitialized, so its unread tail would
    // be garbage.
    if (read < 0 || zip_uint64_t(read) != status.size)
        throw notAWorkbook(FFileName, QStringLiteral("%1 lässt sich nicht entpacken").arg(part));
    return bytes;
}

} // namespace import

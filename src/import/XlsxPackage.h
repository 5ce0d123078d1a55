#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

struct zip;

namespace import {

// The zip container of an .xlsx file, read from memory: its parts by name. A part larger than a sheet can sensibly
// be (a zip bomb) is refused before it is unpacked.
class XlsxPackage
{
public:
    XlsxPackage(const QByteArray& bytes, const QString& fileName);
    ~XlsxPackage();
    XlsxPackage(const XlsxPackage&) = delete;
    XlsxPackage& operator=(const XlsxPackage&) = delete;

    bool has(const QString& part) const;
    // The part's bytes; throws an ImportError when it is missing or cannot be unpacked.
    QByteArray part(const QString& part) const;
    const QString& fileName() const { return FFileName; }

private:
    QByteArray FBytes; // the archive reads from these while it is open
    QString FFileName;
    zip* FArchive = nullptr;
};

} // namespace import

#pragma once

#include "reports/FileReplacement.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1String>
#include <QString>

namespace reports {

// A file written by an export: a list of entries, each followed by CR LF (some end in CR LF themselves). They
// go out as UTF-8 through a buffer into a new file that replaces the old one only once it is complete (see
// FileReplacement), so a failed export leaves no half-written file and the previous one as it was. Failures
// throw with the file's full name and the reason.
class ExportFile
{
public:
    explicit ExportFile(const QString& fileName);

    void add(QLatin1String entry);
    void add(const QString& entry);
    // Bytes that hold whole entries with their CR LF already.
    void raw(QByteArrayView bytes);
    void commit();

private:
    void flush();

    FileReplacement FFile;
    QByteArray FBuffer;
};

} // namespace reports

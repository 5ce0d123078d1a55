#pragma once

#include <QFile>
#include <QString>

namespace reports {

// A new file beside `target` that takes the target's name only once it is complete: commit() renames it over
// the target, so a reader never sees half a file, a failure leaves the old file as it was, and a symbolic link
// of that name is replaced rather than followed (the export never writes where a link points). A replacement
// that is not committed removes its file. The new file keeps the permissions of a regular file it replaces.
// Failures throw std::runtime_error with the target's full name and the reason, in German.
class FileReplacement
{
public:
    explicit FileReplacement(const QString& target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The new file, open for writing.
    QFile& file() { return FFile; }
    // Closes the new file (when still open) and renames it over the target.
    void commit();

    [[noreturn]] void fail(const QString& what) const;

private:
    QString FTarget;
    QFile FFile;
    bool FCommitted = false;
};

} // namespace reports

#pragma once

#include <QString>

namespace tools {

// A new SQLite target, written under a temporary name in the target's folder and given the target's name
// only when the copy is done: an interrupted copy (even by kill -9) leaves no file under the target's name
// that a later run or the program would take as a finished copy. The temporary file and its journal are
// removed again unless the copy finishes.
class NewSqliteFile
{
public:
    explicit NewSqliteFile(const QString& target); // makes the empty temporary file; throws when it cannot
    ~NewSqliteFile();
    NewSqliteFile(const NewSqliteFile&) = delete;
    NewSqliteFile& operator=(const NewSqliteFile&) = delete;

    QString path() const { return FTemporary; }
    // Gives the file the target's name, which must still be free; the connection to it must be closed.
    void finish();

private:
    QString FTarget;
    QString FTemporary;
};

} // namespace tools

#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A temporary program folder: core::ProgramFile points at <tmp>/teilvorrat, so the configuration file is
// <tmp>/teilvorrat.ini and the log goes to <tmp>/Log/. Nothing lands beside the test binary. The real program
// path is restored when the folder goes.
class ProgramFolder
{
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    QString path() const; // with a trailing '/'
    QString filePath(const QString& name) const;
    QString iniFile() const { return filePath(QStringLiteral("teilvorrat.ini")); }
    QString logDir() const { return filePath(QStringLiteral("Log/")); }

    void writeIni(const QString& text) const; // the file's bytes as given (UTF-8)
    QString readIni() const;
    static QString readFile(const QString& fileName); // "" when missing

private:
    QTemporaryDir FDir;
};

} // namespace testsupport

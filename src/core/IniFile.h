#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace core {

// An INI file held in memory: read whole when opened, written back whole by updateFile().
// Section and key names compare without regard to case; keys and values are stripped of blanks.
// New sections and keys are appended in the order of their first write; lines that are neither a
// section nor a key=value pair (comments, blank lines) are kept where they stood, and lines the program
// does not write keep their exact text. Lines end in LF with or without CR; the file is written back with the
// ending most of its lines had (new files: "\n"), with its BOM, and in its encoding: UTF-8, or Windows-1252 for
// a file that is not valid UTF-8. It can hold the database password: a new file is readable by its owner only,
// an existing one keeps its mode, and it is replaced in one rename where the folder allows.
class IniFile
{
public:
    explicit IniFile(QString fileName);

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // Throws std::invalid_argument for a value with a line break: it would become lines of its own (a key,
    // a section) at the next start. holdsOnOneLine() tells beforehand.
    void writeString(const QString& section, const QString& key, const QString& value);
    static bool holdsOnOneLine(const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    // The sections' names in the order of the file.
    QStringList sections() const;
    // Takes the section out with its keys; the comments and blank lines after its last key stay, as they
    // usually introduce the next section.
    void eraseSection(const QString& section);

    bool updateFile() const;     // false when the file cannot be written; errorString() tells why
    QString errorString() const; // why the last updateFile() failed
    QString text() const;        // the file's content as updateFile() would write it
    QString fileName() const { return FFileName; }

private:
    struct Line
    {
        QString key; // empty for a line that holds no key
        QString value;
        QString raw; // kept verbatim when the line is not a key=value pair
    };
    struct Section
    {
        QString name;
        std::vector<Line> lines;
    };

    void parse(const QString& text);
    const Line* findKey(const QString& section, const QString& key) const;
    Section& sectionFor(const QString& name);

    QString body() const; // the lines, without the byte order mark
    QByteArray encoded() const;

    QString FFileName;
    QString FLineEnd = QStringLiteral("\n");
    bool FBom = false;
    bool FWindows1252 = false;
    mutable QString FError;
    std::vector<Section> FSections; // the first one, with an empty name, holds lines before any section
};

} // namespace core

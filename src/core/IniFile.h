#pragma once

#include <QString>
#include <vector>

namespace core {

// An INI file held in memory: read whole when opened, written back whole by updateFile().
// Section and key names compare without regard to case; keys and values are stripped of blanks.
// New sections and keys are appended in the order of their first write; lines that are neither a
// section nor a key=value pair (comments, blank lines) are kept where they stood, and lines the program
// does not write keep their exact text. The file keeps its line ending (new files: "\n") and its BOM.
class IniFile
{
public:
    explicit IniFile(QString fileName);

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);

    bool updateFile() const; // false when the file cannot be written
    QString text() const;    // the file's content as updateFile() would write it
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

    void parse(const QString& content);
    const Line* findKey(const QString& section, const QString& key) const;
    Section& sectionFor(const QString& name);

    QString FFileName;
    QString FLineEnd = QStringLiteral("\n");
    bool FBom = false;
    std::vector<Section> FSections; // the first one, with an empty name, holds lines before any section
};

} // namespace core

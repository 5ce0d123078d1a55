#include "core/IniFile.h"

#include <QFile>
#include <QSaveFile>

namespace core {

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isSectionLine(const QString& trimmed)
{
    return trimmed.size() >= 2 && trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'));
}

bool isComment(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

} // namespace

IniFile::IniFile(QString fileName) : FFileName(std::move(fileName))
{
    FSections.push_back(Section{});
    QFile file(FFileName);
    if (file.open(QIODevice::ReadOnly))
        parse(QString::fromUtf8(file.readAll()));
}

void IniFile::parse(const QString& content)
{
    QString text = content;
    if (text.startsWith(QChar(0xFEFF))) {
        FBom = true;
        text.remove(0, 1);
    }
    if (text.contains(QLatin1String("\r\n")))
        FLineEnd = QStringLiteral("\r\n");
    QStringList lines = text.split(FLineEnd);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end after the last line
    for (const QString& raw : lines) {
        const QString trimmed = raw.trimmed();
        if (isSectionLine(trimmed)) {
            FSections.push_back(Section{trimmed.mid(1, trimmed.size() - 2).trimmed(), {}});
            FSections.back().lines.push_back(Line{{}, {}, raw});
            continue;
        }
        const qsizetype equals = raw.indexOf(QLatin1Char('='));
        const QString key = equals > 0 ? raw.left(equals).trimmed() : QString();
        if (key.isEmpty() || isComment(trimmed))
            FSections.back().lines.push_back(Line{{}, {}, raw});
        else
            FSections.back().lines.push_back(Line{key, raw.mid(equals + 1).trimmed(), raw});
    }
}

const IniFile::Line* IniFile::findKey(const QString& section, const QString& key) const
{
    for (const Section& s : FSections) {
        if (s.name.isEmpty() || !sameName(s.name, section))
            continue;
        for (const Line& line : s.lines)
            if (!line.key.isEmpty() && sameName(line.key, key))
                return &line;
        return nullptr;
    }
    return nullptr;
}

IniFile::Section& IniFile::sectionFor(const QString& name)
{
    for (Section& s : FSections)
        if (!s.name.isEmpty() && sameName(s.name, name))
            return s;
    FSections.push_back(Section{name, {Line{{}, {}, QLatin1Char('[') + name + QLatin1Char(']')}}});
    return FSections.back();
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const Line* line = findKey(section, key);
    return line ? line->value : defaultValue;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    const int value = readString(section, key, QString()).toInt(&ok);
    return ok ? value : defaultValue;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    Section& s = sectionFor(section);
    for (Line& line : s.lines) {
        if (!line.key.isEmpty() && sameName(line.key, key)) {
            line.value = value.trimmed();
            line.raw = line.key + QLatin1Char('=') + value;
            return;
        }
    }
    // New keys follow the section's last non-blank line, so blank separator lines stay between sections.
    auto at = s.lines.end();
    while (at != s.lines.begin() && std::prev(at)->key.isEmpty() && std::prev(at)->raw.trimmed().isEmpty())
        --at;
    s.lines.insert(at, Line{key, value.trimmed(), key + QLatin1Char('=') + value});
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

QString IniFile::text() const
{
    QString out;
    if (FBom)
        out += QChar(0xFEFF);
    for (const Section& s : FSections)
        for (const Line& line : s.lines)
            out += line.raw + FLineEnd;
    return out;
}

bool IniFile::updateFile() const
{
    QSaveFile file(FFileName);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text().toUtf8());
    return file.commit();
}

} // namespace core

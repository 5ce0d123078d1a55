#include "core/IniFile.h"

#include "core/Windows1252.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <optional>
#include <stdexcept>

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

const QByteArray Utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// The text of valid UTF-8, a byte order mark in it kept as U+FEFF; nothing for any other bytes.
std::optional<QString> fromUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Splits on LF, dropping the CRs before it and those that end the file; tells whether most line ends were CR LF.
// A CR left at the end of a line would turn into a CR LF once the line is written with an ending.
QStringList splitLines(const QString& text, bool& mostlyCrLf)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    qsizetype crLf = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].endsWith(QLatin1Char('\r')))
            continue;
        while (lines[i].endsWith(QLatin1Char('\r')))
            lines[i].chop(1);
        crLf += i + 1 < lines.size() ? 1 : 0;
    }
    const qsizetype ends = lines.size() - 1;
    mostlyCrLf = crLf > 0 && 2 * crLf >= ends;
    if (lines.last().isEmpty())
        lines.removeLast(); // the line end after the last line
    return lines;
}

} // namespace

IniFile::IniFile(QString fileName) : FFileName(std::move(fileName))
{
    FSections.push_back(Section{});
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The mark is taken off the bytes, not the text: a file that starts with it and holds Windows-1252 bytes
    // further on (edited by hand in another editor) still has it, and its first section is not "ï»¿[DB]".
    QByteArray bytes = file.readAll();
    FBom = bytes.startsWith(Utf8Bom);
    if (FBom)
        bytes.remove(0, Utf8Bom.size());
    std::optional<QString> text = fromUtf8(bytes);
    FWindows1252 = !text;
    parse(text ? *text : Windows1252::decode(bytes));
}

void IniFile::parse(const QString& text)
{
    bool mostlyCrLf = false;
    const QStringList lines = splitLines(text, mostlyCrLf);
    if (mostlyCrLf)
        FLineEnd = QStringLiteral("\r\n");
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

bool IniFile::holdsOnOneLine(const QString& value)
{
    return !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r'));
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    if (!holdsOnOneLine(section) || !holdsOnOneLine(key) || !holdsOnOneLine(value))
        throw std::invalid_argument(
            QStringLiteral("Zeilenumbruch im Wert %1 der Konfigurationsdatei: nicht geschrieben")
                .arg(key.simplified())
                .toStdString());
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

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Section& s : FSections)
        if (!s.name.isEmpty())
            names << s.name;
    return names;
}

void IniFile::eraseSection(const QString& section)
{
    // Every section of that name: a file edited by hand may hold one twice.
    for (std::size_t i = 1; i < FSections.size();) {
        std::vector<Line>& lines = FSections[i].lines;
        if (!sameName(FSections[i].name, section)) {
            ++i;
            continue;
        }
        auto trailing = lines.end();
        while (trailing != lines.begin() + 1 && std::prev(trailing)->key.isEmpty())
            --trailing;
        std::vector<Line>& before = FSections[i - 1].lines; // the unnamed first one is never erased
        before.insert(before.end(), trailing, lines.end());
        FSections.erase(FSections.begin() + std::ptrdiff_t(i));
    }
}

QString IniFile::body() const
{
    QString out;
    for (const Section& s : FSections)
        for (const Line& line : s.lines)
            out += line.raw + FLineEnd;
    return out;
}

QString IniFile::text() const
{
    return FBom ? QChar(0xFEFF) + body() : body();
}

// A file read as Windows-1252 goes back in it, unless a value written since needs a character it lacks, or
// the bytes would be taken for UTF-8 at the next start (a written value replaced the only bytes that were not
// UTF-8, and "Ã¤" would read as "ä"): then the whole file becomes UTF-8, which keeps every character.
QByteArray IniFile::encoded() const
{
    const QString content = body();
    const QByteArray bom = FBom ? Utf8Bom : QByteArray();
    if (FWindows1252) {
        if (std::optional<QByteArray> bytes = Windows1252::encode(content)) {
            const std::optional<QString> asUtf8 = fromUtf8(*bytes);
            if (!asUtf8 || *asUtf8 == content)
                return bom + *bytes;
        }
    }
    return bom + content.toUtf8();
}

bool IniFile::updateFile() const
{
    const bool exists = QFile::exists(FFileName);
    // It can hold the password: readable by its owner alone, also when an older file was made readable by all.
    const QFileDevice::Permissions mode =
        exists ? QFile::permissions(FFileName) &
                     (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser)
               : QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // A temporary file renamed over the old one, so a crash never leaves half a file; a folder that allows no
    // new file still lets an existing, writable file be rewritten in place.
    QSaveFile file(FFileName);
    file.setDirectWriteFallback(true);
    bool written = false;
    if (file.open(QIODevice::WriteOnly)) {
        // Fails, harmlessly, for a file of another user rewritten in place: that file keeps its mode anyway, and
        // giving up here would leave it truncated.
        file.setPermissions(mode);
        written = file.write(encoded()) >= 0 && file.commit();
    }
    FError = written ? QString() : file.errorString();
    return written;
}

QString IniFile::errorString() const
{
    return FError;
}

} // namespace core

/*
 * Turns the raw bytes of a chosen file into text, or throws a BomError with a German reason.
 * readBomBytes limits the size and gives the bytes; bomText refuses empty input and known wrong
 * kinds, then tries UTF-8 and falls back to Windows-1252. The refusals come first because the
 * fallback is the last resort for whatever is left.
 */
#include "bom/BomText.h"

#include "bom/BomError.h"
#include "core/Windows1252.h"

#include <QFile>
#include <QStringDecoder>

namespace bom {

namespace {

// Files people pick by mistake, told by their first bytes.
QString mistakenKind(const QByteArray& bytes)
{
    if (bytes.startsWith("PK\x03\x04"))
        return QStringLiteral("eine Tabellenkalkulation (xlsx/ods), keine Textdatei: bitte als CSV speichern");
    if (bytes.startsWith("\xD0\xCF\x11\xE0"))
        return QStringLiteral("eine Excel-Datei (xls), keine Textdatei: bitte als CSV speichern");
    const QByteArray start = bytes.left(64).trimmed();
    if (start.startsWith("(kicad_sch") || start.startsWith("EESchema Schematic"))
        return QStringLiteral("ein KiCad-Schaltplan, keine Stückliste: in KiCad die Stückliste als CSV exportieren");
    if (start.startsWith("(kicad_pcb"))
        return QStringLiteral("eine KiCad-Platine, keine Stückliste: in KiCad die Stückliste als CSV exportieren");
    // Tested last, so that a file with a known signature gets its more exact message. UTF-16 text
    // ends here too, since its ASCII characters carry a zero byte.
    if (bytes.contains('\0'))
        return QStringLiteral("keine Textdatei (enthält Binärdaten); erwartet wird eine Stückliste als CSV");
    return {};
}

} // namespace

QString bomText(const QByteArray& bytes, const QString& fileName)
{
    if (bytes.trimmed().isEmpty())
        throw BomError::inFile(fileName, QStringLiteral("die Datei ist leer; erwartet wird eine Stückliste als CSV"));
    if (const QString kind = mistakenKind(bytes); !kind.isEmpty())
        throw BomError::inFile(fileName, QStringLiteral("die Datei ist ") + kind);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding happens only when the result is converted to QString, so the type must be spelled
    // out: with auto, hasError() would be asked too early. Stateless also makes a sequence cut off
    // at the end an error.
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return core::Windows1252::decode(bytes);
}

QByteArray readBomBytes(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw BomError::inFile(fileName, QStringLiteral("kann die Datei nicht lesen (%1)").arg(file.errorString()));
    if (file.size() > MaxBomBytes)
        throw BomError::inFile(fileName, QStringLiteral("die Datei ist zu groß (%1 MB; eine Stückliste hat höchstens "
                                                        "%2 MB)")
                                             .arg(file.size() / (1024 * 1024))
                                             .arg(MaxBomBytes / (1024 * 1024)));
    // The cap holds even if the file grew after the size check.
    return file.read(MaxBomBytes + 1);
}

} // namespace bom

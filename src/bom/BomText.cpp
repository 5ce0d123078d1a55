/*
 * Gets a BOM file from disk and turns its bytes into text in two separate steps, so bytes from
 * elsewhere can be decoded too. readBomBytes opens only regular files and limits how much is read;
 * bomText then refuses empty input and known wrong formats before it tries UTF-8 and falls back to
 * Windows-1252. The refusals must come first, because the fallback is no test of whether the bytes
 * are text.
 */
#include "bom/BomText.h"

#include "bom/BomError.h"
#include "core/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace bom {

namespace {

const QString SchematicExport =
    QStringLiteral("im Schaltplan-Editor die Stückliste als CSV exportieren (KiCad 8 und neuer: „Datei → "
                   "Exportieren → Stückliste …“, früher „Werkzeuge → Stückliste erstellen …“; oder "
                   "„kicad-cli sch export bom“) und diese Datei öffnen; die .xml-Datei, die KiCad dabei neben das "
                   "Projekt schreibt, wird auch gelesen");

// KiCad's own files that people pick where the BOM is expected, told by their first bytes; a project file by the
// name it gives itself in its "meta" block, which stands after the board's settings.
QString kicadKind(const QByteArray& bytes)
{
    const QByteArray start = bytes.left(512).trimmed();
    if (start.startsWith("(kicad_sch"))
        return QStringLiteral("ein KiCad-Schaltplan (.kicad_sch), keine Stückliste: ") + SchematicExport;
    if (start.startsWith("EESchema Schematic"))
        return QStringLiteral("ein KiCad-Schaltplan (.sch, KiCad 4 oder 5), keine Stückliste: ") + SchematicExport;
    if (start.startsWith("(kicad_pcb") || start.startsWith("PCBNEW-BOARD"))
        return QStringLiteral("eine KiCad-Platine (.kicad_pcb), keine Stückliste: im Platinen-Editor „Datei → "
                              "Fertigungsunterlagen → Stückliste …“ schreiben (englisch „File → Fabrication "
                              "Outputs → BOM“) oder ") +
               SchematicExport;
    if (start.startsWith("(export"))
        return QStringLiteral("eine KiCad-Netzliste (.net), keine Stückliste: die .xml-Datei neben dem Projekt "
                              "öffnen oder ") +
               SchematicExport;
    if (start.startsWith("{") && bytes.contains(".kicad_pro"))
        return QStringLiteral("eine KiCad-Projektdatei (.kicad_pro), keine Stückliste: ") + SchematicExport;
    return {};
}

// Files people pick by mistake, told by their first bytes.
QString mistakenKind(const QByteArray& bytes)
{
    // Container formats come before the zero-byte test below, which they would usually fail too,
    // but with a vaguer message.
    if (bytes.startsWith("PK\x03\x04"))
        return QStringLiteral("eine Tabellenkalkulation (xlsx/ods), keine Textdatei: bitte als CSV speichern");
    if (bytes.startsWith("\xD0\xCF\x11\xE0"))
        return QStringLiteral("eine Excel-Datei (xls), keine Textdatei: bitte als CSV speichern");
    if (const QString kicad = kicadKind(bytes); !kicad.isEmpty())
        return kicad;
    // UTF-16 text ends here too, since its ASCII characters carry a zero byte each.
    if (bytes.contains('\0'))
        return QStringLiteral("keine Textdatei (enthält Binärdaten); erwartet wird eine Stückliste als CSV");
    return {};
}

#ifdef Q_OS_UNIX
// The reason in German where the system's text would be English.
BomError unreadable(const QString& fileName, int error, const QString& systemText)
{
    const QString reason = error == ENOENT   ? QStringLiteral("Datei nicht gefunden")
                           : error == EACCES ? QStringLiteral("keine Leserechte")
                                             : systemText;
    return BomError::inFile(fileName, QStringLiteral("kann die Datei nicht lesen (%1)").arg(reason));
}
#endif

BomError notARegularFile(const QString& fileName)
{
    return BomError::inFile(fileName, QStringLiteral("das ist keine gewöhnliche Datei (ein Ordner, eine Pipe oder ein "
                                                     "Gerät); erwartet wird eine Stückliste als Datei"));
}

// Opened without waiting: a FIFO or a device given as the BOM would otherwise block until someone writes to it,
// with the window frozen.
void openRegularFile(QFile& file)
{
#ifdef Q_OS_UNIX
    // O_NONBLOCK lets the open of a FIFO return at once; O_CLOEXEC keeps the descriptor out of
    // programs started later.
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, because the second open below may overwrite errno.
        const int error = errno;
        if (!file.open(QIODevice::ReadOnly)) // for Qt's text of the error
            throw unreadable(file.fileName(), error, file.errorString());
        throw notARegularFile(file.fileName());
    }
    struct stat status
    {
    };
    // Asks the open descriptor, not the name, so the file checked is the one read even if the name
    // is replaced meanwhile. A directory can be opened read-only and is caught here. The
    // descriptor has no owner yet, so it is closed by hand.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw notARegularFile(file.fileName());
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success the QFile owns the descriptor and closes it; on failure it still belongs to this
    // function.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw BomError::inFile(file.fileName(),
                               QStringLiteral("kann die Datei nicht lesen (%1)").arg(file.errorString()));
    }
#else
    if (!QFileInfo(file.fileName()).isFile() && QFileInfo::exists(file.fileName()))
        throw notARegularFile(file.fileName());
    if (!file.open(QIODevice::ReadOnly))
        throw BomError::inFile(file.fileName(),
                               QStringLiteral("kann die Datei nicht lesen (%1)").arg(file.errorString()));
#endif
}

} // namespace

QString bomText(const QByteArray& bytes, const QString& fileName)
{
    if (bytes.trimmed().isEmpty())
        throw BomError::inFile(fileName, QStringLiteral("die Datei ist leer; erwartet wird eine Stückliste als CSV"));
    if (const QString kind = mistakenKind(bytes); !kind.isEmpty())
        throw BomError::inFile(fileName, QStringLiteral("die Datei ist ") + kind);
    // The mark is cut off so it cannot stick to the first column name. Marked text stays UTF-8
    // even with faulty bytes: they become replacement characters, with no fallback.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // Stateless makes a sequence cut off at the end count as an error.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding happens on conversion to QString, so text must be a QString, not auto, before
    // hasError is asked. A lone byte FC, the ü of Windows-1252, is an error and leads to the
    // fallback.
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return core::Windows1252::decode(bytes);
}

QByteArray readBomBytes(const QString& fileName)
{
    QFile file(fileName);
    openRegularFile(file);
    if (file.size() > MaxBomBytes)
        throw BomError::inFile(fileName, QStringLiteral("die Datei ist zu groß (%1 MB; eine Stückliste hat höchstens "
                                                        "%2 MB)")
                                             .arg(file.size() / (1024 * 1024))
                                             .arg(MaxBomBytes / (1024 * 1024)));
    // The limit is 8388608 bytes; one more is asked for, so a file that grew after the size check
    // shows itself as too large in parseBom.
    return file.read(MaxBomBytes + 1);
}

} // namespace bom

#include "desktop/DocumentLinks.h"

#include "core/DefHanbuchDir.h"
#include "core/uErrMessages.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Error.h"
#include "desktop/ShellOpen.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace desktop {

namespace {
const QString Handbuch = QStringLiteral("Handbuch");
} // namespace

QString DocumentLinks::folderPart(const QString& path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (path.at(i) == QLatin1Char('/') || path.at(i) == QLatin1Char('\\') || path.at(i) == QLatin1Char(':'))
            return path.left(i + 1);
    return {};
}

// Before the record goes into edit: a refused path leaves it as it was.
void DocumentLinks::refuseLongerThanTheField(const QString& path) const
{
    const int size = FqBauteil.fieldByName(Handbuch).size();
    const qsizetype length = path.toUcs4().size();
    if (size > 0 && length > size)
        throw db::Error(QStringLiteral("Datei nicht als Handbuch übernommen: ihr Pfad hat %1 Zeichen, das Feld "
                                       "Handbuch fasst höchstens %2. Bitte eine Datei mit kürzerem Pfad wählen: %3")
                            .arg(length)
                            .arg(size)
                            .arg(path));
}

void DocumentLinks::spHandbuchClick()
{
    uErrMessages::Enter(QStringLiteral("spHandbuchClick"));
    const QString current = FqBauteil.fieldByName(Handbuch).asString();
    QString folder = folderPart(current);
    if (folder.isEmpty())
        folder = core::DefHanbuchDir;
    const QString chosen = ui::Dialogs::openExistingFile(QStringLiteral("Vorhandene Datei auswählen"), folder, current);
    refuseLongerThanTheField(chosen);
    if (!chosen.isEmpty()) {
        if (!FqBauteil.editing())
            FqBauteil.edit();
        FqBauteil.fieldByName(Handbuch).setAsString(chosen);
    }
    uErrMessages::Leave();
}

// An existing file with the program for its extension, also one named relative to the datasheet folder or to
// the database's own folder (the demo names its datasheets so); a web address with the program for its scheme;
// a file that is not there is said to be missing rather than sent to the browser as an address.
void DocumentLinks::spHandbuchExecClick()
{
    uErrMessages::Enter(QStringLiteral("spHandbuchExecClick"));
    const QString target = FqBauteil.fieldByName(Handbuch).asString();
    if (const QString file = existingDatasheet(target); !file.isEmpty()) {
        if (!ShellOpenFile(file, QFileInfo(file).suffix()))
            ui::Dialogs::showMessage(QStringLiteral("Für diese Art Datei ist kein Programm eingestellt: ") + file);
    } else if (HasUriScheme(target))
        ShellOpenUrl(target);
    else if (isWebAddressWithoutScheme(target))
        ShellOpenUrl(webAddress(target));
    else
        ui::Dialogs::showMessage(QStringLiteral("Datei nicht gefunden: ") + target + searchedFolders(target));
    uErrMessages::Leave();
}

// The folders a relative name is looked for in after the working folder: the datasheet folder, and the folder of
// an SQLite database.
QStringList DocumentLinks::datasheetFolders() const
{
    QStringList folders;
    if (!core::DefHanbuchDir.trimmed().isEmpty())
        folders << core::DefHanbuchDir;
    const db::Connection& DB = FqBauteil.connection();
    if (DB.isSqlite() && !DB.database.isEmpty())
        folders << QFileInfo(DB.database).absolutePath();
    return folders;
}

QString DocumentLinks::existingDatasheet(const QString& target) const
{
    if (target.isEmpty() || HasUriScheme(target))
        return {};
    if (QFileInfo(target).isFile())
        return target;
    if (!QDir::isRelativePath(target))
        return {};
    for (const QString& folder : datasheetFolders())
        if (const QString file = QDir(folder).filePath(target); QFileInfo(file).isFile())
            return file;
    return {};
}

QString DocumentLinks::searchedFolders(const QString& target) const
{
    if (!QDir::isRelativePath(target))
        return {};
    return QStringLiteral("\n(gesucht in %1)")
        .arg((QStringList{QDir::currentPath()} + datasheetFolders()).join(QStringLiteral(", ")));
}

// "www.example.com/..." or "host.example.com/...": a name with a dot and a top-level domain before the first
// "/", where a relative file name ("Datenblätter/ne555.pdf", "ne555.pdf") has none.
bool DocumentLinks::isWebAddressWithoutScheme(const QString& target)
{
    static const QRegularExpression host(
        QStringLiteral(R"(^(www\.[^/\\\s]+|[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*\.[A-Za-z]{2,}/))"),
        QRegularExpression::CaseInsensitiveOption);
    return host.match(target).hasMatch();
}

QString DocumentLinks::webAddress(const QString& internet)
{
    for (const QLatin1String scheme : {QLatin1String("http://"), QLatin1String("https://")})
        if (internet.startsWith(scheme, Qt::CaseInsensitive))
            return internet;
    return QStringLiteral("http://") + internet;
}

void DocumentLinks::spInternetClick()
{
    const QString internet = FqAdr.fieldByName(QStringLiteral("Internet")).asString();
    if (internet.isEmpty())
        return;
    uErrMessages::Enter(QStringLiteral("spInternetClick"));
    ShellOpenUrl(webAddress(internet));
    uErrMessages::Leave();
}

} // namespace desktop

#include "desktop/DocumentLinks.h"

#include "core/DefHanbuchDir.h"
#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "db/Error.h"
#include "desktop/ShellOpen.h"
#include "ui/Dialogs.h"

#include <QFileInfo>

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

// A text that names no existing file goes to the browser: with its scheme, or as a path, as it is; anything
// else is a web address without its scheme and gets "http://", so that no text reaches it as an option.
void DocumentLinks::spHandbuchExecClick()
{
    uErrMessages::Enter(QStringLiteral("spHandbuchExecClick"));
    const QString target = FqBauteil.fieldByName(Handbuch).asString();
    const QFileInfo file(target);
    if (file.isFile())
        ShellOpenFile(target, file.suffix());
    else if (HasUriScheme(target) || file.isAbsolute())
        ShellOpenHtml(target);
    else
        ShellOpenHtml(webAddress(target));
    uErrMessages::Leave();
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
    ShellOpenHtml(webAddress(internet));
    uErrMessages::Leave();
}

} // namespace desktop

/*
 * Lets the user pick the document file of a part's record, opens that document, and opens the web
 * page of an address. The handlers read the current record of their dataset; a picked file goes
 * into the record's field without being posted here, and both kinds of opening go through the
 * ShellOpen functions.
 */
#include "reports/DocumentLinks.h"

#include "core/DefHanbuchDir.h"
#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "reports/ShellOpen.h"
#include "ui/Dialogs.h"

#include <QFileInfo>

namespace reports {

namespace {
const QString Handbuch = QStringLiteral("Handbuch");
} // namespace

QString DocumentLinks::folderPart(const QString& path)
{
    // Searched from the end, with the separator kept: "C:\docs\a.pdf" gives "C:\docs\" and
    // "C:a.pdf" gives "C:". A bare name gives an empty text, which makes the caller use the
    // default folder.
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (path.at(i) == QLatin1Char('/') || path.at(i) == QLatin1Char('\\') || path.at(i) == QLatin1Char(':'))
            return path.left(i + 1);
    return {};
}

void DocumentLinks::spHandbuchClick()
{
    uErrMessages::Enter(QStringLiteral("spHandbuchClick"));
    const QString current = FqBauteil.fieldByName(Handbuch).asString();
    QString folder = folderPart(current);
    if (folder.isEmpty())
        folder = core::DefHanbuchDir;
    const QString chosen = ui::Dialogs::openExistingFile(QStringLiteral("Vorhandene Datei auswählen"), folder, current);
    if (!chosen.isEmpty()) {
        // A record already being edited keeps its pending changes; an empty choice never starts an
        // edit.
        if (!FqBauteil.editing())
            FqBauteil.edit();
        FqBauteil.fieldByName(Handbuch).setAsString(chosen);
    }
    uErrMessages::Leave();
}

// A web address does not name an existing file and so goes to the browser unchanged.
void DocumentLinks::spHandbuchExecClick()
{
    uErrMessages::Enter(QStringLiteral("spHandbuchExecClick"));
    const QString target = FqBauteil.fieldByName(Handbuch).asString();
    const QFileInfo file(target);
    if (file.isFile())
        ShellOpenFile(target, file.suffix());
    else
        ShellOpenHtml(target);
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
    // Returns before Enter, so that the trace stays paired with Leave.
    if (internet.isEmpty())
        return;
    uErrMessages::Enter(QStringLiteral("spInternetClick"));
    ShellOpenHtml(webAddress(internet));
    uErrMessages::Leave();
}

} // namespace reports

#include "reports/ShellOpen.h"

#include "reports/DesktopApplication.h"
#include "reports/ShellCommand.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace reports {

bool HasUriScheme(const QString& target)
{
    // Two letters at least: "C:" begins a Windows path.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(target).hasMatch();
}

// Characters a URI cannot hold (blanks, quotes, letters beyond ASCII) are percent-encoded; what it may hold,
// escapes included, stays as written.
QString TargetUri(const QString& target)
{
    if (HasUriScheme(target))
        return QString::fromLatin1(QUrl::toPercentEncoding(target, QByteArrayLiteral("!#$&'()*+,/:;=?@[]~%")));
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath()).toString(QUrl::FullyEncoded);
}

void ShellOpenHtml(const QString& target)
{
    ShellOpenFile(target, QStringLiteral("html"));
}

void ShellOpenFile(const QString& target, const QString& extension)
{
    const QString mimeType = MimeTypeForExtension(extension.isEmpty() ? QStringLiteral("html") : extension);
    if (!mimeType.isEmpty())
        LaunchDefaultFor(mimeType, TargetUri(target));
}

} // namespace reports

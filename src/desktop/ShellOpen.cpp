/*
 * Starts the desktop's default program for a file or an address. The opening functions find a MIME
 * type, from the extension or from the address's scheme, turn the target into a URI with TargetUri
 * and pass both to LaunchDefaultFor, whose result tells whether a program took it. ShellOpenUrl
 * falls back on the program for HTML files, and ShellOpenInWindow first rules out a program that
 * runs in a terminal.
 */
#include "desktop/ShellOpen.h"

#include "desktop/DesktopApplication.h"
#include "desktop/ShellCommand.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <cctype>

namespace desktop {

bool HasUriScheme(const QString& target)
{
    // Two letters at least: "C:" begins a Windows path.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(target).hasMatch();
}

namespace {

// The "%" is missing from this list because only encodedUri can tell, from the two bytes after it,
// whether it starts an escape.
bool mayStandInUri(char c)
{
    static const QByteArray allowed = QByteArrayLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                        "0123456789-._~:/?#[]@!$&'()*+,;=");
    return allowed.contains(c);
}

// Characters a URI cannot hold (blanks, quotes, letters beyond ASCII, a "%" that starts no escape) are
// percent-encoded; what it may hold, escapes included, stays as written.
QString encodedUri(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    QByteArray uri;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        const bool escape = c == '%' && i + 2 < bytes.size() && std::isxdigit(uchar(bytes.at(i + 1))) &&
                            std::isxdigit(uchar(bytes.at(i + 2)));
        // A blank becomes "%20" and "ä", two bytes in UTF-8, "%C3%A4". "%41" stays as it is, while
        // the "%" in "50% mehr" becomes "%25", since no two hex digits follow it.
        if (mayStandInUri(c) || escape)
            uri += c;
        else
            uri += '%' + QByteArray::number(uchar(c), 16).rightJustified(2, '0').toUpper();
    }
    return QString::fromLatin1(uri);
}

} // namespace

QString TargetUri(const QString& target)
{
    if (HasUriScheme(target))
        return encodedUri(target);
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath()).toString(QUrl::FullyEncoded);
}

bool ShellOpenHtml(const QString& target)
{
    return ShellOpenFile(target, QStringLiteral("html"));
}

bool ShellOpenFile(const QString& target, const QString& extension)
{
    const QString mimeType = MimeTypeForExtension(extension.isEmpty() ? QStringLiteral("html") : extension);
    return !mimeType.isEmpty() && LaunchDefaultFor(mimeType, TargetUri(target));
}

void ShellOpenUrl(const QString& url)
{
    // The scheme goes into the handler type in lower case: an address beginning "HTTPS:" looks for
    // "x-scheme-handler/https".
    const QString scheme = url.left(url.indexOf(QLatin1Char(':'))).toLower();
    if (!HasUriScheme(url) || !LaunchDefaultFor(QStringLiteral("x-scheme-handler/") + scheme, TargetUri(url)))
        ShellOpenHtml(url);
}

bool ShellOpenInWindow(const QString& target, const QString& extension)
{
    const QString mimeType = MimeTypeForExtension(extension.isEmpty() ? QStringLiteral("html") : extension);
    if (mimeType.isEmpty() || DefaultRunsInTerminal(mimeType))
        return false;
    return LaunchDefaultFor(mimeType, TargetUri(target));
}

} // namespace desktop

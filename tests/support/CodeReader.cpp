/*
 * Runs command-line readers as child processes and turns their standard output into values a test
 * can compare. run() handles the process for each of them and reports trouble as a non-fatal test
 * failure, so callers carry on with empty or partial text. decodePdfPage() renders one page to a
 * PNG and passes it to decodePicture(), which picks the program and the exit codes that count as
 * success.
 */
#include "support/CodeReader.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

// A point is 1/72 inch and an inch is 25.4 mm: a page 595 pts wide measures about 209.9 mm.
constexpr double MillimetresPerPoint = 25.4 / 72;

// Runs a reader; its output, or "" with a test failure when it cannot be started or does not end in time.
QString run(const QString& program, const QStringList& arguments, QList<int> goodExits = {0})
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << program.toStdString() << " cannot be started: install it (scripts/deps.sh test)";
        return {};
    }
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits for the killed process to be gone, since a QProcess must not be destroyed while
        // its program runs.
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not end within 60 s";
        return {};
    }
    // An unexpected exit code fails the test, but the output is still returned.
    if (!goodExits.contains(process.exitCode()))
        ADD_FAILURE() << program.toStdString() << " ended with " << process.exitCode() << ": "
                      << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList lines(const QString& text)
{
    QStringList found = text.split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : found)
        line = line.trimmed();
    // SkipEmptyParts ran before the trimming, so lines of blanks only become empty here and have
    // to be dropped separately.
    found.removeAll(QString());
    return found;
}

} // namespace

QList<QSizeF> pdfPageSizes(const QString& pdf)
{
    // Given a page range, pdfinfo prints one numbered size line per page, which is the form the
    // pattern below expects. Pages after the 1000th are not reported.
    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                         QStringLiteral("-l"), QStringLiteral("1000"), pdf});
    QList<QSizeF> sizes;
    static const QRegularExpression pageSize(QStringLiteral(R"(Page\s+\d+\s+size:\s+([\d.]+) x ([\d.]+) pts)"));
    for (auto match = pageSize.globalMatch(info); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        sizes << QSizeF(m.captured(1).toDouble() * MillimetresPerPoint, m.captured(2).toDouble() * MillimetresPerPoint);
    }
    return sizes;
}

QStringList decodePdfPage(const QString& pdf, int page, Reader reader, int dpi)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    // With -singlefile the picture is named after the stem without a page number, which is the
    // name decoded below. The folder is deleted on return, so the decoding has to happen inside
    // this function.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
         QString::number(page), QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, stem});
    return decodePicture(stem + QStringLiteral(".png"), reader);
}

QStringList decodePicture(const QString& picture, Reader reader)
{
    // The exit code for "nothing found" is accepted for both readers, so a picture without a code
    // gives an empty list and no test failure.
    if (reader == Reader::Zbar) // exit 4: no symbol found
        return lines(run(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), picture}, {0, 4}));
    // dmtxread ends with 1 when it finds nothing; -N: more than one symbol on a sheet, -n: one a line
    return lines(run(QStringLiteral("dmtxread"),
                     {QStringLiteral("-n"), QStringLiteral("-N"), QStringLiteral("30"), QStringLiteral("-m"),
                      QStringLiteral("20000"), picture},
                     {0, 1}));
}

QString pdfText(const QString& pdf)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

} // namespace testsupport

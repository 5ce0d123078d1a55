#include "FuzzFile.h"

#include "core/uErrMessages.h"

#include <QStringList>
#include <stdexcept>

namespace {

// A run of names as a line carries it: "A|B|" as it is, or " (A|B)" when the report had already closed it.
// Names are always followed by "|", so a run ending in ")" can only be the closed form.
QString namesOf(const QString& run)
{
    if (!run.endsWith(QLatin1Char(')')))
        return run;
    if (!run.startsWith(QLatin1String(" (")))
        fuzz::fail("a closed trace lacks its opening parenthesis");
    return run.mid(2).chopped(1) + QLatin1Char('|');
}

// The trace text the report's lines carry: the "E: " line holds the outer names, each "En: " line before
// it a run of inner ones, innermost first.
QString traceOfLines(const QStringList& lines, const QString& message)
{
    QString trace = namesOf(lines.last().mid(3 + message.size()));
    for (qsizetype i = lines.size() - 2; i >= 0; --i)
        trace += namesOf(lines.at(i).mid(4));
    return trace;
}

} // namespace

// The input's first line is the exception's message, each further line a routine name, outermost first.
// Whatever their lengths, the report writes the message whole, loses or cuts no name, and empties the trace.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> parts = bytes.split('\n');
    const QString message = QString::fromUtf8(parts.first()).remove(QChar(u'\0')); // what() ends at a NUL
    QStringList lines;
    uErrMessages::TErrMsgCls errMsg;
    errMsg.SetLogProc([&lines](const QString& text) { lines << text; });
    QString expectedTrace;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString name = QString::fromUtf8(parts.at(i));
        errMsg.Enter(name);
        expectedTrace += name + QLatin1Char('|');
    }

    errMsg.ReportException(nullptr, std::runtime_error(message.toStdString()));

    if (!errMsg.traceNames().isEmpty())
        fuzz::fail("the trace is not empty after the report");
    if (lines.isEmpty() || !lines.last().startsWith(QStringLiteral("E: ") + message))
        fuzz::fail("the last line is not E: with the whole message");
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (!lines.at(i).startsWith(QLatin1String("En: ")))
            fuzz::fail("a line before the E: line is not an En: line");
    if (traceOfLines(lines, message) != expectedTrace)
        fuzz::fail("the lines do not carry the trace whole and in order");
    return 0;
}

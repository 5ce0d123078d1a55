#include "core/uErrMessages.h"

#include "core/Clock.h"
#include "core/TimeText.h"

#include <QFile>

namespace uErrMessages {

TErrMsgCls* ErrMsg = nullptr;
QString LogDir;
QString LogFileName;

namespace {

// The report's limits count the bytes of the UTF-8 text, as the log file stores it.
qsizetype byteLength(const QString& text)
{
    return text.toUtf8().size();
}

QString messageOf(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

TErrMsgCls::TErrMsgCls() : FPreviousHandler(core::ExceptionEvent::handler())
{
    core::ExceptionEvent::setHandler(
        [this](QObject* sender, const std::exception& error) { ReportException(sender, error); });
}

TErrMsgCls::~TErrMsgCls()
{
    core::ExceptionEvent::setHandler(FPreviousHandler);
}

void TErrMsgCls::Enter(const QString& name)
{
    FTrace.push_back(std::make_unique<TErrMsgString>(name));
}

void TErrMsgCls::Leave()
{
    if (!FTrace.empty())
        FTrace.pop_back();
}

void TErrMsgCls::ClearTrace()
{
    FTrace.clear();
}

void TErrMsgCls::WriteLog(const QString& text)
{
    if (FLogProc) {
        FLogProc(text);
        return;
    }
    if (LogFileName.isEmpty())
        LogFileName = core::dayStamp(core::Clock::now()) + QStringLiteral(" Log.txt");
    // The file layer reports failure by its result, not by an exception, so a line that cannot be written is
    // lost for the file only; an exception here would escape the exception report itself.
    AppendLine(LogDir + LogFileName, LogLine(text));
}

void TErrMsgCls::SetLogProc(LogProc proc)
{
    FLogProc = std::move(proc);
}

void TErrMsgCls::ReportException(QObject* sender, const std::exception& error)
{
    if (FPreviousHandler)
        FPreviousHandler(sender, error);
    const QString message = messageOf(error);
    QString trace;
    while (!FTrace.empty()) {
        const QString name = FTrace.back()->Name;
        if (byteLength(name) + byteLength(trace) >= 245) {
            WriteLog(QStringLiteral("En: ") + trace);
            trace.clear();
        }
        trace = name + QLatin1Char('|') + trace;
        FTrace.pop_back();
    }
    if (!trace.isEmpty()) {
        if (byteLength(trace) < 245) {
            trace.chop(1);
            trace = QStringLiteral(" (") + trace + QLatin1Char(')');
        } else {
            WriteLog(QStringLiteral("En: ") + trace);
            trace.clear();
        }
    }
    if (byteLength(message) + byteLength(trace) >= 250) {
        WriteLog(QStringLiteral("En: ") + trace);
        trace.clear();
    }
    WriteLog(QStringLiteral("E: ") + message + trace);
    core::ExceptionEvent::restoreCursor();
}

QStringList TErrMsgCls::traceNames() const
{
    QStringList names;
    for (const auto& entry : FTrace)
        names << entry->Name;
    return names;
}

void Initialize()
{
    if (!ErrMsg)
        ErrMsg = new TErrMsgCls;
}

void Finalize()
{
    delete ErrMsg;
    ErrMsg = nullptr;
    LogDir.clear();
    LogFileName.clear();
}

// The module routines do nothing without ErrMsg (before program start or after its end), so that a routine
// called then cannot crash.
void Enter(const QString& name)
{
    if (ErrMsg)
        ErrMsg->Enter(name);
}

void Leave()
{
    if (ErrMsg)
        ErrMsg->Leave();
}

void ClearTrace()
{
    if (ErrMsg)
        ErrMsg->ClearTrace();
}

void WriteLog(const QString& text)
{
    if (ErrMsg)
        ErrMsg->WriteLog(text);
}

void SetLogProc(LogProc proc)
{
    if (ErrMsg)
        ErrMsg->SetLogProc(std::move(proc));
}

QString LogLine(const QString& text, const QDateTime& when)
{
    return core::longTimeText(when) + QLatin1Char(' ') + text;
}

QString LogLine(const QString& text)
{
    return LogLine(text, core::Clock::now());
}

bool AppendLine(const QString& fileName, const QString& line)
{
    QFile file(fileName);
    const bool isNew = !file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    if (isNew) // the log names what the user did: readable by the user alone, also beside the program
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray bytes = line.toUtf8() + "\r\n";
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    return written;
}

} // namespace uErrMessages

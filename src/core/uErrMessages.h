#pragma once

#include "core/ExceptionEvent.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// The log facility and the routine trace: handlers push their name on entry and pop it on exit, so that
// the report of an escaped exception can name the chain of routines that were active.
namespace uErrMessages {

using LogProc = std::function<void(const QString& text)>;

class TErrMsgString
{
public:
    explicit TErrMsgString(QString name) : Name(std::move(name)) {}
    QString Name;
};

class TErrMsgCls
{
public:
    TErrMsgCls();  // saves the current exception handler and installs ReportException
    ~TErrMsgCls(); // puts the saved handler back

    void Enter(const QString& name);
    void Leave();
    void ClearTrace();
    void WriteLog(const QString& text);
    void SetLogProc(LogProc proc);
    void ReportException(QObject* sender, const std::exception& error);

    QStringList traceNames() const; // outermost first; for tests and diagnostics

private:
    core::ExceptionHandler FPreviousHandler;
    LogProc FLogProc;
    std::vector<std::unique_ptr<TErrMsgString>> FTrace;
};

extern TErrMsgCls* ErrMsg;
extern QString LogDir;      // the log folder with a trailing separator; empty until start-up sets it
extern QString LogFileName; // the fallback file's name, fixed at its first use

// Module lifetime: program start creates ErrMsg, program end frees it and empties both texts.
void Initialize();
void Finalize();

// Module routines working on ErrMsg.
void Enter(const QString& name);
void Leave();
void ClearTrace();
void WriteLog(const QString& text);
void SetLogProc(LogProc proc);

// Builds a log line: the time of day in the long time format, a blank, the text unchanged.
QString LogLine(const QString& text, const QDateTime& when);
QString LogLine(const QString& text); // at core::Clock::now()

// Appends bytes and CR LF to a file in one open/write/close; false when it cannot. A new file is readable by its
// owner only.
bool AppendLine(const QString& fileName, const QString& line);

} // namespace uErrMessages

#pragma once

#include <QString>
#include <cstdio>

namespace tools {

// What the copy reports while it runs; the base reports nothing (quiet).
class CopyProgress
{
public:
    virtual ~CopyProgress() = default;
    virtual void tableStarted(const QString& /*table*/, long long /*rows*/) {}
    virtual void rowsCopied(long long /*done*/) {}
    virtual void tableFinished() {}
    virtual void copyRestarted() {} // the target rolled the copy back; it begins again with the first table
};

// Rows per table on the terminal: on a terminal a percentage updated in place, else one line per table.
class TerminalProgress : public CopyProgress
{
public:
    explicit TerminalProgress(std::FILE* out);
    void tableStarted(const QString& table, long long rows) override;
    void rowsCopied(long long done) override;
    void tableFinished() override;
    void copyRestarted() override;

private:
    void print(long long done, const char* end);

    std::FILE* FOut;
    bool FInPlace;
    QString FTable;
    long long FRows = 0;
    long long FDone = 0;
    int FShownPercent = -1;
};

} // namespace tools

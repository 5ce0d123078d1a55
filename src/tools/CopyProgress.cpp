/*
 * Prints one status line per table to a stdio stream. tableStarted resets the counters, rowsCopied
 * updates them and tableFinished prints the last state with a newline. Off a terminal only that
 * final line is written for a table.
 */
#include "tools/CopyProgress.h"

#include <unistd.h>

namespace tools {

TerminalProgress::TerminalProgress(std::FILE* out) : FOut(out), FInPlace(isatty(fileno(out)) != 0) {}

void TerminalProgress::tableStarted(const QString& table, long long rows)
{
    FTable = table;
    FRows = rows;
    FDone = 0;
    FShownPercent = -1;
    if (FInPlace)
        print(0, "\r");
}

void TerminalProgress::rowsCopied(long long done)
{
    FDone = done;
    const int percent = FRows > 0 ? int(done * 100 / FRows) : 100;
    // Reprints only when the whole percent changes: with 50000 rows, a write and flush come about
    // every 500 rows.
    if (FInPlace && percent != FShownPercent) {
        FShownPercent = percent;
        print(done, "\r");
    }
}

void TerminalProgress::tableFinished()
{
    print(FDone, "\n");
}

void TerminalProgress::copyRestarted()
{
    std::fprintf(FOut, "%sDas Ziel hat die Kopie wegen eines Konflikts zurückgenommen; sie beginnt von vorn.\n",
                 FInPlace ? "\n" : "");
    std::fflush(FOut);
}

void TerminalProgress::print(long long done, const char* end)
{
    const int percent = FRows > 0 ? int(done * 100 / FRows) : 100;
    std::fprintf(FOut, "  %-13s %9lld von %9lld Zeilen %3d %%%s", FTable.toUtf8().constData(), done, FRows, percent,
                 end);
    std::fflush(FOut);
}

} // namespace tools

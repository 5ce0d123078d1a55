/*
 * Runs a tool's work and turns what it throws into a message and an exit code. wrongCall and
 * optionValue report by throwing std::invalid_argument, so they belong inside the work function,
 * where runCommand catches it.
 */
#include "tools/CommandRun.h"

#include "core/TerminalText.h"

#include <stdexcept>

namespace tools {

namespace {

QByteArray shown(const std::exception& error)
{
    return core::printable(QString::fromUtf8(error.what())).toUtf8();
}

} // namespace

int runCommand(const char* name, const char* usage, const QStringList& arguments, std::FILE* out, std::FILE* err,
               const std::function<int()>& work, const std::function<int(const std::exception&)>& exitCodeOf)
{
    if (arguments.contains(QStringLiteral("-h")) || arguments.contains(QStringLiteral("--help"))) {
        std::fputs(usage, out);
        return 0;
    }
    try {
        return work();
    } catch (const std::invalid_argument& error) {
        // This handler must stay ahead of the std::exception one, which would also match
        // std::invalid_argument and drop the usage text.
        std::fprintf(err, "%s: %s\n\n%s", name, shown(error).constData(), usage);
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(err, "%s: %s\n", name, shown(error).constData());
        return exitCodeOf ? exitCodeOf(error) : 2;
    }
}

void wrongCall(const QString& message)
{
    throw std::invalid_argument(message.toStdString());
}

QString optionValue(const QStringList& arguments, int& i)
{
    if (i + 1 >= arguments.size())
        wrongCall(QStringLiteral("%1 braucht einen Wert").arg(arguments[i]));
    // The caller's loop then steps past the value.
    return arguments[++i];
}

} // namespace tools

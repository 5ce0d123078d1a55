#include "tools/PasswordSource.h"

#include "tools/DatabaseAddress.h"

#include <csignal>
#include <cstdio>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <termios.h>

namespace tools {

namespace {

struct CloseFile
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The terminal as it was before the echo went off, for a signal that ends the program while the password is
// typed (Ctrl-C): the destructor below never runs then, and the shell would be left without echo.
int EchoFd = -1;
termios EchoSaved{};
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction PreviousActions[std::size(EndingSignals)];

extern "C" void restoreEchoAndEnd(int signal)
{
    tcsetattr(EchoFd, TCSANOW, &EchoSaved);
    for (std::size_t i = 0; i < std::size(EndingSignals); ++i)
        if (EndingSignals[i] == signal)
            sigaction(signal, &PreviousActions[i], nullptr);
    raise(signal);
}

// Echo off on the terminal while the password is typed, back on when the scope ends, also by an exception
// or by a signal that ends the program.
class EchoOff
{
public:
    explicit EchoOff(int fd) : FFd(fd) { FOn = tcgetattr(FFd, &FSaved) == 0; }
    ~EchoOff()
    {
        if (!FOn)
            return;
        tcsetattr(FFd, TCSAFLUSH, &FSaved);
        for (std::size_t i = 0; i < std::size(EndingSignals); ++i)
            sigaction(EndingSignals[i], &PreviousActions[i], nullptr);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;
    void apply()
    {
        if (!FOn)
            return;
        EchoFd = FFd;
        EchoSaved = FSaved;
        struct sigaction restore = {};
        restore.sa_handler = restoreEchoAndEnd;
        sigemptyset(&restore.sa_mask);
        for (std::size_t i = 0; i < std::size(EndingSignals); ++i)
            if (sigaction(EndingSignals[i], &restore, &PreviousActions[i]) == 0 &&
                PreviousActions[i].sa_handler == SIG_IGN) // ignored by the caller (nohup): stays so
                sigaction(EndingSignals[i], &PreviousActions[i], nullptr);
        termios silent = FSaved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(FFd, TCSAFLUSH, &silent);
    }

private:
    int FFd;
    termios FSaved{};
    bool FOn = false;
};

QString askOnTerminal(const DatabaseAddress& address)
{
    std::unique_ptr<std::FILE, CloseFile> tty(std::fopen("/dev/tty", "r+"));
    if (!tty)
        throw std::runtime_error(QStringLiteral("Kein Passwort für %1: TEILVORRAT_PASSWORD setzen oder am Terminal "
                                                "aufrufen")
                                     .arg(address.display())
                                     .toStdString());
    std::fprintf(tty.get(), "Passwort für %s: ", address.display().toUtf8().constData());
    std::fflush(tty.get());
    QByteArray line;
    {
        // The inner scope restores echo before the newline is written and while the descriptor is
        // still open.
        EchoOff echo(fileno(tty.get()));
        echo.apply();
        // End of input also ends the password; what was read until then is used.
        for (int c; (c = std::fgetc(tty.get())) != EOF && c != '\n';)
            line.append(char(c));
    }
    std::fputc('\n', tty.get());
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

} // namespace

QString passwordFor(const DatabaseAddress& address)
{
    // A variable that is set but empty counts as set, so no prompt follows.
    if (qEnvironmentVariableIsSet("TEILVORRAT_PASSWORD"))
        return qEnvironmentVariable("TEILVORRAT_PASSWORD");
    return askOnTerminal(address);
}

} // namespace tools

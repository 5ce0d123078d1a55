/*
 * Gets a server password from the environment or by a prompt on the controlling terminal. The
 * terminal is opened directly, so the prompt works even when standard input and output are
 * redirected.
 */
#include "tools/PasswordSource.h"

#include "tools/DatabaseAddress.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <termios.h>

namespace tools {

namespace {

struct CloseFile
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Echo off on the terminal while the password is typed, back on when the scope ends, also by an exception.
class EchoOff
{
public:
    // If the settings cannot be read, FOn stays false and neither apply nor the destructor touches
    // the terminal.
    explicit EchoOff(int fd) : FFd(fd) { FOn = tcgetattr(FFd, &FSaved) == 0; }
    ~EchoOff()
    {
        if (FOn)
            tcsetattr(FFd, TCSAFLUSH, &FSaved);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;
    void apply()
    {
        if (!FOn)
            return;
        // Changes a copy; FSaved must keep the original settings for the destructor.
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

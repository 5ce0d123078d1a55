// The password prompt of the command-line tools on a real (pseudo) terminal.
#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The environment of this test without TEILVORRAT_PASSWORD, so the tool asks on its terminal.
std::vector<std::string> environmentWithoutPassword()
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
        if (std::strncmp(*variable, "TEILVORRAT_PASSWORD=", 20) != 0)
            variables.emplace_back(*variable);
    return variables;
}

// Reads the terminal's output until it holds `text` or 30 seconds pass.
bool waitForOutput(int master, const std::string& text)
{
    std::string seen;
    for (int waited = 0; waited < 300 && seen.find(text) == std::string::npos; ++waited) {
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, 100) > 0) {
            char buffer[256];
            const ssize_t got = read(master, buffer, sizeof buffer);
            if (got <= 0)
                return false;
            seen.append(buffer, std::size_t(got));
        }
    }
    return seen.find(text) != std::string::npos;
}

// The child's status, or -1 when it has not ended within 30 seconds (then it is killed).
int waitForEnd(pid_t child)
{
    for (int waited = 0; waited < 300; ++waited) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return status;
        usleep(100 * 1000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}

} // namespace

// Ctrl-C while the password is typed ends the tool; the terminal gets its echo back, or the shell after it would
// show nothing the user types.
TEST(PasswordPrompt, CtrlCEndsTheToolAndGivesTheTerminalItsEchoBack)
{
    QTemporaryDir folder;
    const std::string target = folder.filePath(QStringLiteral("ziel.sq3")).toStdString();
    std::vector<std::string> variables = environmentWithoutPassword();
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program = TEILVORRAT_COPY, source = "mysql://teilvorrat@127.0.0.1:9/lager";
    char* argv[] = {program.data(), source.data(), const_cast<char*>(target.c_str()), nullptr};

    int master = -1, terminal = -1;
    ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
    termios before{};
    ASSERT_EQ(tcgetattr(terminal, &before), 0);
    ASSERT_TRUE(before.c_lflag & ECHO);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) { // only async-signal-safe calls until exec
        close(master);
        setsid();
        ioctl(terminal, TIOCSCTTY, 0);
        dup2(terminal, 0);
        dup2(terminal, 1);
        dup2(terminal, 2);
        execve(argv[0], argv, envp.data());
        _exit(127);
    }
    EXPECT_TRUE(waitForOutput(master, "Passwort für"));
    termios asking{};
    ASSERT_EQ(tcgetattr(terminal, &asking), 0);
    EXPECT_FALSE(asking.c_lflag & ECHO);

    ASSERT_EQ(write(master, "geh\x03", 4), 4);
    const int status = waitForEnd(child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
    termios after{};
    ASSERT_EQ(tcgetattr(terminal, &after), 0);
    EXPECT_TRUE(after.c_lflag & ECHO);
    close(terminal);
    close(master);
}

#include "db/MysqlPing.h"

#include <QDeadlineTimer>
#include <cerrno>
#include <mysql.h>
#include <poll.h>

namespace db {

namespace {

short pollEventsOf(int status)
{
    short events = 0;
    if (status & MYSQL_WAIT_READ)
        events |= POLLIN;
    if (status & MYSQL_WAIT_WRITE)
        events |= POLLOUT;
    if (status & MYSQL_WAIT_EXCEPT)
        events |= POLLPRI;
    return events;
}

int waitStatusOf(short revents)
{
    int status = 0;
    if (revents & (POLLIN | POLLHUP | POLLERR))
        status |= MYSQL_WAIT_READ;
    if (revents & (POLLOUT | POLLHUP | POLLERR))
        status |= MYSQL_WAIT_WRITE;
    if (revents & POLLPRI)
        status |= MYSQL_WAIT_EXCEPT;
    return status;
}

} // namespace

// The blocking mysql_ping waits as long as the read timeout (long, for real statements) on a server that went
// silent; here the library only says what it waits for, and the waiting is ours.
bool pingWithin(st_mysql* mysql, unsigned seconds)
{
    const QDeadlineTimer deadline(qint64(seconds) * 1000);
    int result = 0;
    int status = mysql_ping_start(&result, mysql);
    while (status != 0) {
        pollfd socket{mysql_get_socket(mysql), pollEventsOf(status), 0};
        const qint64 remaining = deadline.remainingTime();
        const int ready = remaining > 0 ? ::poll(&socket, 1, int(remaining)) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        status = mysql_ping_cont(&result, mysql, waitStatusOf(socket.revents));
    }
    return result == 0;
}

} // namespace db

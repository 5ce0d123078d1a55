/*
 * Relays bytes between loopback sockets on one thread: run() polls the listener, a wake-up pipe
 * and both sockets of each link, accept() pairs a new client with its own connection to the
 * server, and relay() moves one chunk in one direction. cutAfterNextRequest() only sets flags,
 * which the relay thread acts on when the next chunk comes from the client. FMutex guards the
 * links and their flags between the two threads.
 */
#include "support/CuttableLink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(std::uint16_t(port));
    return address;
}

// send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a vanished peer into
// an error return, where SIGPIPE would end the whole test program. After an error the rest is
// dropped.
void sendAll(int socket, const char* data, ssize_t size)
{
    while (size > 0) {
        const ssize_t sent = ::send(socket, data, std::size_t(size), MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        data += sent;
        size -= sent;
    }
}

// Resetting to -1 makes a second call harmless; otherwise it could close an unrelated descriptor
// that had been given the same number.
void closeSocket(int& socket)
{
    if (socket >= 0)
        ::close(socket);
    socket = -1;
}

} // namespace

CuttableLink::CuttableLink(int serverPort) : FListener(::socket(AF_INET, SOCK_STREAM, 0)), FServerPort(serverPort)
{
    // Port 0 lets the system pick a free port; getsockname() then fills in the real number for
    // FPort.
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (FListener < 0 || ::bind(FListener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(FListener, 16) != 0 || ::getsockname(FListener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe(FWake) != 0) {
        // The destructor does not run for a constructor that throws, so the listener is closed by
        // hand.
        if (FListener >= 0)
            ::close(FListener);
        throw std::runtime_error("Cannot relay on 127.0.0.1");
    }
    FPort = ntohs(address.sin_port);
    // Started last, because run() uses the listener and the pipe straight away.
    FThread = std::thread([this] { run(); });
}

CuttableLink::~CuttableLink()
{
    // The flag is set before the byte is written, so the thread finds it when poll() wakes. Once
    // the thread is joined nobody else touches the links, and they can be closed without the lock.
    FStop = true;
    const char wake = 0;
    (void)!::write(FWake[1], &wake, 1);
    FThread.join();
    for (Link& link : FLinks) {
        closeSocket(link.client);
        closeSocket(link.server);
    }
    ::close(FListener);
    ::close(FWake[0]);
    ::close(FWake[1]);
}

void CuttableLink::cutAfterNextRequest()
{
    std::lock_guard lock(FMutex);
    // A link that is already cut gets no pending cut again.
    for (Link& link : FLinks)
        link.cutPending = !link.cut;
}

// One thread relays every link; a link's sockets stay open until the relay ends, so that the server never sees
// the client go before it has answered.
void CuttableLink::run()
{
    while (!FStop) {
        // The two fixed entries put link k at 2 + 2k for its client and 3 + 2k for its server:
        // link 1 has entries 4 and 5.
        std::vector<pollfd> watched{{FListener, POLLIN, 0}, {FWake[0], POLLIN, 0}};
        {
            std::lock_guard lock(FMutex);
            for (const Link& link : FLinks) {
                watched.push_back({link.client, POLLIN, 0}); // poll passes over a closed side (-1)
                watched.push_back({link.server, POLLIN, 0});
            }
        }
        // Polls without holding the lock, so cutAfterNextRequest() need not wait for it. A timeout
        // or error leads back to the check of FStop.
        if (::poll(watched.data(), nfds_t(watched.size()), 100) <= 0)
            continue;
        // Has to come before the lock below: accept() locks FMutex itself, and a std::mutex cannot
        // be locked twice by one thread.
        if (watched[0].revents & POLLIN)
            accept();
        std::lock_guard lock(FMutex);
        // Bounded by the watched list, as a link just accepted has no entries in it yet. Links are
        // only ever appended, so the index still fits.
        for (std::size_t i = 2; i + 1 < watched.size(); i += 2) {
            Link& link = FLinks[(i - 2) / 2];
            if (watched[i].revents & (POLLIN | POLLHUP | POLLERR))
                relay(link, true);
            if (watched[i + 1].revents & (POLLIN | POLLHUP | POLLERR))
                relay(link, false);
        }
    }
}

void CuttableLink::accept()
{
    const int client = ::accept(FListener, nullptr, nullptr);
    if (client < 0)
        return;
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(FServerPort);
    // When the server cannot be reached, the client sees its fresh connection closed.
    if (server < 0 || ::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(client);
        if (server >= 0)
            ::close(server);
        return;
    }
    std::lock_guard lock(FMutex);
    FLinks.push_back({client, server});
}

void CuttableLink::relay(Link& link, bool fromClient)
{
    char buffer[16384];
    const int from = fromClient ? link.client : link.server;
    // The client's turn in the same round may have closed both sockets already.
    if (from < 0)
        return;
    // Whatever one recv() returns, at most 16384 bytes, counts as the request when a cut is
    // pending.
    const ssize_t got = ::recv(from, buffer, sizeof buffer, 0);
    if (got <= 0) { // one side closed: so does the other
        closeSocket(link.client);
        closeSocket(link.server);
        return;
    }
    // Answers on a cut link are still read and thrown away, so the server does not get stuck on a
    // full buffer.
    if (!fromClient) {
        if (!link.cut)
            sendAll(link.client, buffer, got);
        return;
    }
    // The request is passed on before the client's side is closed; the server's socket stays open.
    sendAll(link.server, buffer, got);
    if (link.cutPending) {
        link.cutPending = false;
        link.cut = true;
        closeSocket(link.client);
    }
}

} // namespace testsupport

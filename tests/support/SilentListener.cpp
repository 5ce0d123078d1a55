/*
 * Opens a loopback socket that listens but never accepts, on a port chosen by the kernel.
 */
#include "support/SilentListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

SilentListener::SilentListener() : FSocket(::socket(AF_INET, SOCK_STREAM, 0))
{
    // The port stays 0, so bind() picks a free one and getsockname() reports it.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (FSocket < 0 || ::bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(FSocket, 8) != 0 || ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The destructor will not run after the throw, so close here.
        if (FSocket >= 0)
            ::close(FSocket);
        throw std::runtime_error("Cannot listen on 127.0.0.1");
    }
    FPort = ntohs(address.sin_port);
}

SilentListener::~SilentListener()
{
    ::close(FSocket);
}

} // namespace testsupport

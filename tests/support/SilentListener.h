#pragma once

namespace testsupport {

// A TCP listener on 127.0.0.1 that never says a word: the kernel completes each client's handshake from the
// backlog, so a client sees an open connection whose server stays silent.
class SilentListener
{
public:
    SilentListener(); // throws std::runtime_error when no socket can be had
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    int port() const { return FPort; }

private:
    int FSocket = -1;
    int FPort = 0;
};

} // namespace testsupport

#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

// A TCP relay on 127.0.0.1 between a client and a server on loopback, which a test cuts at one exact moment:
// cutAfterNextRequest() lets each open link's next request through to the server and then closes that link
// towards the client without its answer, as a network that fails right after the request arrived. The server
// runs the request to its end; the client sees its link break. Links made afterwards are relayed as usual.
class CuttableLink
{
public:
    explicit CuttableLink(int serverPort); // throws std::runtime_error when no socket can be had
    ~CuttableLink();
    CuttableLink(const CuttableLink&) = delete;
    CuttableLink& operator=(const CuttableLink&) = delete;

    int port() const { return FPort; } // where the client connects
    void cutAfterNextRequest();

private:
    struct Link
    {
        int client = -1;
        int server = -1;
        bool cutPending = false; // the next request goes through, its answer does not
        bool cut = false;        // closed towards the client; the server's answers are dropped
    };

    void run();
    void accept();
    void relay(Link& link, bool fromClient);

    int FListener = -1;
    int FPort = 0;
    int FServerPort = 0;
    int FWake[2] = {-1, -1};
    std::atomic<bool> FStop{false};
    std::mutex FMutex;
    std::vector<Link> FLinks;
    std::thread FThread;
};

} // namespace testsupport

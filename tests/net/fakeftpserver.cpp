/*
 * Plays one scripted FTP session on a loopback socket from a background thread. The constructor
 * binds the listener and learns its port before it starts the thread, so the port can be read as
 * soon as the object exists. The thread answers one command line at a time until RETR, STOR, QUIT
 * or a closed control connection. The destructor waits for the thread before it closes the
 * listener that the thread uses.
 */
#include "fakeftpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace tav::test {

namespace {

int listenOnLoopback(int* port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the kernel picks a free one and getsockname reads it back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd, 2) != 0) {
        ::close(fd);
        return -1;
    }
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    *port = ntohs(addr.sin_port);
    return fd;
}

// Waits a bounded time, so a client that never comes cannot hang the test.
int acceptWithin(int listener, int ms)
{
    pollfd p{listener, POLLIN, 0};
    if (::poll(&p, 1, ms) != 1)
        return -1;
    return ::accept(listener, nullptr, nullptr);
}

void say(int fd, const std::string& line)
{
    const std::string out = line + "\r\n";
    // MSG_NOSIGNAL turns a send to a client that has hung up into an error return instead of a
    // SIGPIPE, which would end the test process.
    [[maybe_unused]] const auto n = ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
}

bool readLine(int fd, std::string* line)
{
    line->clear();
    char c = 0;
    while (::recv(fd, &c, 1, 0) == 1) {
        if (c == '\n')
            return true;
        if (c != '\r')
            *line += c;
    }
    return false;
}

} // namespace

FakeFtpServer::FakeFtpServer(qint64 announcedSize, qint64 bytesBeforeDying)
    : m_announced(announcedSize), m_sendBeforeDying(bytesBeforeDying)
{
    m_listener = listenOnLoopback(&m_port);
    m_thread = std::thread([this] { serve(); });
}

FakeFtpServer::~FakeFtpServer()
{
    m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

void FakeFtpServer::serve()
{
    const int control = acceptWithin(m_listener, 10000);
    if (control < 0)
        return;
    say(control, "220 klar");
    int dataListener = -1;
    std::string line;
    while (readLine(control, &line)) {
        // Without a space, find gives npos and the whole line is the verb: "USER ola" gives USER,
        // "PWD" stays PWD.
        const std::string verb = line.substr(0, line.find(' '));
        if (verb == "USER") {
            say(control, "331 passord");
        } else if (verb == "PASS") {
            say(control, "230 inne");
        } else if (verb == "PWD") {
            say(control, "257 \"/\"");
        } else if (verb == "CWD" || verb == "MKD") {
            say(control, "250 ok");
        } else if (verb == "TYPE") {
            say(control, "200 ok");
        } else if (verb == "SIZE") {
            say(control, "213 " + std::to_string(m_announced));
        } else if (verb == "REST") {
            say(control, "350 ok");
        } else if (verb == "EPSV") {
            int dataPort = 0;
            dataListener = listenOnLoopback(&dataPort);
            say(control, "229 Passiv (|||" + std::to_string(dataPort) + "|)");
        } else if (verb == "RETR" || verb == "STOR") {
            say(control, "150 data");
            // Without an earlier EPSV the listener is -1, which poll ignores, so this waits out
            // the ten seconds and sends nothing.
            const int data = acceptWithin(dataListener, 10000);
            if (data >= 0) {
                if (verb == "RETR") {
                    // With the defaults this is 1000 bytes where SIZE announced 100000, so the
                    // client can tell that the download was cut short.
                    const std::string chunk(size_t(m_sendBeforeDying), 'x');
                    [[maybe_unused]] const auto n = ::send(data, chunk.data(), chunk.size(), MSG_NOSIGNAL);
                } else {
                    char buffer[512];
                    // One read of at most 512 bytes; whatever else the client sends is dropped by
                    // the close.
                    [[maybe_unused]] const auto n = ::recv(data, buffer, sizeof buffer, 0);
                }
                ::close(data);
            }
            break; // the server goes away: control and data connections close at once
        } else if (verb == "QUIT") {
            say(control, "221 ha det");
            break;
        } else {
            say(control, "502 ikke her");
        }
    }
    if (dataListener >= 0)
        ::close(dataListener);
    ::close(control);
}

} // namespace tav::test

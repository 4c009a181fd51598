#pragma once

#include <QByteArray>

#include <thread>

namespace tav::test {

// A one-connection FTP server on loopback that logs anyone in and then dies in the middle of the
// first transfer: a download gets part of the announced size, an upload is cut off after its first
// bytes. It stands for a server that stops mid-transfer, deterministically.
class FakeFtpServer
{
public:
    explicit FakeFtpServer(qint64 announcedSize = 100000, qint64 bytesBeforeDying = 1000);
    ~FakeFtpServer();
    int port() const { return m_port; }

private:
    void serve();
    int m_listener = -1;
    int m_port = 0;
    qint64 m_announced;
    qint64 m_sendBeforeDying;
    std::thread m_thread;
};

} // namespace tav::test

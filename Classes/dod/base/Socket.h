#ifndef DOD_SOCKET_H
#define DOD_SOCKET_H

#include <atomic>
#include <cstdint>

namespace Dod {

// Blocking IPv4 stream socket. Host names are not resolved: the host is
// dotted IPv4 text.
class Socket {
public:
    Socket();
    virtual ~Socket();

    virtual bool connect(const char* host, unsigned int port);
    virtual void close();
    virtual bool connected();

    bool create_socket();
    // One system send / receive. Never raises SIGPIPE.
    int send(const void* bytes, int length);
    int recv(void* buffer, int length);

    int getFd() const { return m_sock.load(); }
    uint32_t getAddr() const { return m_addr.load(); }
    unsigned int getPort() const { return m_port.load(); }

    // Receive time-out of new sockets, so that a receive loop gets a chance
    // to do other work and to stop; 0 means block without limit.
    static const int kRecvTimeoutMs = 50;

protected:
    // Wakes a thread blocked in send or receive without giving up the
    // descriptor (used before threads are joined).
    void shutdown_io();

private:
    // Another thread may still be inside a send or receive on a descriptor
    // that close() shut down; it is released only when no thread can use it
    // any more (the next create_socket(), or destruction), so that its
    // number cannot be reused under that thread.
    void release_retired();

    std::atomic<int> m_sock{-1};
    std::atomic<int> m_retired{-1};
    std::atomic<uint32_t> m_addr{0};
    std::atomic<unsigned int> m_port{0};
};

} // namespace Dod

#endif

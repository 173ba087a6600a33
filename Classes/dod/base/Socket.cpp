/*
 * Owns one IPv4 stream descriptor held in atomics, so one thread may close while another is
 * blocked in send or recv on it. close() shuts the descriptor down and parks it in m_retired
 * instead of closing it; release_retired() closes it at the next create_socket() or connect(), or
 * at destruction. connect() builds and connects a new descriptor before publishing it, address and
 * port.
 */
#include "Socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstring>

namespace Dod {

Socket::Socket() = default;

Socket::~Socket()
{
    // Qualified so the call stays on this class's close().
    Socket::close();
    release_retired();
}

void Socket::release_retired()
{
    int fd = m_retired.exchange(-1);
    if (fd >= 0)
        ::close(fd);
}

namespace {

// A configured IPv4 stream socket, or -1.
int makeSocket(int recvTimeoutMs)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    // 128 KB receive and send buffers.
    int size = 131072;
    bool ok = ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size)) == 0 &&
              ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof(size)) == 0;
    if (ok && recvTimeoutMs > 0) {
        timeval tv;
        tv.tv_sec = recvTimeoutMs / 1000;
        // Splits milliseconds: 1050 gives 1 s and 50000 µs; the default 50 gives 0 s and 50000 µs.
        tv.tv_usec = (recvTimeoutMs % 1000) * 1000;
        ok = ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv)) == 0;
    }
    if (!ok) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool Socket::create_socket()
{
    Socket::close();
    release_retired();
    int fd = makeSocket(kRecvTimeoutMs);
    if (fd < 0)
        return false;
    m_sock.store(fd);
    return true;
}

bool Socket::connect(const char* host, unsigned int port)
{
    Socket::close();
    release_retired();
    if (!host)
        return false;
    int fd = makeSocket(kRecvTimeoutMs);
    if (fd < 0)
        return false;
    sockaddr_in addr;
    std::memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = inet_addr(host);
    // Only the low 16 bits are used: port 70000 becomes 4464.
    addr.sin_port = htons(static_cast<uint16_t>(port & 0xFFFFu));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        ::close(fd);
        return false;
    }
    // Published only once connected: until then no thread may use it.
    m_addr.store(addr.sin_addr.s_addr);
    m_port.store(port & 0xFFFFu);
    m_sock.store(fd);
    return true;
}

void Socket::close()
{
    int fd = m_sock.exchange(-1);
    if (fd >= 0) {
        // Both directions, so that a thread blocked in send wakes up too.
        ::shutdown(fd, SHUT_RDWR);
        // There is one retired slot, so a descriptor retired earlier is closed now.
        int older = m_retired.exchange(fd);
        if (older >= 0)
            ::close(older);
    }
    m_addr.store(0);
    m_port.store(0);
}

void Socket::shutdown_io()
{
    int fd = m_sock.load();
    if (fd >= 0)
        ::shutdown(fd, SHUT_RDWR);
}

bool Socket::connected()
{
    return m_sock.load() != -1;
}

int Socket::send(const void* bytes, int length)
{
    // With no descriptor m_sock is -1 and the system call fails with -1.
    return static_cast<int>(::send(m_sock.load(), bytes, static_cast<size_t>(length), MSG_NOSIGNAL));
}

int Socket::recv(void* buffer, int length)
{
    return static_cast<int>(::recv(m_sock.load(), buffer, static_cast<size_t>(length), 0));
}

} // namespace Dod

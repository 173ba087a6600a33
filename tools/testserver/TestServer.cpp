#include "TestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "CEncrypt.h"
#include "SocketFrame.h"

namespace kavtest {

struct TestServer::Conn {
    int id = 0;
    int fd = -1;
    bool open = true;
    std::mutex sendLock;
    CEncrypt cipher;
    Dod::FrameReader reader; // server thread only
};

namespace {

bool sendAll(int fd, const unsigned char* p, size_t n)
{
    while (n > 0) {
        ssize_t k = ::send(fd, p, n, MSG_NOSIGNAL);
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            return false;
        p += k;
        n -= static_cast<size_t>(k);
    }
    return true;
}

} // namespace

TestServer::TestServer() : TestServer(Options()) {}

TestServer::TestServer(const Options& options) : m_options(options) {}

TestServer::~TestServer()
{
    stop();
}

bool TestServer::start(unsigned short port)
{
    if (m_running)
        return false;
    m_listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listenFd < 0)
        return false;
    int one = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in addr;
    std::memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    socklen_t len = sizeof(addr);
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        ::listen(m_listenFd, 16) != 0 ||
        ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        ::pipe(m_wakePipe) != 0) {
        ::close(m_listenFd);
        m_listenFd = -1;
        return false;
    }
    m_port = ntohs(addr.sin_port);
    m_running = true;
    m_thread = std::thread([this] { loop(); });
    return true;
}

void TestServer::stop()
{
    if (!m_running)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = false;
    }
    wake();
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& entry : m_conns) {
        std::lock_guard<std::mutex> sendLock(entry.second->sendLock);
        if (entry.second->fd >= 0)
            ::close(entry.second->fd);
        entry.second->fd = -1;
        entry.second->open = false;
    }
    m_conns.clear();
    ::close(m_listenFd);
    ::close(m_wakePipe[0]);
    ::close(m_wakePipe[1]);
    m_listenFd = m_wakePipe[0] = m_wakePipe[1] = -1;
}

void TestServer::wake()
{
    if (m_wakePipe[1] >= 0) {
        const char c = 1;
        ssize_t ignored = ::write(m_wakePipe[1], &c, 1);
        (void)ignored;
    }
}

void TestServer::setHandler(Handler handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handler = std::move(handler);
}

void TestServer::loop()
{
    for (;;) {
        std::vector<pollfd> fds;
        std::vector<std::shared_ptr<Conn>> conns;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_running)
                return;
            fds.push_back({m_wakePipe[0], POLLIN, 0});
            fds.push_back({m_listenFd, POLLIN, 0});
            for (auto it = m_conns.begin(); it != m_conns.end();) {
                const std::shared_ptr<Conn> conn = it->second;
                std::lock_guard<std::mutex> sendLock(conn->sendLock);
                if (conn->open) {
                    fds.push_back({conn->fd, POLLIN, 0});
                    conns.push_back(conn);
                    ++it;
                    continue;
                }
                // A closed connection gives its descriptor back here, on the
                // thread that accepts and receives, so that its number is never
                // reused under a receive of the old connection.
                ::close(conn->fd);
                conn->fd = -1;
                it = m_conns.erase(it);
            }
        }
        if (::poll(fds.data(), fds.size(), 100) < 0 && errno != EINTR)
            return;
        if (fds[0].revents & POLLIN) {
            char buf[64];
            ssize_t ignored = ::read(m_wakePipe[0], buf, sizeof(buf));
            (void)ignored;
        }
        if (fds[1].revents & POLLIN) {
            int fd = ::accept(m_listenFd, nullptr, nullptr);
            if (fd >= 0) {
                auto conn = std::make_shared<Conn>();
                conn->fd = fd;
                if (m_options.cipher) {
                    unsigned char key[8] = {0};
                    for (size_t i = 0; i < 8 && i < m_options.connectKey.size(); ++i)
                        key[i] = static_cast<unsigned char>(m_options.connectKey[i]);
                    conn->cipher.setEncMethod(CEncrypt::ENCDEC_DES);
                    conn->cipher.set_key_des(key);
                }
                std::lock_guard<std::mutex> lock(m_mutex);
                conn->id = m_nextId++;
                m_conns[conn->id] = conn;
                m_accepted.push_back(conn->id);
                m_cond.notify_all();
            }
        }
        for (size_t i = 0; i < conns.size(); ++i) {
            if (fds[i + 2].revents & (POLLIN | POLLHUP | POLLERR))
                onReadable(conns[i]);
        }
    }
}

void TestServer::onReadable(const std::shared_ptr<Conn>& conn)
{
    Dod::t_BufferCmdQueue& buf = conn->reader.buffer();
    if (!buf.wr_reserve(65536)) {
        dropConn(conn);
        return;
    }
    ssize_t n = ::recv(conn->fd, buf.wr_buf(), buf.wr_size(), 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (n <= 0) {
        dropConn(conn);
        return;
    }
    conn->reader.received(static_cast<unsigned>(n), m_options.cipher ? &conn->cipher : nullptr);
    static thread_local unsigned char cmd[Dod::CMD_BUFFER_SIZE];
    while (conn->reader.hasFrame()) {
        int len = conn->reader.next(cmd);
        if (len == Dod::FrameReader::BAD_FRAME) {
            fprintf(stderr, "[TestServer]bad frame from connection %d, closing it\n", conn->id);
            dropConn(conn);
            return;
        }
        if (len <= 0)
            continue;
        std::vector<unsigned char> bytes(cmd, cmd + len);
        Handler handler;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            handler = m_handler;
        }
        if (handler)
            handler(*this, conn->id, bytes);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received.push_back(Received{conn->id, std::move(bytes)});
        m_cond.notify_all();
    }
}

void TestServer::dropConn(const std::shared_ptr<Conn>& conn)
{
    {
        std::lock_guard<std::mutex> sendLock(conn->sendLock);
        if (!conn->open)
            return;
        conn->open = false;
        ::shutdown(conn->fd, SHUT_RDWR);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_closed;
    m_cond.notify_all();
}

std::shared_ptr<TestServer::Conn> TestServer::find(int conn)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_conns.find(conn);
    return it == m_conns.end() ? nullptr : it->second;
}

int TestServer::waitForConnection(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                         [this] { return !m_accepted.empty(); }))
        return -1;
    int id = m_accepted.front();
    m_accepted.pop_front();
    return id;
}

bool TestServer::sendCommand(int id, const void* cmd, size_t length)
{
    return sendCommandCut(id, cmd, length, SIZE_MAX);
}

bool TestServer::sendCommandCut(int id, const void* cmd, size_t length, size_t keep)
{
    auto conn = find(id);
    if (!conn || length == 0 || length > 0xFFFFFFFFu)
        return false;
    std::lock_guard<std::mutex> lock(conn->sendLock);
    if (!conn->open)
        return false;
    Dod::t_BufferCmdQueue out;
    if (!Dod::frame_command(out, cmd, static_cast<unsigned>(length),
                            m_options.cipher ? &conn->cipher : nullptr))
        return false;
    return sendAll(conn->fd, out.rd_buf(), keep < out.rd_size() ? keep : out.rd_size());
}

bool TestServer::sendFrame(int id, const void* frame, size_t length)
{
    auto conn = find(id);
    if (!conn || length < Dod::FRAME_HEADER_SIZE || length > Dod::MAX_FRAME_BODY)
        return false;
    std::lock_guard<std::mutex> lock(conn->sendLock);
    if (!conn->open)
        return false;
    Dod::t_BufferCmdQueue out;
    if (!out.put(frame, static_cast<unsigned>(length)))
        return false;
    if (m_options.cipher &&
        !Dod::packet_pack_enc(out, static_cast<unsigned>(length), 0, conn->cipher))
        return false;
    return sendAll(conn->fd, out.rd_buf(), out.rd_size());
}

bool TestServer::sendRaw(int id, const void* bytes, size_t length)
{
    auto conn = find(id);
    if (!conn)
        return false;
    std::lock_guard<std::mutex> lock(conn->sendLock);
    return conn->open && sendAll(conn->fd, static_cast<const unsigned char*>(bytes), length);
}

bool TestServer::receiveCommand(Received& out, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                         [this] { return !m_received.empty(); }))
        return false;
    out = std::move(m_received.front());
    m_received.pop_front();
    return true;
}

void TestServer::closeConnection(int id)
{
    if (auto conn = find(id))
        dropConn(conn);
}

bool TestServer::setKey(int id, const unsigned char* key, uint32_t encMask, uint32_t decMask)
{
    auto conn = find(id);
    if (!conn)
        return false;
    conn->cipher.set_key_des_masks(key, encMask, decMask);
    return true;
}

bool TestServer::isOpen(int id)
{
    auto conn = find(id);
    if (!conn)
        return false;
    std::lock_guard<std::mutex> lock(conn->sendLock);
    return conn->open;
}

int TestServer::closedCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_closed;
}

bool TestServer::waitClosed(int n, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [this, n] { return m_closed >= n; });
}

} // namespace kavtest

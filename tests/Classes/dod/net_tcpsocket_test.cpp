// The bare transport against a hand-made peer on 127.0.0.1.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "CEncrypt.h"
#include "SocketFrame.h"
#include "TCPSocket.h"

namespace {

const int kWaitMs = 10000;

class RecordingSocket : public Dod::TCPSocket {
public:
    ~RecordingSocket() override { stop_threads(); }

    void msg_parse(const void* command, unsigned int length) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const unsigned char* p = static_cast<const unsigned char*>(command);
        m_commands.emplace_back(p, p + length);
        m_cond.notify_all();
    }
    void close() override
    {
        Dod::TCPSocket::close();
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_closes;
        m_cond.notify_all();
    }

    bool waitCommands(size_t n)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cond.wait_for(lock, std::chrono::milliseconds(kWaitMs),
                               [&] { return m_commands.size() >= n; });
    }
    bool waitCloses(int n)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cond.wait_for(lock, std::chrono::milliseconds(kWaitMs),
                               [&] { return m_closes >= n; });
    }
    std::vector<std::vector<unsigned char>> commands()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_commands;
    }
    int closes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_closes;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cond;
    std::vector<std::vector<unsigned char>> m_commands;
    int m_closes = 0;
};

// A listening socket and the one peer it accepts.
struct Peer {
    int listenFd = -1;
    int fd = -1;
    unsigned short port = 0;

    Peer()
    {
        listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr;
        memset(&addr, 0, sizeof(addr));
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(addr);
        if (::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
            ::listen(listenFd, 4) == 0 &&
            ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port = ntohs(addr.sin_port);
    }
    ~Peer()
    {
        if (fd >= 0)
            ::close(fd);
        ::close(listenFd);
    }
    bool accept()
    {
        fd = ::accept(listenFd, nullptr, nullptr);
        return fd >= 0;
    }
    bool write(const void* p, size_t n)
    {
        return ::send(fd, p, n, MSG_NOSIGNAL) == static_cast<ssize_t>(n);
    }
    // Reads until the reader has n commands or the bound passes.
    std::vector<std::vector<unsigned char>> read(size_t n, CEncrypt* cipher)
    {
        std::vector<std::vector<unsigned char>> out;
        Dod::FrameReader reader;
        static unsigned char buf[Dod::CMD_BUFFER_SIZE];
        timeval tv{kWaitMs / 1000, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
        while (out.size() < n) {
            unsigned char chunk[4096];
            ssize_t k = ::recv(fd, chunk, sizeof(chunk), 0);
            if (k <= 0)
                break;
            reader.feed(chunk, static_cast<unsigned>(k), cipher);
            while (reader.hasFrame()) {
                int len = reader.next(buf);
                if (len > 0)
                    out.emplace_back(buf, buf + len);
            }
        }
        return out;
    }
};

} // namespace

TEST(NetTcpSocketTest, FramesTravelBothWaysAndJoinedFramesComeOutOneByOne)
{
    Peer peer;
    ASSERT_NE(peer.port, 0);
    RecordingSocket sock;
    EXPECT_FALSE(sock.sendcmd("abcdef", 6)); // not connected: nothing queued
    ASSERT_TRUE(sock.connect("127.0.0.1", peer.port));
    ASSERT_TRUE(peer.accept());
    EXPECT_FALSE(sock.connect("127.0.0.1", peer.port)); // already connected
    EXPECT_FALSE(sock.sendcmd(nullptr, 6));
    EXPECT_FALSE(sock.sendcmd("abcdef", 0));

    // Method none: plain frames.
    std::vector<unsigned char> big(5000, 0x11);
    ASSERT_TRUE(sock.sendcmd("abcdef", 6));
    ASSERT_TRUE(sock.sendcmd(big.data(), 5000));
    auto got = peer.read(2, nullptr);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], std::vector<unsigned char>({'a', 'b', 'c', 'd', 'e', 'f'}));
    EXPECT_EQ(got[1], big);

    // Three frames in one write, the last one cut over two writes.
    Dod::t_BufferCmdQueue wire;
    for (unsigned n : {8u, 100u, 40u}) {
        std::vector<unsigned char> c(n, static_cast<unsigned char>(n));
        ASSERT_TRUE(Dod::frame_command(wire, c.data(), n, nullptr));
    }
    const unsigned total = wire.rd_size();
    ASSERT_TRUE(peer.write(wire.rd_buf(), total - 5));
    ASSERT_TRUE(sock.waitCommands(2));
    EXPECT_EQ(sock.commands().size(), 2u);
    ASSERT_TRUE(peer.write(wire.rd_buf() + total - 5, 5));
    ASSERT_TRUE(sock.waitCommands(3));
    auto cmds = sock.commands();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0], std::vector<unsigned char>(8, 8));
    EXPECT_EQ(cmds[1], std::vector<unsigned char>(100, 100));
    EXPECT_EQ(cmds[2], std::vector<unsigned char>(40, 40));
    EXPECT_EQ(sock.closes(), 0);
}

TEST(NetTcpSocketTest, PeerCloseMakesTheReceiveThreadCloseOnce)
{
    Peer peer;
    RecordingSocket sock;
    ASSERT_TRUE(sock.connect("127.0.0.1", peer.port));
    ASSERT_TRUE(peer.accept());
    ::close(peer.fd);
    peer.fd = -1;
    ASSERT_TRUE(sock.waitCloses(1));
    EXPECT_FALSE(sock.connected());
    // The threads idle now; a further close would show up here.
    std::vector<unsigned char> c(10, 1);
    EXPECT_FALSE(sock.sendcmd(c.data(), 10));
    EXPECT_EQ(sock.closes(), 1);
}

TEST(NetTcpSocketTest, CipheredBatchesReachThePeerWhole)
{
    Peer peer;
    RecordingSocket sock;
    const unsigned char key[8] = {'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k'};
    sock.getEncrypt().setEncMethod(CEncrypt::ENCDEC_DES);
    sock.getEncrypt().set_key_des(key);
    ASSERT_TRUE(sock.connect("127.0.0.1", peer.port));
    ASSERT_TRUE(peer.accept());
    std::vector<std::vector<unsigned char>> sent;
    for (unsigned n = 1; n <= 60; ++n) {
        sent.emplace_back(n * 7, static_cast<unsigned char>(n));
        ASSERT_TRUE(sock.sendcmd(sent.back().data(), static_cast<int>(sent.back().size())));
    }
    CEncrypt peerCipher;
    peerCipher.setEncMethod(CEncrypt::ENCDEC_DES);
    peerCipher.set_key_des(key);
    auto got = peer.read(sent.size(), &peerCipher);
    ASSERT_EQ(got.size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        ASSERT_GE(got[i].size(), sent[i].size());
        EXPECT_LT(got[i].size() - sent[i].size(), 8u);
        EXPECT_EQ(0, memcmp(got[i].data(), sent[i].data(), sent[i].size())) << i;
    }
}

// A rekey that follows a command: what was queued up to it leaves under the old key, whatever
// is queued after it (even before the send thread took the queue) under the new one, and the
// peer's answer to it, sent the moment it arrives, is read under the new key.
TEST(NetTcpSocketTest, ARekeyTakesOverAsItsCommandLeaves)
{
    Peer peer;
    RecordingSocket sock;
    const unsigned char oldKey[8] = {'o', 'o', 'o', 'o', 'o', 'o', 'o', 'o'};
    const unsigned char newKey[8] = {'n', 'e', 'w', 'n', 'e', 'w', 'n', 'e'};
    sock.getEncrypt().setEncMethod(CEncrypt::ENCDEC_DES);
    sock.getEncrypt().set_key_des(oldKey);
    ASSERT_TRUE(sock.connect("127.0.0.1", peer.port));
    ASSERT_TRUE(peer.accept());
    const std::vector<unsigned char> a(10, 'a'), b(30, 'b'), c(20, 'c');
    ASSERT_TRUE(sock.sendcmd(a.data(), int(a.size())));
    ASSERT_TRUE(sock.sendcmdThenRekey(b.data(), int(b.size()),
                                      [&newKey](CEncrypt& cipher) { cipher.set_key_des(newKey); }));
    // One at a time: a second rekey is refused while the first waits. On a loaded machine the
    // send thread may have taken the first already; the second is then taken and its command
    // leaves under the new key (a second accepted over a waiting first would have replaced it,
    // and nothing below would read under the new key).
    const bool second = sock.sendcmdThenRekey(b.data(), int(b.size()), [](CEncrypt&) {});
    ASSERT_TRUE(sock.sendcmd(c.data(), int(c.size())));

    CEncrypt oldCipher, newCipher;
    oldCipher.setEncMethod(CEncrypt::ENCDEC_DES);
    oldCipher.set_key_des(oldKey);
    newCipher.setEncMethod(CEncrypt::ENCDEC_DES);
    newCipher.set_key_des(newKey);
    // A batch is padded to whole blocks: read block by block under the old key up to b.
    std::vector<std::vector<unsigned char>> got;
    Dod::FrameReader reader;
    static unsigned char buf[Dod::CMD_BUFFER_SIZE];
    timeval tv{kWaitMs / 1000, 0};
    ::setsockopt(peer.fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
    while (got.size() < 2) {
        unsigned char block[8];
        ASSERT_EQ(ssize_t(8), ::recv(peer.fd, block, 8, MSG_WAITALL));
        reader.feed(block, 8, &oldCipher);
        while (reader.hasFrame()) {
            const int len = reader.next(buf);
            ASSERT_GT(len, 0);
            got.emplace_back(buf, buf + len);
        }
    }
    ASSERT_GE(got[1].size(), b.size());
    EXPECT_EQ(0, memcmp(got[0].data(), a.data(), a.size()));
    EXPECT_EQ(0, memcmp(got[1].data(), b.data(), b.size()));

    // The answer at once, under the new key.
    Dod::t_BufferCmdQueue wire;
    const std::vector<unsigned char> answer(16, 'r');
    ASSERT_TRUE(Dod::frame_command(wire, answer.data(), unsigned(answer.size()), &newCipher));
    ASSERT_TRUE(peer.write(wire.rd_buf(), wire.rd_size()));
    ASSERT_TRUE(sock.waitCommands(1));
    ASSERT_GE(sock.commands()[0].size(), answer.size());
    EXPECT_EQ(0, memcmp(sock.commands()[0].data(), answer.data(), answer.size()));

    auto rest = peer.read(second ? 2 : 1, &newCipher);
    ASSERT_EQ(rest.size(), second ? 2u : 1u);
    if (second) {
        ASSERT_GE(rest.front().size(), b.size());
        EXPECT_EQ(0, memcmp(rest.front().data(), b.data(), b.size()));
    }
    ASSERT_GE(rest.back().size(), c.size());
    EXPECT_EQ(0, memcmp(rest.back().data(), c.data(), c.size()));
}

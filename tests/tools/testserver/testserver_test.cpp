// The loopback test server on its own: many peers on one thread, a peer that
// never reads, stalls, routes and closing.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <random>
#include <vector>

#include "SocketFrame.h"
#include "TestServer.h"

namespace {

typedef std::vector<unsigned char> Bytes;

// Generous bound for anything that crosses threads; never an assertion on time.
const int kWaitMs = 10000;

// Builds a command of length bytes: the command and parameter bytes, then filler from a generator
// seeded with seed, so equal arguments give equal bytes and an echo can be compared whole. Callers
// pass a length of at least 2.
Bytes command(uint8_t cmd, uint8_t para, size_t length, unsigned seed = 1)
{
    Bytes b(length);
    std::mt19937 random(seed);
    for (size_t i = 2; i < length; ++i)
        b[i] = static_cast<unsigned char>(random()); // incompressible
    b[0] = cmd;
    b[1] = para;
    return b;
}

// Options with the cipher off, so the server exchanges the plain frames that Peer writes and
// reads.
kavtest::TestServer::Options plain()
{
    kavtest::TestServer::Options o;
    o.cipher = false;
    return o;
}

// A bare peer speaking plain frames, so the test controls when it reads.
class Peer {
public:
    // Connects at once to the loopback port. On failure the socket is closed and m_fd stays -1,
    // which ok() reports; nothing is thrown.
    explicit Peer(unsigned short port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(port);
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~Peer()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool ok() const { return m_fd >= 0; }

    // Frames the command into a queue and writes it with one send. A short write counts as
    // failure, and MSG_NOSIGNAL turns a closed socket into an error return instead of a SIGPIPE.
    bool send(const Bytes& cmd)
    {
        Dod::t_BufferCmdQueue out;
        if (!Dod::frame_command(out, cmd.data(), static_cast<unsigned>(cmd.size()), nullptr))
            return false;
        return ::send(m_fd, out.rd_buf(), out.rd_size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(out.rd_size());
    }

    // Next whole command, or empty after timeoutMs (or at end of stream).
    Bytes receive(int timeoutMs)
    {
        // A static buffer shared by every Peer; each command is copied out into a fresh Bytes
        // before returning.
        static unsigned char cmd[Dod::CMD_BUFFER_SIZE];
        for (;;) {
            // Frames already buffered are handed out first, so several commands that arrived in
            // one recv come back one per call. A length that is neither positive nor BAD_FRAME
            // just moves on to the next frame.
            if (m_reader.hasFrame()) {
                const int len = m_reader.next(cmd);
                if (len > 0)
                    return Bytes(cmd, cmd + len);
                if (len == Dod::FrameReader::BAD_FRAME)
                    return Bytes();
                continue;
            }
            // The timeout restarts for each recv, so a command arriving in pieces can take longer
            // than timeoutMs in all.
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0)
                return Bytes();
            unsigned char buf[65536];
            const ssize_t n = ::recv(m_fd, buf, sizeof(buf), 0);
            // Zero is the peer's end of stream and a negative value is an error; both look like a
            // timeout to the caller.
            if (n <= 0)
                return Bytes();
            m_reader.feed(buf, static_cast<unsigned>(n), nullptr);
        }
    }

private:
    int m_fd = -1;
    Dod::FrameReader m_reader;
};

} // namespace

// The route sends 200 × 60,000 = 12,000,000 bytes to a peer that never reads, far past the
// 1,048,576-byte queue bound. The test expects some sends refused and that peer closed, while a
// second peer still gets its five echoes (100, 1,100, … 4,100 bytes) and stays open.
TEST(TestServerTest, APeerThatNeverReadsIsDroppedWhileAnotherIsServed)
{
    kavtest::TestServer::Options o = plain();
    o.maxQueuedBytes = 1u << 20;
    kavtest::TestServer server(o);
    // 1,2 floods its sender with 200 incompressible 60,000-byte replies from
    // the server thread; anything else is echoed.
    std::atomic<int> refused(0);
    server.route(1, 2, [&](kavtest::TestServer& s, int conn, const Bytes&) {
        for (int i = 0; i < 200; ++i) {
            const Bytes reply = command(1, 3, 60000, i);
            if (!s.sendCommand(conn, reply.data(), reply.size()))
                ++refused;
        }
    });
    server.setHandler([](kavtest::TestServer& s, int conn, const Bytes& cmd) {
        s.sendCommand(conn, cmd.data(), cmd.size());
    });
    ASSERT_TRUE(server.start(0));

    Peer sleeper(server.port());
    ASSERT_TRUE(sleeper.ok());
    // Connection ids from waitForConnection are positive; zero or less means none came in time.
    const int sleeperId = server.waitForConnection(kWaitMs);
    ASSERT_GT(sleeperId, 0);
    ASSERT_TRUE(sleeper.send(command(1, 2, 8)));
    EXPECT_TRUE(server.waitClosed(1, kWaitMs)); // past the bound: dropped
    EXPECT_FALSE(server.isOpen(sleeperId));
    EXPECT_GT(refused.load(), 0);

    Peer reader(server.port());
    ASSERT_TRUE(reader.ok());
    const int readerId = server.waitForConnection(kWaitMs);
    ASSERT_GT(readerId, 0);
    for (int i = 0; i < 5; ++i) {
        const Bytes ping = command(7, 1, 100 + i * 1000, i);
        ASSERT_TRUE(reader.send(ping));
        EXPECT_EQ(reader.receive(kWaitMs), ping) << i;
    }
    EXPECT_TRUE(server.isOpen(readerId));
    // Exactly one connection, the sleeper, has closed.
    EXPECT_EQ(server.closedCount(), 1);
}

// With the default bound, 40 × 60,000 = 2,400,000 queued bytes are all accepted and the sleeper
// stays open. Another peer is still served, and stop must not wait for the queue to drain.
TEST(TestServerTest, ServesOthersAndStopsWhileAPeerIsNotReadingYet)
{
    kavtest::TestServer server(plain()); // default bound: the sleeper stays
    ASSERT_TRUE(server.start(0));
    Peer sleeper(server.port());
    ASSERT_TRUE(sleeper.ok());
    const int sleeperId = server.waitForConnection(kWaitMs);
    ASSERT_GT(sleeperId, 0);
    // More than the socket buffers take: the rest waits in the queue.
    for (int i = 0; i < 40; ++i) {
        const Bytes reply = command(1, 3, 60000, i);
        ASSERT_TRUE(server.sendCommand(sleeperId, reply.data(), reply.size()));
    }
    Peer other(server.port());
    ASSERT_TRUE(other.ok());
    const int otherId = server.waitForConnection(kWaitMs);
    const Bytes hello = command(9, 9, 20);
    ASSERT_TRUE(server.sendCommand(otherId, hello.data(), hello.size()));
    EXPECT_EQ(other.receive(kWaitMs), hello);
    EXPECT_TRUE(server.isOpen(sleeperId));
    server.stop(); // returns at once, queued bytes or not
    EXPECT_FALSE(server.isOpen(sleeperId));
}

// Forty peers connect before the test waits for any, so the server must accept a backlog. Each
// peer gets a 4-byte greeting from the accept handler.
TEST(TestServerTest, AcceptsAWholeBurstOfPeers)
{
    kavtest::TestServer server(plain());
    int greeted = 0;
    // greeted is a plain int because the handler runs on the server thread only. It is read after
    // every greeting has arrived.
    server.setAcceptHandler([&](kavtest::TestServer& s, int conn) {
        ++greeted; // server thread only
        // Seeding with conn gives each peer's greeting different filler; only its size and first
        // byte are checked.
        const Bytes hi = command(5, 5, 4, conn);
        s.sendCommand(conn, hi.data(), hi.size());
    });
    ASSERT_TRUE(server.start(0));
    std::vector<std::unique_ptr<Peer>> peers;
    for (int i = 0; i < 40; ++i) {
        peers.emplace_back(new Peer(server.port()));
        ASSERT_TRUE(peers.back()->ok());
    }
    for (int i = 0; i < 40; ++i)
        ASSERT_GT(server.waitForConnection(kWaitMs), 0) << i;
    for (auto& peer : peers) {
        const Bytes hi = peer->receive(kWaitMs);
        ASSERT_EQ(hi.size(), 4u);
        EXPECT_EQ(hi[0], 5);
    }
    EXPECT_EQ(greeted, 40);
}

// A route matches both the command and the parameter byte. The (4,1) commands of 10 and 3 bytes go
// to it, while (4,2) and (1,4) go to the handler, giving 2 and 2. receiveCommand still yields all
// four in the order sent.
TEST(TestServerTest, RoutesTakeTheirCommandsAndTheRestGoToTheHandler)
{
    kavtest::TestServer server(plain());
    std::atomic<int> routed(0), other(0);
    server.route(4, 1, [&](kavtest::TestServer&, int, const Bytes&) { ++routed; });
    server.setHandler([&](kavtest::TestServer&, int, const Bytes&) { ++other; });
    ASSERT_TRUE(server.start(0));
    Peer peer(server.port());
    ASSERT_TRUE(server.waitForConnection(kWaitMs) > 0);
    const Bytes cmds[] = {command(4, 1, 10), command(4, 2, 10), command(1, 4, 10), command(4, 1, 3)};
    for (const Bytes& c : cmds)
        ASSERT_TRUE(peer.send(c));
    for (const Bytes& c : cmds) {
        kavtest::TestServer::Received r;
        ASSERT_TRUE(server.receiveCommand(r, kWaitMs));
        EXPECT_EQ(r.bytes, c); // every command is still queued for the test
    }
    EXPECT_EQ(routed.load(), 2);
    EXPECT_EQ(other.load(), 2);
}

// While the connection is stalled, a command from the peer must not reach receiveCommand and one
// from the server must not reach the peer, each checked over 200 ms. After resuming, both arrive.
TEST(TestServerTest, AStalledConnectionNeitherReadsNorWritesUntilResumed)
{
    kavtest::TestServer server(plain());
    ASSERT_TRUE(server.start(0));
    Peer peer(server.port());
    const int id = server.waitForConnection(kWaitMs);
    ASSERT_GT(id, 0);
    server.stall(id, true);
    const Bytes up = command(2, 2, 30), down = command(3, 3, 30);
    ASSERT_TRUE(peer.send(up));
    ASSERT_TRUE(server.sendCommand(id, down.data(), down.size()));
    kavtest::TestServer::Received r;
    EXPECT_FALSE(server.receiveCommand(r, 200));
    EXPECT_TRUE(peer.receive(200).empty());

    server.stall(id, false);
    ASSERT_TRUE(server.receiveCommand(r, kWaitMs));
    EXPECT_EQ(r.bytes, up);
    EXPECT_EQ(peer.receive(kWaitMs), down);
}

// Twenty 30,000-byte commands, 600,000 bytes in all, are queued before closeConnection. The test
// expects later sends refused, all twenty delivered in order, then the end of the stream and one
// closed connection.
TEST(TestServerTest, ClosingHandsOverWhatWasQueuedFirst)
{
    kavtest::TestServer server(plain());
    ASSERT_TRUE(server.start(0));
    Peer peer(server.port());
    const int id = server.waitForConnection(kWaitMs);
    std::vector<Bytes> sent;
    for (int i = 0; i < 20; ++i) {
        sent.push_back(command(6, 6, 30000, i));
        ASSERT_TRUE(server.sendCommand(id, sent.back().data(), sent.back().size()));
    }
    server.closeConnection(id);
    EXPECT_FALSE(server.sendCommand(id, sent[0].data(), sent[0].size()));
    for (const Bytes& b : sent)
        EXPECT_EQ(peer.receive(kWaitMs), b);
    EXPECT_TRUE(peer.receive(kWaitMs).empty()); // then the end of the stream
    EXPECT_TRUE(server.waitClosed(1, kWaitMs));
}

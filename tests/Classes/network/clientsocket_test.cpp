// The connection end to end against the loopback test server: threads,
// frames, compression, cipher, the receive ring and loss reporting.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include <zlib.h>

#include "ClientSocket.h"
#include "SocketFrame.h"
#include "TestServer.h"

namespace {

typedef std::vector<unsigned char> Bytes;

// Generous bound for anything that crosses threads; never an assertion on time.
const int kWaitMs = 10000;

// Records every delivered command and counts each kind of loss. The destructor stops the socket's
// threads before this class's members are destroyed, so no thread touches `received` while it goes
// away.
class TestClient : public ClientSocket {
public:
    ~TestClient() override { stop_threads(); }

    // Copies the bytes because the buffer belongs to the socket. onCommand lets a test act from
    // inside the handler call, on the main thread.
    bool cmd_msg_parse(Cmd::NullCmd* cmd, unsigned int length) override
    {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(cmd);
        received.emplace_back(p, p + length);
        if (onCommand)
            onCommand(*this);
        return true;
    }
    bool on_local_disconnect() override
    {
        ++localLosses;
        return true;
    }
    bool on_remote_disconnect() override
    {
        ++remoteLosses;
        // A snapshot of how many commands had arrived when the loss was reported, so a test can
        // check that commands came before the loss.
        receivedAtLoss = received.size();
        return true;
    }

    std::vector<Bytes> received;
    std::function<void(TestClient&)> onCommand;
    int localLosses = 0;
    int remoteLosses = 0;
    size_t receivedAtLoss = 0;
};

// Plays the main thread: one socket_proc per pass until done() or the bound.
bool pump(TestClient& client, const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (std::chrono::steady_clock::now() < end) {
        client.socket_proc();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Fills the buffer with the pattern i % 11 + seed, then puts the id in bytes 0–1. For example,
// command(7, 4, 1) gives the id bytes, then 3 and 4. The seed makes commands of equal id and
// length differ.
Bytes command(uint16_t id, size_t length, unsigned seed = 1)
{
    Bytes b(length);
    for (size_t i = 0; i < length; ++i)
        b[i] = static_cast<unsigned char>(i % 11 + seed);
    memcpy(b.data(), &id, 2);
    return b;
}

// Accepts a received buffer up to 7 bytes longer than the sent one, as long as it starts with the
// sent bytes. For example, a 15-byte command matches anything from 15 to 22 bytes long.
bool startsWith(const Bytes& got, const Bytes& want)
{
    return got.size() >= want.size() && got.size() < want.size() + 8 &&
           memcmp(got.data(), want.data(), want.size()) == 0;
}

// `server` is declared before `client`, so it is destroyed after it and the client's threads stop
// while the server still runs. `conn` stays -1 if any step fails, which is why tests assert conn >
// 0.
struct Connected {
    kavtest::TestServer server;
    TestClient client;
    int conn = -1;

    // Without the cipher, encryption is switched off before connecting. With it, the connect key
    // is applied just after connect succeeds.
    explicit Connected(bool cipher = true) : server(options(cipher))
    {
        if (!server.start(0))
            return;
        if (!cipher)
            client.getEncrypt().setEncMethod(CEncrypt::ENCDEC_NONE);
        if (!client.connect("127.0.0.1", server.port()))
            return;
        if (cipher)
            client.use_connect_key();
        conn = server.waitForConnection(kWaitMs);
    }

    static kavtest::TestServer::Options options(bool cipher)
    {
        kavtest::TestServer::Options o;
        o.cipher = cipher;
        return o;
    }
};

// A bare socket connected to the server, so bytes reach it exactly as written.
int rawConnect(unsigned short port)
{
    // Returns -1 on any failure, closing the socket if it was created.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in addr;
    memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Counts the entries in /proc/self/fd (Linux only). The count also includes the directory's own
// descriptor and its dot entries, which is fine because tests only compare two counts.
size_t openDescriptors()
{
    size_t n = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir))
            ++n;
        closedir(dir);
    }
    return n;
}

} // namespace

TEST(ClientSocketTest, CommandsTravelBothWaysWithTheCipherOn)
{
    Connected c;
    ASSERT_GT(c.conn, 0);
    EXPECT_EQ(c.client.getState(), ClientSocket::STATE_CONNECTED);

    // Client to server: a short plain one, a compressed one, the largest.
    const Bytes sent[] = {command(10088, 15), command(10090, 200, 3), command(10001, 65531, 5)};
    for (const Bytes& b : sent)
        ASSERT_TRUE(c.client.sendcmd(b.data(), static_cast<int>(b.size())));
    for (const Bytes& b : sent) {
        kavtest::TestServer::Received r;
        ASSERT_TRUE(c.server.receiveCommand(r, kWaitMs));
        EXPECT_EQ(r.conn, c.conn);
        EXPECT_TRUE(startsWith(r.bytes, b)) << r.bytes.size();
    }

    // Server to client, through the receive ring, in order.
    std::vector<Bytes> replies;
    // 40 replies, with ids cycling through 10089–10091 and lengths from 6 to 6 + 39 × 37 = 1449
    // bytes, all sent before the client reads any.
    for (int i = 0; i < 40; ++i)
        replies.push_back(command(static_cast<uint16_t>(10089 + i % 3), 6 + i * 37, i));
    for (const Bytes& b : replies)
        ASSERT_TRUE(c.server.sendCommand(c.conn, b.data(), b.size()));
    ASSERT_TRUE(pump(c.client, [&] { return c.client.received.size() >= replies.size(); }));
    for (size_t i = 0; i < replies.size(); ++i)
        EXPECT_TRUE(startsWith(c.client.received[i], replies[i])) << i;
    EXPECT_EQ(c.client.remoteLosses, 0);
}

TEST(ClientSocketTest, SessionKeySwitchAfterTheSendQueueDrained)
{
    Connected c;
    ASSERT_GT(c.conn, 0);
    const Bytes login = command(10006, 79);
    ASSERT_TRUE(c.client.sendcmd(login.data(), static_cast<int>(login.size())));
    kavtest::TestServer::Received r;
    ASSERT_TRUE(c.server.receiveCommand(r, kWaitMs));
    EXPECT_TRUE(startsWith(r.bytes, login));

    // use_session_key is called only once the send queue reports nothing pending, so the login
    // already queued has left under the connect key. The server then switches that connection to
    // the same key.
    const unsigned char session[8] = {1, 2, 0xA5, 4, 5, 6, 7, 8};
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (c.client.send_queue_read_reday() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    c.client.use_session_key(session);
    ASSERT_TRUE(c.server.setKey(c.conn, session, 0xA5, 0xA5));

    // Enough traffic to pass several 32-block mask cycles both ways.
    for (int i = 0; i < 30; ++i) {
        const Bytes up = command(10100, 50 + i * 13, i);
        ASSERT_TRUE(c.client.sendcmd(up.data(), static_cast<int>(up.size())));
        ASSERT_TRUE(c.server.receiveCommand(r, kWaitMs));
        EXPECT_TRUE(startsWith(r.bytes, up)) << i;
        const Bytes down = command(10101, 20 + i * 29, i);
        ASSERT_TRUE(c.server.sendCommand(c.conn, down.data(), down.size()));
    }
    ASSERT_TRUE(pump(c.client, [&] { return c.client.received.size() >= 30; }));
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(startsWith(c.client.received[i], command(10101, 20 + i * 29, i))) << i;
}

class ClientSocketCipherTest : public ::testing::TestWithParam<bool> {};

TEST_P(ClientSocketCipherTest, PeerClosingMidFrameIsReportedOnceAfterEarlierCommands)
{
    // The parameter turns the cipher on or off, so both paths are checked.
    Connected c(/*cipher=*/GetParam());
    ASSERT_GT(c.conn, 0);
    for (int i = 0; i < 3; ++i) {
        const Bytes b = command(10050, 10 + i);
        ASSERT_TRUE(c.server.sendCommand(c.conn, b.data(), b.size()));
    }
    // A 100-byte command of which only the first 10 bytes leave.
    const Bytes cut = command(10051, 100);
    ASSERT_TRUE(c.server.sendCommandCut(c.conn, cut.data(), cut.size(), 10));
    // Three whole commands, then 10 of 100 bytes, then the close.
    c.server.closeConnection(c.conn);

    ASSERT_TRUE(pump(c.client, [&] { return c.client.remoteLosses > 0; }));
    EXPECT_EQ(c.client.remoteLosses, 1);
    EXPECT_EQ(c.client.receivedAtLoss, 3u); // the three whole commands came first
    ASSERT_EQ(c.client.received.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(startsWith(c.client.received[i], command(10050, 10 + i)));
    EXPECT_EQ(c.client.getState(), ClientSocket::STATE_IDLE);
    EXPECT_FALSE(c.client.connected());
    // Twenty more passes prove the loss is reported once, and sendcmd fails once the link is idle.
    for (int i = 0; i < 20; ++i)
        c.client.socket_proc();
    EXPECT_EQ(c.client.remoteLosses, 1);
    EXPECT_EQ(c.client.localLosses, 0);
    EXPECT_FALSE(c.client.sendcmd("abcdef", 6));
}

TEST_P(ClientSocketCipherTest, GarbageFromThePeerNeverReachesAHandler)
{
    Connected c(/*cipher=*/GetParam());
    ASSERT_GT(c.conn, 0);
    // A 3-byte command is too short for a header: dropped on the main thread.
    const unsigned char tiny[] = {3, 0, 0, 0, 'a', 'b', 'c'};
    ASSERT_TRUE(c.server.sendFrame(c.conn, tiny, sizeof(tiny)));
    const Bytes ok = command(10045, 10);
    ASSERT_TRUE(c.server.sendCommand(c.conn, ok.data(), ok.size()));
    ASSERT_TRUE(pump(c.client, [&] { return !c.client.received.empty(); }));
    ASSERT_EQ(c.client.received.size(), 1u);
    EXPECT_TRUE(startsWith(c.client.received[0], ok));

    // A zlib body that does not inflate: the stream is not trusted any more.
    unsigned char bad[4 + 24];
    // The length word combines FRAME_ZIP_FLAG with the body length, 24; the pattern that follows
    // is not a valid zlib stream.
    Dod::store_le32(bad, Dod::FRAME_ZIP_FLAG | 24);
    for (int i = 0; i < 24; ++i)
        bad[4 + i] = static_cast<unsigned char>(0x5A + 17 * i);
    ASSERT_TRUE(c.server.sendFrame(c.conn, bad, sizeof(bad)));
    ASSERT_TRUE(pump(c.client, [&] { return c.client.remoteLosses > 0; }));
    EXPECT_EQ(c.client.remoteLosses, 1);
    EXPECT_EQ(c.client.received.size(), 1u);
    EXPECT_TRUE(c.server.waitClosed(1, kWaitMs));
}

TEST_P(ClientSocketCipherTest, BodyInflatingPastTheLargestCommandClosesTheLink)
{
    Connected c(/*cipher=*/GetParam());
    ASSERT_GT(c.conn, 0);
    // 70000 equal bytes compress to a small frame that inflates past the largest command size, so
    // the client drops the link without calling the handler.
    std::vector<unsigned char> huge(70000, 'x');
    uLongf zlen = compressBound(huge.size());
    std::vector<unsigned char> frame(4 + zlen);
    ASSERT_EQ(compress(frame.data() + 4, &zlen, huge.data(), huge.size()), Z_OK);
    Dod::store_le32(frame.data(), Dod::FRAME_ZIP_FLAG | static_cast<uint32_t>(zlen));
    ASSERT_TRUE(c.server.sendFrame(c.conn, frame.data(), 4 + zlen));
    ASSERT_TRUE(pump(c.client, [&] { return c.client.remoteLosses > 0; }));
    EXPECT_TRUE(c.client.received.empty());
}

TEST(ClientSocketTest, ServerDropsAClientThatSendsGarbage)
{
    // rawConnect skips the client's framing, so the server gets these exact bytes. receiveCommand
    // with a zero wait then checks that nothing was delivered.
    kavtest::TestServer server(Connected::options(false));
    ASSERT_TRUE(server.start(0));
    int fd = rawConnect(server.port());
    ASSERT_GE(fd, 0);
    ASSERT_GT(server.waitForConnection(kWaitMs), 0);
    unsigned char bad[4 + 40];
    Dod::store_le32(bad, Dod::FRAME_ZIP_FLAG | 40);
    for (int i = 0; i < 40; ++i)
        bad[4 + i] = static_cast<unsigned char>(i * 131 + 7);
    ASSERT_EQ(::send(fd, bad, sizeof(bad), MSG_NOSIGNAL), static_cast<ssize_t>(sizeof(bad)));
    EXPECT_TRUE(server.waitClosed(1, kWaitMs));
    kavtest::TestServer::Received r;
    EXPECT_FALSE(server.receiveCommand(r, 0));
    ::close(fd);
}

TEST(TestServerTest, ClosedConnectionsGiveTheirDescriptorsBack)
{
    kavtest::TestServer server;
    ASSERT_TRUE(server.start(0));
    // Counted after start, so the listening socket is already in the baseline. Connection 2 is
    // closed by the server, the others by the peer.
    const size_t before = openDescriptors();
    for (int i = 1; i <= 3; ++i) {
        int fd = rawConnect(server.port());
        ASSERT_GE(fd, 0);
        const int conn = server.waitForConnection(kWaitMs);
        ASSERT_GT(conn, 0);
        if (i == 2)
            server.closeConnection(conn); // closed from our side
        ::close(fd);
        ASSERT_TRUE(server.waitClosed(i, kWaitMs));
        EXPECT_FALSE(server.isOpen(conn));
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    // The server may release descriptors a little after reporting the close, so the loop waits for
    // the count to drop back.
    while (openDescriptors() > before && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(openDescriptors(), before);
}

TEST(ClientSocketTest, ConnectAndDisconnectRules)
{
    Connected c;
    ASSERT_GT(c.conn, 0);
    // Connecting again while connected fails and changes nothing.
    EXPECT_FALSE(c.client.connect("127.0.0.1", c.server.port()));
    EXPECT_EQ(c.client.getState(), ClientSocket::STATE_CONNECTED);

    c.client.disconnect();
    EXPECT_EQ(c.client.localLosses, 1);
    EXPECT_EQ(c.client.getState(), ClientSocket::STATE_IDLE);
    for (int i = 0; i < 20; ++i)
        c.client.socket_proc();
    EXPECT_EQ(c.client.remoteLosses, 0); // a local disconnect is never reported as remote
    c.client.disconnect();               // not connected: nothing
    EXPECT_EQ(c.client.localLosses, 1);
    EXPECT_TRUE(c.server.waitClosed(1, kWaitMs));

    // The same object connects again, on fresh buffers and the connect key.
    ASSERT_TRUE(c.client.connect("127.0.0.1", c.server.port()));
    // After a reconnect the connect key must be applied again, just as Connected does on the first
    // connect.
    c.client.use_connect_key();
    const int again = c.server.waitForConnection(kWaitMs);
    ASSERT_GT(again, 0);
    const Bytes b = command(10088, 15);
    ASSERT_TRUE(c.client.sendcmd(b.data(), 15));
    kavtest::TestServer::Received r;
    ASSERT_TRUE(c.server.receiveCommand(r, kWaitMs));
    EXPECT_EQ(r.conn, again);
    EXPECT_TRUE(startsWith(r.bytes, b));

    // Nothing listens on a port the server just gave up.
    TestClient other;
    const unsigned short port = c.server.port();
    // Stopping the server frees its port, so a fresh client fails to connect there.
    c.server.stop();
    EXPECT_FALSE(other.connect("127.0.0.1", port));
    EXPECT_FALSE(other.connected());
}

TEST(ClientSocketTest, HandlerMaySendAndDisconnectWhileTheRingIsDrained)
{
    Connected c;
    ASSERT_GT(c.conn, 0);
    for (int i = 0; i < 5; ++i) {
        const Bytes b = command(10060, 8, i);
        ASSERT_TRUE(c.server.sendCommand(c.conn, b.data(), b.size()));
    }
    // Wait until all five sit in the ring, then drain them in one call.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (c.client.queuedCount() < 5 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(c.client.queuedCount(), 5u);
    // The handler disconnects at the third command, yet all five are delivered, because commands
    // already taken from the ring still reach cmd_msg_parse during the same socket_proc call. The
    // disconnect counts as one local loss.
    c.client.onCommand = [](TestClient& self) {
        if (self.received.size() == 3)
            self.disconnect();
        const Bytes echo = command(10061, 8);
        self.sendcmd(echo.data(), 8); // goes nowhere once disconnected
    };
    c.client.socket_proc();
    EXPECT_EQ(c.client.received.size(), 5u);
    EXPECT_EQ(c.client.localLosses, 1);
    EXPECT_EQ(c.client.remoteLosses, 0);
}

// Runs each ClientSocketCipherTest case twice, with the cipher on and with it off.
INSTANTIATE_TEST_SUITE_P(CipherOnAndOff, ClientSocketCipherTest, ::testing::Values(true, false));

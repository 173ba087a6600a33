/*
 * Runs a loopback TCP server for tests on a single asio thread. That thread accepts connections,
 * reads and decodes frames, calls the route for a command's id (or the default handler) after an
 * observer, and writes queued output. Other threads send by framing bytes under the connection's
 * lock, pushing them onto its out queue and posting startWrite to the io thread. m_mutex guards
 * the connection map, the handlers, the accepted and received queues and the close count; each
 * Conn's lock guards its cipher, deflater, queue and flags. Every shutdown path ends in dropConn,
 * while closeConnection first lets queued bytes drain.
 */
#include "TestServer.h"

#include <asio.hpp>

#include <chrono>
#include <cstdarg>
#include <cstdio>

#include "CEncrypt.h"
#include "SocketFrame.h"

namespace kavtest {

namespace {

// How long a closing connection may take to hand over what was queued.
const std::chrono::milliseconds kCloseGrace(2000);
// Bytes asked of the socket per read.
const unsigned kReadChunk = 65536;

// The same little-endian pair that route() builds from cmd and para. Fewer than two bytes map to
// 0.
uint16_t commandId(const std::vector<unsigned char>& cmd)
{
    return cmd.size() >= 2 ? static_cast<uint16_t>(cmd[0] | cmd[1] << 8) : 0;
}

} // namespace

// Replaced whole by stop(), so handlers still queued are destroyed unrun and a later start() gets
// a fresh io_context.
struct TestServer::Impl {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor{io};
};

struct TestServer::Conn {
    explicit Conn(asio::io_context& io) : socket(io), closeTimer(io) {}

    // Assigned once the connection is accepted, so it is only meaningful afterwards.
    int id = 0;
    asio::ip::tcp::socket socket; // server thread only
    // Armed by closeConnection to force the close after kCloseGrace.
    asio::steady_timer closeTimer;
    Dod::FrameReader reader;      // server thread only
    bool reading = false;         // server thread only
    bool writing = false;         // server thread only

    // Shared with the callers' threads.
    std::mutex lock;
    CEncrypt cipher;
    Dod::FrameDeflater deflater; // under lock
    std::deque<std::vector<unsigned char>> out;
    // Bytes in out that have not been written yet, checked against maxQueuedBytes.
    size_t queued = 0;
    bool open = true;     // takes sends
    bool closing = false; // closes once `out` is empty
    bool closed = false;  // socket gone
    // While set, reading, frame handling and writing all stop until stall(id, false).
    bool stalled = false;
};

TestServer::TestServer() : TestServer(Options()) {}

TestServer::TestServer(const Options& options) : m_options(options), m_impl(new Impl) {}

TestServer::~TestServer()
{
    stop();
}

void TestServer::log(const char* fmt, ...)
{
    if (!m_options.log)
        return;
    // vsnprintf truncates longer messages to 511 characters.
    char line[512];
    va_list args;
    va_start(args, fmt);
    vsnprintf(line, sizeof(line), fmt, args);
    va_end(args);
    fprintf(stderr, "[%s] %s\n", m_options.name.c_str(), line);
}

bool TestServer::start(unsigned short port)
{
    if (m_running)
        return false;
    asio::error_code ec;
    asio::ip::tcp::acceptor& acceptor = m_impl->acceptor;
    const asio::ip::tcp::endpoint at(asio::ip::address_v4::loopback(), port);
    acceptor.open(at.protocol(), ec);
    if (!ec)
        acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec)
        acceptor.bind(at, ec);
    if (!ec)
        acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        log("cannot listen on 127.0.0.1:%u: %s", port, ec.message().c_str());
        acceptor.close(ec);
        return false;
    }
    m_port = acceptor.local_endpoint(ec).port();
    m_impl->io.restart();
    // The accept is queued before the thread starts, so run() has work and does not return at
    // once.
    accept();
    m_running = true;
    m_thread = std::thread([this] { m_impl->io.run(); });
    return true;
}

void TestServer::stop()
{
    if (!m_running)
        return;
    // The thread is joined before the connections are touched, so no handler runs while they are
    // being closed.
    m_impl->io.stop();
    if (m_thread.joinable())
        m_thread.join();
    m_running = false;
    asio::error_code ec;
    m_impl->acceptor.close(ec);
    std::map<int, std::shared_ptr<Conn>> conns;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The map is swapped out under m_mutex, and each connection is then closed under its own
        // lock only.
        conns.swap(m_conns);
    }
    for (auto& entry : conns) {
        const std::shared_ptr<Conn>& conn = entry.second;
        std::lock_guard<std::mutex> lock(conn->lock);
        conn->open = false;
        conn->closed = true;
        conn->out.clear();
        conn->socket.close(ec);
    }
    conns.clear();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_accepted.clear();
    }
    // Handlers still queued hold connections: drop them unrun with their
    // io_context, and start afresh should start() come again.
    m_impl.reset(new Impl);
}

void TestServer::setHandler(Handler handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handler = std::move(handler);
}

void TestServer::route(uint8_t cmd, uint8_t para, Handler handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes[static_cast<uint16_t>(cmd | para << 8)] = std::move(handler);
}

void TestServer::setObserver(Handler observer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observer = std::move(observer);
}

void TestServer::setSendObserver(Handler observer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sendObserver = std::move(observer);
}

void TestServer::setAcceptHandler(AcceptHandler handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_acceptHandler = std::move(handler);
}

void TestServer::accept()
{
    auto conn = std::make_shared<Conn>(m_impl->io);
    // The handler holds conn, so the Conn outlives the pending accept.
    m_impl->acceptor.async_accept(conn->socket, [this, conn](const asio::error_code& ec) {
        // Closing the acceptor in stop() aborts the pending accept. No new accept is queued then.
        if (ec == asio::error::operation_aborted)
            return;
        if (ec) {
            // Out of descriptors and the like: keep listening, say why.
            log("accept failed: %s", ec.message().c_str());
            accept();
            return;
        }
        asio::error_code ignored;
        conn->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
        if (m_options.cipher) {
            // The DES key is the connect key's first 8 bytes, zero-padded when it is shorter.
            unsigned char key[8] = {0};
            for (size_t i = 0; i < 8 && i < m_options.connectKey.size(); ++i)
                key[i] = static_cast<unsigned char>(m_options.connectKey[i]);
            conn->cipher.setEncMethod(CEncrypt::ENCDEC_DES);
            conn->cipher.set_key_des(key);
        }
        AcceptHandler onAccept;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            conn->id = m_nextId++;
            m_conns[conn->id] = conn;
            m_accepted.push_back(conn->id);
            // The accept handler is copied under m_mutex and called without it, so it may call
            // route() or send without deadlock.
            onAccept = m_acceptHandler;
            m_cond.notify_all();
        }
        const asio::ip::tcp::endpoint peer = conn->socket.remote_endpoint(ignored);
        log("connection %d accepted from port %u", conn->id, peer.port());
        // Runs before the first read is queued, so a greeting it sends is queued before any reply.
        if (onAccept)
            onAccept(*this, conn->id);
        startRead(conn);
        accept();
    });
}

void TestServer::startRead(const std::shared_ptr<Conn>& conn)
{
    {
        std::lock_guard<std::mutex> lock(conn->lock);
        // reading ensures at most one read is outstanding. Stalled or closed connections start
        // none.
        if (conn->closed || conn->stalled || conn->reading)
            return;
    }
    Dod::t_BufferCmdQueue& buf = conn->reader.buffer();
    // Fails when the reader's buffer cannot take another chunk, and that drops the connection.
    if (!buf.wr_reserve(kReadChunk)) {
        dropConn(conn, "receive buffer full");
        return;
    }
    conn->reading = true;
    conn->socket.async_read_some(
        asio::buffer(buf.wr_buf(), buf.wr_size()),
        [this, conn](const asio::error_code& ec, size_t n) {
            conn->reading = false;
            if (ec == asio::error::operation_aborted)
                return;
            if (ec) {
                dropConn(conn, ec == asio::error::eof ? "closed by the peer" : ec.message());
                return;
            }
            {
                // Under conn->lock because setKey can change the cipher from another thread.
                std::lock_guard<std::mutex> lock(conn->lock);
                conn->reader.received(static_cast<unsigned>(n),
                                      m_options.cipher ? &conn->cipher : nullptr);
            }
            drainFrames(conn);
            // Frames are handled before the next read, so commands from one connection run in
            // arrival order on the io thread.
            startRead(conn);
        });
}

void TestServer::drainFrames(const std::shared_ptr<Conn>& conn)
{
    // One buffer per thread, reused for every frame. Only the copy in bytes reaches the handlers.
    static thread_local unsigned char cmd[Dod::CMD_BUFFER_SIZE];
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(conn->lock);
            // Checked before each frame, so a handler that stalls or closes the connection stops
            // the rest of the batch.
            if (conn->closed || conn->stalled)
                return;
        }
        if (!conn->reader.hasFrame())
            return;
        const int len = conn->reader.next(cmd);
        if (len == Dod::FrameReader::BAD_FRAME) {
            dropConn(conn, "bad frame");
            return;
        }
        // Non-positive lengths other than BAD_FRAME yield no command and are skipped.
        if (len <= 0)
            continue;
        std::vector<unsigned char> bytes(cmd, cmd + len);
        Handler handler;
        Handler observer;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_routes.find(commandId(bytes));
            // A route registered for the id takes the place of the default handler. The observer
            // still sees every command.
            handler = it != m_routes.end() ? it->second : m_handler;
            observer = m_observer;
        }
        if (observer)
            observer(*this, conn->id, bytes);
        // Called without m_mutex, so handlers may register routes or send.
        if (handler)
            handler(*this, conn->id, bytes);
        if (m_options.keepReceived) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_received.push_back(Received{conn->id, std::move(bytes)});
            m_cond.notify_all();
        }
    }
}

bool TestServer::enqueue(const std::shared_ptr<Conn>& conn, std::vector<unsigned char> bytes)
{
    // Called with conn->lock held.
    if (bytes.empty())
        return true;
    // Example: with a bound of 1000 bytes and 900 already queued, a 200-byte send is refused, the
    // queue is emptied and the connection is dropped.
    if (conn->queued + bytes.size() > m_options.maxQueuedBytes) {
        const size_t queued = conn->queued;
        conn->open = false;
        conn->out.clear();
        conn->queued = 0;
        // dropConn takes conn->lock, which the caller already holds, so the drop is posted to the
        // io thread rather than called here.
        asio::post(m_impl->io, [this, conn, queued] {
            dropConn(conn, "peer does not read (" + std::to_string(queued) +
                               " bytes queued, bound " +
                               std::to_string(m_options.maxQueuedBytes) + ")");
        });
        return false;
    }
    conn->queued += bytes.size();
    conn->out.push_back(std::move(bytes));
    // One post per message. Posts that arrive during a write return early because writing is set.
    asio::post(m_impl->io, [this, conn] { startWrite(conn); });
    return true;
}

void TestServer::startWrite(const std::shared_ptr<Conn>& conn)
{
    const std::vector<unsigned char>* front = nullptr;
    {
        std::lock_guard<std::mutex> lock(conn->lock);
        if (conn->closed || conn->writing || conn->stalled)
            return;
        if (conn->out.empty()) {
            // An empty queue with closing set means the graceful close has finished and the socket
            // can go.
            if (!conn->closing)
                return;
        } else {
            front = &conn->out.front();
        }
    }
    if (!front) {
        dropConn(conn, "closed by the server");
        return;
    }
    // Only the io thread reads or writes this flag, so no lock is needed.
    conn->writing = true;
    // The deque only grows at its back, so the front's bytes stay put.
    asio::async_write(conn->socket, asio::buffer(*front),
                      [this, conn](const asio::error_code& ec, size_t n) {
                          conn->writing = false;
                          if (ec == asio::error::operation_aborted)
                              return;
                          if (ec) {
                              dropConn(conn, ec.message());
                              return;
                          }
                          {
                              std::lock_guard<std::mutex> lock(conn->lock);
                              // The queue may have been emptied by an overflow or a drop while the
                              // write was in flight, so it is checked before popping.
                              if (!conn->out.empty()) {
                                  conn->queued -= n;
                                  conn->out.pop_front();
                              }
                          }
                          startWrite(conn);
                      });
}

void TestServer::dropConn(const std::shared_ptr<Conn>& conn, const std::string& why)
{
    {
        std::lock_guard<std::mutex> lock(conn->lock);
        // Returning when closed makes repeated drops harmless, so m_closed counts each connection
        // once.
        if (conn->closed)
            return;
        conn->open = false;
        conn->closed = true;
        conn->out.clear();
        conn->queued = 0;
    }
    asio::error_code ignored;
    conn->closeTimer.cancel();
    conn->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    conn->socket.close(ignored);
    log("connection %d closed: %s", conn->id, why.c_str());
    std::lock_guard<std::mutex> lock(m_mutex);
    // After this, find() no longer returns the connection, so any later send to its id returns
    // false.
    m_conns.erase(conn->id);
    ++m_closed;
    m_cond.notify_all();
}

std::shared_ptr<TestServer::Conn> TestServer::find(int conn)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_conns.find(conn);
    // The shared_ptr keeps the Conn alive for the caller even if it is dropped meanwhile.
    return it == m_conns.end() ? nullptr : it->second;
}

int TestServer::waitForConnection(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                         [this] { return !m_accepted.empty(); }))
        return -1;
    // Ids are handed out in accept order, each one once. The result is -1 on timeout.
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
    Handler observer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        observer = m_sendObserver;
    }
    // The send observer sees the unframed command, even when the connection no longer takes sends.
    if (observer) {
        const unsigned char* bytes = static_cast<const unsigned char*>(cmd);
        observer(*this, id, std::vector<unsigned char>(bytes, bytes + length));
    }
    // Framing and queueing happen under one lock, so the cipher and deflater state advance in the
    // same order the frames are queued.
    std::lock_guard<std::mutex> lock(conn->lock);
    if (!conn->open)
        return false;
    Dod::t_BufferCmdQueue out;
    if (!Dod::frame_command(out, cmd, static_cast<unsigned>(length),
                            m_options.cipher ? &conn->cipher : nullptr, true, &conn->deflater))
        return false;
    // keep cuts the framed bytes. For example, a 40-byte frame with keep 10 queues only its first
    // 10 bytes; SIZE_MAX sends it whole.
    const size_t n = keep < out.rd_size() ? keep : out.rd_size();
    return enqueue(conn, std::vector<unsigned char>(out.rd_buf(), out.rd_buf() + n));
}

bool TestServer::sendFrame(int id, const void* frame, size_t length)
{
    auto conn = find(id);
    if (!conn || length < Dod::FRAME_HEADER_SIZE || length > Dod::MAX_FRAME_BODY)
        return false;
    std::lock_guard<std::mutex> lock(conn->lock);
    if (!conn->open)
        return false;
    Dod::t_BufferCmdQueue out;
    if (!out.put(frame, static_cast<unsigned>(length)))
        return false;
    // A frame built by the caller gets only the cipher, when one is on. It is not framed or
    // deflated.
    if (m_options.cipher &&
        !Dod::packet_pack_enc(out, static_cast<unsigned>(length), 0, conn->cipher))
        return false;
    return enqueue(conn, std::vector<unsigned char>(out.rd_buf(), out.rd_buf() + out.rd_size()));
}

bool TestServer::sendRaw(int id, const void* bytes, size_t length)
{
    auto conn = find(id);
    if (!conn)
        return false;
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    std::lock_guard<std::mutex> lock(conn->lock);
    // The bytes are queued exactly as given, with no framing and no cipher.
    return conn->open && enqueue(conn, std::vector<unsigned char>(p, p + length));
}

bool TestServer::receiveCommand(Received& out, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Fills only when keepReceived is set. Commands come out in arrival order across all
    // connections.
    if (!m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                         [this] { return !m_received.empty(); }))
        return false;
    out = std::move(m_received.front());
    m_received.pop_front();
    return true;
}

void TestServer::closeConnection(int id)
{
    auto conn = find(id);
    if (!conn)
        return;
    {
        std::lock_guard<std::mutex> lock(conn->lock);
        if (!conn->open)
            return;
        // Once closing is set, sends are refused, but bytes already queued still go out before the
        // socket closes.
        conn->open = false;
        conn->closing = true;
        // Stalled output would never leave.
        conn->stalled = false;
    }
    // The timer and the write are started on the io thread, which owns the socket and the timer.
    asio::post(m_impl->io, [this, conn] {
        conn->closeTimer.expires_after(kCloseGrace);
        conn->closeTimer.async_wait([this, conn](const asio::error_code& ec) {
            // A cancelled timer, from a drop that happened first, reports an error and does
            // nothing.
            if (!ec)
                dropConn(conn, "closed by the server (peer did not take the queued bytes)");
        });
        startWrite(conn);
    });
}

void TestServer::stall(int id, bool stalled)
{
    auto conn = find(id);
    if (!conn)
        return;
    {
        std::lock_guard<std::mutex> lock(conn->lock);
        // A closing connection cannot be stalled again, or its queued bytes would never leave.
        if (conn->closed || conn->closing)
            return;
        conn->stalled = stalled;
    }
    if (!stalled) {
        // Frame handling, reading and writing each returned early while stalled, so all three are
        // restarted.
        asio::post(m_impl->io, [this, conn] {
            drainFrames(conn);
            startRead(conn);
            startWrite(conn);
        });
    }
}

bool TestServer::setKey(int id, const unsigned char* key, uint32_t encMask, uint32_t decMask)
{
    auto conn = find(id);
    if (!conn)
        return false;
    std::lock_guard<std::mutex> lock(conn->lock);
    // Under conn->lock because the read and send paths use the cipher under the same lock.
    conn->cipher.set_key_des_masks(key, encMask, decMask);
    return true;
}

bool TestServer::isOpen(int id)
{
    auto conn = find(id);
    if (!conn)
        return false;
    std::lock_guard<std::mutex> lock(conn->lock);
    // False as soon as closeConnection starts, even while queued bytes are still leaving.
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
    // Counts only drops made by dropConn. Connections closed by stop() are not included.
    return m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [this, n] { return m_closed >= n; });
}

} // namespace kavtest

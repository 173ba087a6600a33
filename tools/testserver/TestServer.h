#ifndef KAV_TESTSERVER_H
#define KAV_TESTSERVER_H

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A game server stand-in on 127.0.0.1 for tests and manual runs. It speaks
// the client's frames, compression and cipher from the server's side, using
// the same code as the client (SocketFrame, CEncrypt).
//
// One thread runs every socket of the server, event-driven (Asio): a peer
// that never reads only fills its own bounded send queue, so the others are
// still served. Every public call is safe from any thread, including from a
// handler (which runs on the server thread).
namespace kavtest {

class TestServer {
public:
    struct Options {
        bool cipher = true;                  // DES with the rotating masks
        std::string connectKey = "kkkkkkkk"; // in force on every new connection
        // Bytes one connection may have waiting to leave; a peer that lets
        // more pile up (it does not read) is dropped.
        size_t maxQueuedBytes = 4u << 20;
        // Keep received commands for receiveCommand(); a stand-alone server
        // that only answers through handlers turns this off.
        bool keepReceived = true;
        std::string name = "TestServer"; // log prefix
        bool log = true;                 // accept and close lines on stderr
    };

    struct Received {
        int conn = -1;
        std::vector<unsigned char> bytes;
    };

    // Server thread: called for every received command before it is queued
    // for receiveCommand().
    typedef std::function<void(TestServer&, int conn, const std::vector<unsigned char>& cmd)> Handler;
    // Server thread: called once a connection is accepted (before its first
    // read), e.g. to greet the peer.
    typedef std::function<void(TestServer&, int conn)> AcceptHandler;

    TestServer();
    explicit TestServer(const Options& options);
    ~TestServer();

    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Listens on 127.0.0.1; port 0 picks a free port (see port()).
    bool start(unsigned short port = 0);
    // Stops at once: queued output is dropped, every connection closed.
    void stop();
    unsigned short port() const { return m_port; }

    // Handler for every command none of the routes below takes.
    void setHandler(Handler handler);
    // Handler for one command, by its two leading bytes (category, parameter).
    // A line on stderr with the server's name, when logging is on.
    void log(const char* fmt, ...);
    void route(uint8_t cmd, uint8_t para, Handler handler);
    // Told of every received command before its route or handler runs
    // (e.g. to record requests whatever answers them).
    void setObserver(Handler observer);
    // Told of every command sendCommand() or sendCommandCut() frames, before it leaves (the
    // caller's thread; e.g. to see what a request was answered with).
    void setSendObserver(Handler observer);
    void setAcceptHandler(AcceptHandler handler);

    // Waits for the next accepted connection; its id, or -1 after timeoutMs.
    int waitForConnection(int timeoutMs);
    // Frames, compresses and enciphers one command as one batch, as the
    // client's send thread would. Queued: false if the connection is gone or
    // its queue went past the bound (it is then dropped).
    bool sendCommand(int conn, const void* cmd, size_t length);
    // Like sendCommand, but only the first `keep` bytes of the framed (and
    // enciphered) batch leave: a frame cut short.
    bool sendCommandCut(int conn, const void* cmd, size_t length, size_t keep);
    // A frame built by the caller (header and body, e.g. a bad zlib body),
    // padded and enciphered as one batch like any other.
    bool sendFrame(int conn, const void* frame, size_t length);
    // Bytes exactly as given (garbage).
    bool sendRaw(int conn, const void* bytes, size_t length);
    // Oldest received command; false after timeoutMs.
    bool receiveCommand(Received& out, int timeoutMs);
    // Closes once what was queued before has left (or after a short grace
    // period if the peer does not read); later sends fail.
    void closeConnection(int conn);
    // A stalled connection is neither read nor written: its peer sees a
    // server that stopped answering. Queued output waits (within the bound).
    void stall(int conn, bool stalled);
    // Switches a connection's key and masks (the session key after the
    // gateway login).
    bool setKey(int conn, const unsigned char* key, uint32_t encMask, uint32_t decMask);

    // False once closed (or being closed).
    bool isOpen(int conn);
    // Connections closed by the peer, by a bad frame, by the queue bound or
    // by closeConnection().
    int closedCount();
    // Waits until at least n connections were closed; false after timeoutMs.
    bool waitClosed(int n, int timeoutMs);

private:
    struct Conn;

    void accept();
    void startRead(const std::shared_ptr<Conn>& conn);
    void drainFrames(const std::shared_ptr<Conn>& conn);
    void startWrite(const std::shared_ptr<Conn>& conn);
    bool enqueue(const std::shared_ptr<Conn>& conn, std::vector<unsigned char> bytes);
    void dropConn(const std::shared_ptr<Conn>& conn, const std::string& why);
    std::shared_ptr<Conn> find(int conn);

    struct Impl;
    Options m_options;
    std::unique_ptr<Impl> m_impl;
    unsigned short m_port = 0;
    std::thread m_thread;
    bool m_running = false;

    std::mutex m_mutex;
    std::condition_variable m_cond;
    std::map<int, std::shared_ptr<Conn>> m_conns;
    std::deque<int> m_accepted;
    std::deque<Received> m_received;
    int m_nextId = 1;
    int m_closed = 0;
    Handler m_handler;
    Handler m_observer;
    Handler m_sendObserver;
    std::map<uint16_t, Handler> m_routes;
    AcceptHandler m_acceptHandler;
};

} // namespace kavtest

#endif

#ifndef KAV_TESTSERVER_H
#define KAV_TESTSERVER_H

#include <condition_variable>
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
namespace kavtest {

class TestServer {
public:
    struct Options {
        bool cipher = true;                 // DES with the rotating masks
        std::string connectKey = "kkkkkkkk"; // in force on every new connection
    };

    struct Received {
        int conn = -1;
        std::vector<unsigned char> bytes;
    };

    // Server thread: called for every received command before it is queued
    // for receiveCommand().
    typedef std::function<void(TestServer&, int conn, const std::vector<unsigned char>& cmd)> Handler;

    TestServer();
    explicit TestServer(const Options& options);
    ~TestServer();

    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Listens on 127.0.0.1; port 0 picks a free port (see port()).
    bool start(unsigned short port = 0);
    void stop();
    unsigned short port() const { return m_port; }

    void setHandler(Handler handler);

    // Waits for the next accepted connection; its id, or -1 after timeoutMs.
    int waitForConnection(int timeoutMs);
    // Frames, compresses and enciphers one command as one batch, as the
    // client's send thread would.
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
    void closeConnection(int conn);
    // Switches a connection's key and masks (the session key after the
    // gateway login).
    bool setKey(int conn, const unsigned char* key, uint32_t encMask, uint32_t decMask);

    // False once closed; a closed connection's descriptor is released by
    // the server thread soon after.
    bool isOpen(int conn);
    // Connections closed by the peer or by a bad frame.
    int closedCount();
    // Waits until at least n connections were closed; false after timeoutMs.
    bool waitClosed(int n, int timeoutMs);

private:
    struct Conn;

    void loop();
    void onReadable(const std::shared_ptr<Conn>& conn);
    std::shared_ptr<Conn> find(int conn);
    void dropConn(const std::shared_ptr<Conn>& conn);
    void wake();

    Options m_options;
    int m_listenFd = -1;
    int m_wakePipe[2] = {-1, -1};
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
};

} // namespace kavtest

#endif

// A web-socket client on libwebsockets. The connection runs on its own
// thread; the delegate is called on the main thread from the director's
// scheduler.
#ifndef KAV_WEB_SOCKET_H
#define KAV_WEB_SOCKET_H

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct lws;
struct lws_context;

namespace cocos2d {
namespace extension {

class WebSocketDispatcher;

class WebSocket {
public:
    struct Data {
        Data() : bytes(nullptr), len(0), isBinary(false) {}
        char* bytes;
        int len;
        bool isBinary;
    };

    enum ErrorCode { kErrorTimeout = 0, kErrorConnectionFailure, kErrorUnknown };
    enum State { kStateConnecting = 0, kStateOpen, kStateClosing, kStateClosed };

    class Delegate {
    public:
        virtual ~Delegate() {}
        virtual void onOpen(WebSocket* ws) = 0;
        virtual void onMessage(WebSocket* ws, const Data& data) = 0;
        virtual void onClose(WebSocket* ws) = 0;
        virtual void onError(WebSocket* ws, const ErrorCode& error) = 0;
    };

    // Messages above this size are refused and the connection is closed.
    static const size_t kMaxMessageBytes = 16u * 1024u * 1024u;

    WebSocket();
    virtual ~WebSocket(); // stops the connection; no callback follows

    // Starts connecting to a ws:// or wss:// URL; false (and a log line) for a
    // URL it cannot use.
    bool init(const Delegate& delegate, const std::string& url,
              const std::vector<std::string>* protocols = nullptr);
    void send(const std::string& message);
    void send(const unsigned char* binaryMsg, unsigned int len);
    // Asks the connection to close; onClose follows on the main thread.
    void close();
    State getReadyState() const { return m_state.load(); }

    // Main thread: hands queued events to the delegate (the scheduler calls it).
    void dispatchEvents();

    // Called by the connection thread's libwebsockets callback.
    int onSocketCallback(struct lws* wsi, int reason, void* in, size_t len);

private:
    struct Event {
        enum Kind { kOpen, kMessage, kClose, kError } kind;
        std::vector<char> data;
        bool binary = false;
        ErrorCode error = kErrorUnknown;
    };
    struct Outgoing {
        std::vector<unsigned char> data;
        bool binary;
    };

    void run();
    void push(Event e);
    // An event without data.
    void pushEvent(Event::Kind kind, ErrorCode error = kErrorUnknown);
    void stopThread();

    Delegate* m_delegate = nullptr;
    std::string m_host;
    std::string m_path;
    int m_port = 80;
    bool m_secure = false;
    std::string m_protocolList;
    std::vector<std::string> m_protocolNames;

    std::atomic<State> m_state{kStateClosed};
    std::atomic<bool> m_quit{false};
    std::atomic<bool> m_closeRequested{false};
    std::mutex m_mutex;
    std::deque<Event> m_events;        // connection thread -> main thread
    std::deque<Outgoing> m_outgoing;   // main thread -> connection thread
    std::vector<char> m_fragment;      // message being received
    bool m_fragmentTooLarge = false;
    struct lws_context* m_context = nullptr;
    struct lws* m_wsi = nullptr;
    std::thread m_thread;
    WebSocketDispatcher* m_dispatcher = nullptr;
    std::shared_ptr<bool> m_alive; // false once destroyed
};

} // namespace extension
} // namespace cocos2d

#endif

#include "WebSocket.h"

#include <libwebsockets.h>

#include <cstring>
#include <memory>

#include "CCDirector.h"
#include "CCLog.h"
#include "CCObject.h"
#include "CCScheduler.h"

namespace cocos2d {
namespace extension {

// Runs WebSocket::dispatchEvents from the scheduler; the socket is not an engine object.
class WebSocketDispatcher : public CCObject {
public:
    // Cleared by the socket's destructor before the dispatcher is released, so any later tick does
    // nothing.
    WebSocket* socket = nullptr;
    void tick(float)
    {
        if (socket) socket->dispatchEvents();
    }
};

namespace {

int socketCallback(struct lws* wsi, enum lws_callback_reasons reason, void* user, void* in, size_t len)
{
    (void)user;
    struct lws_context* ctx = lws_get_context(wsi);
    // The context user pointer is the WebSocket set through info.user in run, so one static
    // function serves every socket.
    WebSocket* ws = ctx ? static_cast<WebSocket*>(lws_context_user(ctx)) : nullptr;
    if (!ws) return 0;
    return ws->onSocketCallback(wsi, static_cast<int>(reason), in, len);
}

// Lowers the library's log level to errors only; run calls it each time, but only the first call
// in the process does anything.
void quietLibrary()
{
    static bool done = false;
    if (done) return;
    lws_set_log_level(LLL_ERR, nullptr);
    done = true;
}

} // namespace

// m_alive is shared so that dispatchEvents can hold its own copy and still read it after a
// delegate callback has deleted the socket.
WebSocket::WebSocket() : m_alive(std::make_shared<bool>(true)) {}

WebSocket::~WebSocket()
{
    // Cleared first so that no delegate call is made from here on.
    m_delegate = nullptr;
    // The connection thread must be joined before the dispatcher goes away, since run pushes
    // events up to its last line.
    stopThread();
    if (m_dispatcher) {
        m_dispatcher->socket = nullptr;
        // After unscheduling, tick can no longer reach this object through the dispatcher.
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(WebSocketDispatcher::tick), m_dispatcher);
        m_dispatcher->release();
        m_dispatcher = nullptr;
    }
    *m_alive = false;
}

bool WebSocket::init(const Delegate& delegate, const std::string& url, const std::vector<std::string>* protocols)
{
    // m_thread is joined only by stopThread, which only the destructor calls, so a second init on
    // the same object always returns false, even after the connection has closed.
    if (m_thread.joinable()) {
        CCLog("[WebSocket::init] already started");
        return false;
    }
    std::string rest;
    // The scheme sets TLS and the default port: ws gives port 80 without TLS, wss gives 443 with
    // it.
    if (url.compare(0, 5, "ws://") == 0) {
        m_secure = false;
        m_port = 80;
        rest = url.substr(5);
    } else if (url.compare(0, 6, "wss://") == 0) {
        m_secure = true;
        m_port = 443;
        rest = url.substr(6);
    } else {
        CCLog("[WebSocket::init] not a ws:// or wss:// URL: %s", url.c_str());
        return false;
    }
    // Splits the rest at the first slash; for example rest h:9000/a gives hostPort h:9000, path /a
    // and port 9000.
    size_t slash = rest.find('/');
    std::string hostPort = rest.substr(0, slash);
    m_path = slash == std::string::npos ? "/" : rest.substr(slash);
    size_t colon = hostPort.rfind(':');
    // A host text containing ']' keeps all its colons and the scheme's default port.
    if (colon != std::string::npos && hostPort.find(']') == std::string::npos) {
        std::string portText = hostPort.substr(colon + 1);
        char* end = nullptr;
        long port = std::strtol(portText.c_str(), &end, 10);
        // Rejects an empty port, trailing characters and values outside 1..65535; for example
        // h:80x stops at 'x' and returns false.
        if (portText.empty() || *end || port <= 0 || port > 65535) {
            CCLog("[WebSocket::init] bad port in %s", url.c_str());
            return false;
        }
        m_port = static_cast<int>(port);
        hostPort = hostPort.substr(0, colon);
    }
    if (hostPort.empty()) {
        CCLog("[WebSocket::init] no host in %s", url.c_str());
        return false;
    }
    m_host = hostPort;
    m_protocolNames.clear();
    m_protocolList.clear();
    // Empty names are skipped; the rest become table entries in run and, joined with ", ", the
    // protocol list sent in the handshake.
    if (protocols) {
        for (const std::string& p : *protocols) {
            if (p.empty()) continue;
            m_protocolNames.push_back(p);
            if (!m_protocolList.empty()) m_protocolList += ", ";
            m_protocolList += p;
        }
    }
    // Only the address is kept, so the delegate must stay alive as long as this socket can
    // dispatch events.
    m_delegate = const_cast<Delegate*>(&delegate);
    m_state = kStateConnecting;
    m_quit = false;
    m_closeRequested = false;

    // Created once and run every frame (interval 0) until the destructor unschedules it.
    if (!m_dispatcher) {
        m_dispatcher = new WebSocketDispatcher();
        m_dispatcher->socket = this;
        CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(WebSocketDispatcher::tick), m_dispatcher, 0, false);
    }
    // Started last because run reads every field set above.
    m_thread = std::thread(&WebSocket::run, this);
    return true;
}

void WebSocket::send(const std::string& message)
{
    // Nothing is queued before the connection opens; a message sent while connecting is logged and
    // dropped.
    if (m_state != kStateOpen) {
        CCLog("[WebSocket::send] not open");
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_outgoing.push_back(Outgoing{std::vector<unsigned char>(message.begin(), message.end()), false});
    // Waking the service loop raises LWS_CALLBACK_EVENT_WAIT_CANCELLED, which asks for a writable
    // callback; the lock keeps m_context from being cleared and destroyed meanwhile.
    if (m_context) lws_cancel_service(m_context);
}

void WebSocket::send(const unsigned char* binaryMsg, unsigned int len)
{
    if (m_state != kStateOpen) {
        CCLog("[WebSocket::send] not open");
        return;
    }
    // A null pointer with a nonzero length is ignored; a null pointer with zero length queues an
    // empty binary frame.
    if (!binaryMsg && len) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_outgoing.push_back(Outgoing{std::vector<unsigned char>(binaryMsg, binaryMsg + len), true});
    if (m_context) lws_cancel_service(m_context);
}

void WebSocket::close()
{
    State s = m_state;
    // Repeated calls do nothing; the writable callback then sends a normal close status and
    // returns -1 to end the connection.
    if (s == kStateClosing || s == kStateClosed) return;
    m_state = kStateClosing;
    m_closeRequested = true;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_context) lws_cancel_service(m_context);
}

void WebSocket::stopThread()
{
    // Setting m_quit before waking the loop makes run leave lws_service promptly and skip the
    // close event.
    m_quit = true;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_context) lws_cancel_service(m_context);
    }
    if (m_thread.joinable()) m_thread.join();
}

void WebSocket::push(Event e)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(std::move(e));
}

void WebSocket::pushEvent(Event::Kind kind, ErrorCode error)
{
    Event e;
    e.kind = kind;
    e.error = error;
    push(std::move(e));
}

// Connection thread body: create context, connect, service, then tear down and report closing.
void WebSocket::run()
{
    quietLibrary();
    std::vector<struct lws_protocols> table;
    for (const std::string& name : m_protocolNames)
        table.push_back({name.c_str(), socketCallback, 0, 64 * 1024, 0, nullptr, 0});
    table.push_back({"kav-default", socketCallback, 0, 64 * 1024, 0, nullptr, 0});
    // libwebsockets requires a null-named entry to end the protocol table.
    table.push_back({nullptr, nullptr, 0, 0, 0, nullptr, 0});

    struct lws_context_creation_info info;
    std::memset(&info, 0, sizeof info);
    // Client only, so no listening port; uid and gid of -1 leave the process identity as it is.
    info.port = CONTEXT_PORT_NO_LISTEN;
    info.protocols = table.data();
    info.gid = -1;
    info.uid = -1;
    info.user = this;
    // Global TLS setup is requested only for wss connections.
    if (m_secure) info.options |= LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
    struct lws_context* ctx = lws_create_context(&info);
    if (!ctx) {
        CCLog("[WebSocket] cannot create a connection context");
        m_state = kStateClosed;
        pushEvent(Event::kError, kErrorUnknown);
        return;
    }
    {
        // Published under the lock so that send, close and stopThread can wake this context.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_context = ctx;
    }

    struct lws_client_connect_info ci;
    std::memset(&ci, 0, sizeof ci);
    ci.context = ctx;
    ci.address = m_host.c_str();
    ci.port = m_port;
    ci.path = m_path.c_str();
    ci.host = m_host.c_str();
    ci.origin = m_host.c_str();
    ci.protocol = m_protocolList.empty() ? nullptr : m_protocolList.c_str();
    // Binds the connection to the first named protocol entry, or to the fallback entry when none
    // was given.
    ci.local_protocol_name = m_protocolNames.empty() ? "kav-default" : m_protocolNames.front().c_str();
    ci.ssl_connection = m_secure ? LCCSCF_USE_SSL : 0;
    // The library stores the connection handle in m_wsi, which the wake-up callback relies on.
    ci.pwsi = &m_wsi;
    // An error is pushed here only when both the return value and m_wsi are null; the state change
    // skips the service loop.
    if (!lws_client_connect_via_info(&ci) && !m_wsi) {
        pushEvent(Event::kError, kErrorConnectionFailure);
        m_state = kStateClosed;
    }

    while (!m_quit && m_state != kStateClosed) lws_service(ctx, 0);

    {
        // Cleared before destroying the context so no other thread can wake a destroyed context.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_context = nullptr;
    }
    lws_context_destroy(ctx);
    m_wsi = nullptr;
    if (m_state != kStateClosed) {
        m_state = kStateClosed;
        // A loop ended by stopThread without a close request reports nothing.
        if (!m_quit || m_closeRequested) {
            pushEvent(Event::kClose);
        }
    }
}

int WebSocket::onSocketCallback(struct lws* wsi, int reasonValue, void* in, size_t len)
{
    const enum lws_callback_reasons reason = static_cast<enum lws_callback_reasons>(reasonValue);
    switch (reason) {
    case LWS_CALLBACK_CLIENT_ESTABLISHED: {
        // A close requested while connecting suppresses onOpen and leaves the state as closing.
        if (!m_closeRequested) {
            m_state = kStateOpen;
            pushEvent(Event::kOpen);
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        // Asks for a writable callback so a pending close or queued message goes out at once.
        if (!m_outgoing.empty() || m_closeRequested) lws_callback_on_writable(wsi);
        break;
    }
    case LWS_CALLBACK_CLIENT_CONNECTION_ERROR: {
        CCLog("[WebSocket] connection to %s:%d failed: %s", m_host.c_str(), m_port,
              in ? static_cast<const char*>(in) : "");
        // Marking closed here means the later closed and destroy callbacks push no kClose, so the
        // delegate sees only onError.
        m_state = kStateClosed;
        pushEvent(Event::kError, kErrorConnectionFailure);
        break;
    }
    case LWS_CALLBACK_CLIENT_RECEIVE: {
        // Incoming fragments accumulate up to kMaxMessageBytes; for example with 16 MiB minus 10
        // bytes stored and 20 more arriving, the buffer is freed and every later fragment of that
        // message is dropped.
        if (!m_fragmentTooLarge && m_fragment.size() + len > kMaxMessageBytes) {
            CCLog("[WebSocket] message over %u bytes refused", static_cast<unsigned>(kMaxMessageBytes));
            m_fragmentTooLarge = true;
            m_fragment.clear();
            m_fragment.shrink_to_fit();
        }
        if (!m_fragmentTooLarge && in && len)
            m_fragment.insert(m_fragment.end(), static_cast<char*>(in), static_cast<char*>(in) + len);
        // A message is complete only on its final fragment with no payload of that frame still
        // pending.
        if (lws_is_final_fragment(wsi) && lws_remaining_packet_payload(wsi) == 0) {
            if (m_fragmentTooLarge) {
                m_fragmentTooLarge = false;
                // An oversized message is reported as an error, then the connection is closed
                // through the writable callback.
                pushEvent(Event::kError, kErrorUnknown);
                m_closeRequested = true;
                m_state = kStateClosing;
                lws_callback_on_writable(wsi);
                break;
            }
            Event e;
            e.kind = Event::kMessage;
            e.binary = lws_frame_is_binary(wsi) != 0;
            // Swapping moves the bytes into the event and leaves m_fragment empty for the next
            // message.
            e.data.swap(m_fragment);
            push(std::move(e));
        }
        break;
    }
    case LWS_CALLBACK_CLIENT_WRITEABLE: {
        if (m_closeRequested) {
            lws_close_reason(wsi, LWS_CLOSE_STATUS_NORMAL, nullptr, 0);
            // Returning -1 makes the library close the connection with the status set just above.
            return -1;
        }
        Outgoing out;
        bool more = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Pops at most one message per writable callback and re-arms below while more remain.
            if (m_outgoing.empty()) break;
            out = std::move(m_outgoing.front());
            m_outgoing.pop_front();
            more = !m_outgoing.empty();
        }
        // lws_write needs LWS_PRE free bytes before the payload for the frame header.
        std::vector<unsigned char> buf(LWS_PRE + out.data.size());
        if (!out.data.empty()) std::memcpy(buf.data() + LWS_PRE, out.data.data(), out.data.size());
        int n = lws_write(wsi, buf.data() + LWS_PRE, out.data.size(), out.binary ? LWS_WRITE_BINARY : LWS_WRITE_TEXT);
        // A short or failed write ends the connection.
        if (n < static_cast<int>(out.data.size())) {
            CCLog("[WebSocket] write failed");
            return -1;
        }
        if (more) lws_callback_on_writable(wsi);
        break;
    }
    case LWS_CALLBACK_EVENT_WAIT_CANCELLED: {
        // This wake-up is not tied to a connection, so the stored handle is used; it is null
        // before connecting and after destruction.
        if (!m_wsi) break;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_outgoing.empty() || m_closeRequested) lws_callback_on_writable(m_wsi);
        break;
    }
    case LWS_CALLBACK_CLIENT_CLOSED:
    case LWS_CALLBACK_CLOSED: {
        // The state check keeps a close from being reported twice when several close callbacks
        // fire.
        if (m_state == kStateClosed) break;
        m_state = kStateClosed;
        pushEvent(Event::kClose);
        break;
    }
    case LWS_CALLBACK_WSI_DESTROY:
        // Only the socket's own connection counts; clearing m_wsi stops later wake-ups from using
        // a freed handle.
        if (wsi != m_wsi) break;
        m_wsi = nullptr;
        if (m_state != kStateClosed && !m_quit) {
            m_state = kStateClosed;
            pushEvent(Event::kClose);
        }
        break;
    default:
        break;
    }
    return 0;
}

void WebSocket::dispatchEvents()
{
    std::deque<Event> events;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapping out the whole queue lets delegate callbacks run without the lock, so they can
        // call send or close.
        events.swap(m_events);
    }
    // A callback may delete this socket: the copy of the flag outlives it.
    std::shared_ptr<bool> alive = m_alive;
    for (Event& e : events) {
        // Stops if an earlier callback destroyed the socket or cleared the delegate; the remaining
        // events are dropped.
        if (!*alive || !m_delegate) return;
        switch (e.kind) {
        case Event::kOpen:
            m_delegate->onOpen(this);
            break;
        case Event::kMessage: {
            // Text gets a trailing NUL that len excludes; for example "hi" is stored as 3 bytes
            // with len 2, while binary len is the full size.
            if (!e.binary) e.data.push_back('\0'); // text arrives NUL-terminated
            Data d;
            // bytes points into the event's buffer and is valid only during onMessage.
            d.bytes = e.data.data();
            d.len = static_cast<int>(e.data.size()) - (e.binary ? 0 : 1);
            d.isBinary = e.binary;
            m_delegate->onMessage(this, d);
            break;
        }
        case Event::kClose:
            m_delegate->onClose(this);
            break;
        case Event::kError:
            m_delegate->onError(this, e.error);
            break;
        }
    }
}

} // namespace extension
} // namespace cocos2d

/*
 * Pairs the transport with a three-value connection state (idle, connected, lost), kept under one
 * lock, so the socket threads, the worker and the main thread agree on whether the link is up. A
 * connect makes it connected. A close from any thread marks it lost unless it is idle. socket_proc
 * on the main thread first hands on the queued commands, then turns lost into idle and reports the
 * remote disconnect. disconnect goes straight to idle and reports a local one. The connect key is
 * a process-wide setting behind its own mutex, copied into an 8-byte DES key.
 */
#include "ClientSocket.h"

#include <mutex>

#include "CCLog.h"

namespace {

std::mutex g_keyLock;
// Read and written only under g_keyLock.
std::string g_connectKey = "kkkkkkkk";

} // namespace

ClientSocket::ClientSocket()
{
    // The method is chosen before any key is put in force.
    getEncrypt().setEncMethod(CEncrypt::ENCDEC_DES);
}

ClientSocket::~ClientSocket()
{
    // The threads call our hooks and use our queue: stop them first.
    stop_threads();
    Dod::TCPSocket::close();
}

bool ClientSocket::connect(const char* host, unsigned short port)
{
    if (!Dod::TCPSocket::connect(host, port))
        return false;
    Dod::Mutex_scope_lock lock(m_stateLock);
    m_state = STATE_CONNECTED;
    return true;
}

void ClientSocket::close()
{
    Dod::TCPSocket::close();
    // One locked step, so a local disconnect cannot slip in between.
    Dod::Mutex_scope_lock lock(m_stateLock);
    // An idle socket stays idle, so closing it again reports no loss.
    if (m_state != STATE_IDLE)
        m_state = STATE_LOST;
}

bool ClientSocket::connected()
{
    Dod::Mutex_scope_lock lock(m_stateLock);
    return m_state == STATE_CONNECTED;
}

int ClientSocket::getState()
{
    Dod::Mutex_scope_lock lock(m_stateLock);
    return m_state;
}

void ClientSocket::msg_parse(const void* command, unsigned int length)
{
    // Nothing is retried: the command is lost.
    if (!m_msgQueue.put(command, length))
        cocos2d::CCLog("[ClientSocket::msg_parse]no memory for a command of %u bytes, dropped",
                       length);
}

void ClientSocket::recv_idle()
{
    m_msgQueue.putQueueToArray();
}

void ClientSocket::disconnect()
{
    // A socket that is not connected is left alone, and nothing is reported.
    if (!connected())
        return;
    close();
    {
        Dod::Mutex_scope_lock lock(m_stateLock);
        // Idle before the report, so the next socket_proc finds no lost state and does not report
        // the same closing as a remote loss.
        m_state = STATE_IDLE;
    }
    on_local_disconnect();
}

void ClientSocket::socket_proc()
{
    // Commands that arrived before a loss are handed on before the loss is reported.
    do_msg_parse();
    bool lost = false;
    {
        Dod::Mutex_scope_lock lock(m_stateLock);
        // Turning lost into idle under the lock means each loss is reported once.
        if (m_state == STATE_LOST) {
            m_state = STATE_IDLE;
            lost = true;
        }
    }
    if (lost)
        on_remote_disconnect();
}

void ClientSocket::setConnectKey(const std::string& key)
{
    std::lock_guard<std::mutex> lock(g_keyLock);
    g_connectKey = key;
}

std::string ClientSocket::getConnectKey()
{
    std::lock_guard<std::mutex> lock(g_keyLock);
    return g_connectKey;
}

void ClientSocket::use_connect_key()
{
    unsigned char key[8] = {0};
    const std::string text = getConnectKey();
    // Zero-padded or cut to 8 bytes: "abc" gives a, b, c and five zero bytes.
    for (size_t i = 0; i < sizeof(key) && i < text.size(); ++i)
        key[i] = static_cast<unsigned char>(text[i]);
    getEncrypt().set_key_des_masks(key, 0xFFFFFFFFu, 0xFFFFFFFFu);
}

void ClientSocket::use_session_key(const unsigned char* key)
{
    // The byte is widened, not repeated: a third byte of 0x05 gives the mask 5.
    const uint32_t mask = key[2];
    getEncrypt().set_key_des_masks(key, mask, mask);
}

/*
 * Runs a connection on two group threads that each call one pass repeatedly. Any thread frames and
 * compresses a command into m_sendQueue under m_sendLock. The send pass moves queued bytes into
 * m_sendBuf, enciphers only the newly added span, runs a pending rekey, and writes as much as the
 * socket takes. The receive pass fills FrameReader until one whole frame is ready and hands it to
 * msg_parse. connect() holds both pass locks while it clears these buffers, so neither thread ever
 * sees them half reset.
 */
#include "TCPSocket.h"

#include <cerrno>
#include <cstring>

#include "CCLog.h"

namespace Dod {

// Joinable threads, so that stopAll() can join them before the members they use are destroyed.
TCPSocket::TCPSocket() : ThreadGroup(true)
{
}

TCPSocket::~TCPSocket()
{
    stop_threads();
    Socket::close();
}

void TCPSocket::stop_threads()
{
    {
        Mutex_scope_lock lock(m_startLock);
        // Set under m_startLock, so a concurrent start_threads() either finishes first or refuses.
        // After this, connect() always fails.
        m_stopped = true;
    }
    shutdown_io();
    stopAll();
}

bool TCPSocket::start_threads()
{
    Mutex_scope_lock lock(m_startLock);
    if (m_stopped)
        return false;
    // The threads start once per object; later connects reuse them.
    if (m_threadsStarted.load())
        return true;
    bool ok = start("send_thread", &TCPSocket::send_thread);
    // Both threads are tried even if the first fails. m_threadsStarted is set regardless, so a
    // failed start is not retried.
    ok = start("recv_thread", &TCPSocket::recv_thread) && ok;
    m_threadsStarted.store(true);
    return ok;
}

bool TCPSocket::connect(const char* host, unsigned int port)
{
    if (port > 0xFFFFu)
        return false;
    // Example: port 70000 fails instead of wrapping to 4464.
    return connect(host, static_cast<unsigned short>(port));
}

bool TCPSocket::connect(const char* host, unsigned short port)
{
    if (connected())
        return false;
    if (!start_threads())
        return false;
    {
        // Neither thread is inside a pass while its buffers are reset.
        Mutex_scope_lock sendPass(m_sendPass);
        Mutex_scope_lock recvPass(m_recvPass);
        // The locks are taken in the order send pass, receive pass, then send lock; sync() takes
        // m_sendLock only while already holding m_sendPass.
        Mutex_scope_lock lock(m_sendLock);
        m_recv.reset();
        m_sendQueue.reset();
        m_sendBuf.reset();
        m_lastFrameLength = 0;
        m_rekey = nullptr; // a new connection starts under the connect key again
        // These flags are ORed into the existing bits, so other bits are kept.
        m_flags.store(m_flags.load() | FLAG_SHORT_RECV | FLAG_START | FLAG_ZIP);
    }
    return Socket::connect(host, static_cast<unsigned int>(port));
}

void TCPSocket::close()
{
    Socket::close();
}

bool TCPSocket::sendcmd(const void* command, int length)
{
    return queue(command, length, nullptr);
}

bool TCPSocket::queue(const void* command, int length, std::function<void(CEncrypt&)> rekey)
{
    if (!connected() || length < 1 || !command)
        return false;
    t_StackCmdQueue staging;
    unsigned frameLength = 0;
    {
        Mutex_scope_lock zip(m_deflateLock);
        // The frame is built in a local buffer under its own lock, so compressing does not hold
        // m_sendLock against the send thread. A result of 0 means the frame could not be built.
        frameLength = packet_pack_zip(command, static_cast<unsigned>(length), staging,
                                      (m_flags.load() & FLAG_ZIP) != 0, &m_deflater);
    }
    if (frameLength == 0)
        return false;
    Mutex_scope_lock lock(m_sendLock);
    // The command is refused while another rekey is still pending, or when the queue cannot take
    // the frame.
    if ((rekey && m_rekey) || !m_sendQueue.put(staging.rd_buf(), frameLength))
        return false;
    m_lastFrameLength = frameLength;
    if (rekey) {
        m_rekey = std::move(rekey);
        // This is the offset of the end of this frame in the unsent queue, measured from the read
        // position that the next pass starts at.
        m_rekeyAt = m_sendQueue.rd_size();
        m_rekeyFrame = frameLength;
    }
    return true;
}

bool TCPSocket::sendcmdThenRekey(const void* command, int length, std::function<void(CEncrypt&)> rekey)
{
    return rekey && queue(command, length, std::move(rekey));
}

bool TCPSocket::send_queue_read_reday()
{
    Mutex_scope_lock lock(m_sendLock);
    return m_sendQueue.rd_ready();
}

void TCPSocket::send_thread()
{
    if (!connected())
        return;
    // close() stays inside the pass, so that it can never hit a connection
    // that connect() opened after this pass failed.
    Mutex_scope_lock pass(m_sendPass);
    if (!sync())
        close();
}

bool TCPSocket::sync()
{
    const bool plain = m_enc.getEncMethod() == CEncrypt::ENCDEC_NONE;
    unsigned pending = 0;
    unsigned last = 0;
    bool fresh = false;
    std::function<void(CEncrypt&)> rekey;
    {
        Mutex_scope_lock lock(m_sendLock);
        if (m_sendQueue.rd_ready()) {
            // These bytes are already enciphered but unsent; packet_pack_enc must start after
            // them.
            pending = m_sendBuf.rd_size();
            // With a rekey waiting, this pass takes the queue only through the command it
            // follows; the rest goes under the new key in the next pass.
            unsigned take = m_sendQueue.rd_size();
            last = m_lastFrameLength;
            // Example: with 100 bytes queued and the rekey at 60, this pass takes 60 bytes. The
            // other 40 stay queued for the next pass, which enciphers them under the new key.
            if (m_rekey && m_rekeyAt <= take) {
                last = m_rekeyFrame;
                rekey = std::move(m_rekey);
                m_rekey = nullptr;
                if (m_rekeyAt < take)
                    take = m_rekeyAt;
            }
            if (!m_sendBuf.put(m_sendQueue.rd_buf(), take))
                return false;
            m_sendQueue.rd_flip(take);
            if (!m_sendQueue.rd_ready())
                m_lastFrameLength = 0;
            fresh = true;
        }
    }
    if (fresh && !plain && !packet_pack_enc(m_sendBuf, last, pending, m_enc))
        return false;
    // The rekey runs after its command has been enciphered under the old key and before any byte
    // is sent.
    if (rekey)
        rekey(m_enc);
    if (m_sendBuf.rd_ready()) {
        // A partial write leaves the rest in m_sendBuf for the next pass. A would-block result is
        // 0 and leaves the buffer untouched.
        const int n = send_raw_data(m_sendBuf.rd_buf(), static_cast<int>(m_sendBuf.rd_size()));
        if (n < 0)
            return false;
        if (n > 0)
            m_sendBuf.rd_flip(static_cast<unsigned>(n));
    }
    return true;
}

int TCPSocket::send_raw_data(const void* bytes, int length)
{
    if (!connected())
        return 0;
    const int n = send(bytes, length);
    // Would-block counts as nothing sent, so sync() does not close the connection.
    if (n == -1 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return 0;
    return n;
}

void TCPSocket::recv_thread()
{
    if (!connected())
        return;
    unsigned char buffer[CMD_BUFFER_SIZE];
    Mutex_scope_lock pass(m_recvPass);
    // Not waiting: a pass without a complete frame returns 0 instead of blocking the thread.
    const int n = recv_to_cmd(buffer, false);
    if (n >= 1) {
        msg_parse(buffer, static_cast<unsigned int>(n));
    } else if (n == 0) {
        recv_idle();
    } else {
        // Let what is already received reach the main thread before the loss.
        recv_idle();
        // Both -1 and -2 end up here.
        close();
    }
}

int TCPSocket::recv_to_buf()
{
    t_BufferCmdQueue& buf = m_recv.buffer();
    int n;
    // A full buffer is grown before reading, and the read fails if it cannot grow.
    if (buf.wr_size() == 0 && !buf.grow(131072))
        return -1;
    uint32_t flags = m_flags.load();
    // After a short read one plain recv is enough. Otherwise the buffer is grown to more than
    // 65542 bytes of room, and a would-block read is tried once more.
    if (flags & FLAG_SHORT_RECV) {
        m_flags.store(flags & ~FLAG_SHORT_RECV);
        n = recv(buf.wr_buf(), static_cast<int>(buf.wr_size()));
    } else {
        if (buf.wr_size() <= 65542 && !buf.grow(131072))
            return -1;
        n = recv(buf.wr_buf(), static_cast<int>(buf.wr_size()));
        if (n == -1 && (errno == EAGAIN || errno == EWOULDBLOCK))
            n = recv(buf.wr_buf(), static_cast<int>(buf.wr_size()));
    }
    if (n == -1 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return 0;
    if (n <= 0)
        return -1;
    // A read that did not fill the space means the socket was drained, so the next call makes a
    // single read.
    if (static_cast<unsigned>(n) < buf.wr_size())
        m_flags.store(m_flags.load() | FLAG_SHORT_RECV);
    // The new bytes are handed to the frame reader together with the cipher; a failure there ends
    // the stream with -1.
    if (!m_recv.received(static_cast<unsigned>(n), &m_enc))
        return -1;
    return n;
}

int TCPSocket::recv_to_cmd(void* buffer, bool wait)
{
    unsigned char* out = static_cast<unsigned char*>(buffer);
    while (!m_recv.hasFrame()) {
        const int rc = recv_to_buf();
        if (rc < 0)
            return -1;
        // With wait false, the function returns 0 as soon as a read brings nothing, even if part
        // of a frame has already arrived.
        if (rc == 0 && !wait)
            return 0;
    }
    const int n = m_recv.next(out);
    if (n == FrameReader::BAD_FRAME) {
        cocos2d::CCLog("[TCPSocket::recv_to_cmd]the stream can not be trusted any more, closing");
        return -2;
    }
    return n;
}

} // namespace Dod

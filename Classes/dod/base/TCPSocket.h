#ifndef DOD_TCPSOCKET_H
#define DOD_TCPSOCKET_H

#include <atomic>
#include <functional>

#include "ByteBuffer.h"
#include "CEncrypt.h"
#include "Mutex.h"
#include "Socket.h"
#include "SocketFrame.h"
#include "Thread.h"

namespace Dod {

// Framed, compressed and enciphered transport with its own send thread and
// receive thread. Commands go in through sendcmd() from any thread; each
// received command comes out through the msg_parse() hook on the receive
// thread.
//
// The threads start with the first connect(), once the whole object is
// built. A class that overrides the hooks must call stop_threads() first
// thing in its own destructor, so that no thread runs into a half-destroyed
// object.
class TCPSocket : public Socket, public ThreadGroup {
public:
    TCPSocket();
    ~TCPSocket() override;

    // Same as connect(host, unsigned short); ports above 65535 fail.
    bool connect(const char* host, unsigned int port) override;
    // False while connected; otherwise starts on empty buffers.
    virtual bool connect(const char* host, unsigned short port);
    void close() override;

    // Frames the command and queues it for the send thread. False when not
    // connected, for a null command or a length below 1, and for a command
    // whose frame would not fit the 16-bit frame length.
    virtual bool sendcmd(const void* command, int length);
    // As sendcmd; then, once the send thread has enciphered this command and before it leaves,
    // runs rekey on the cipher: commands queued after it go under the new key, and nothing the
    // peer sends in answer can be read under the old one.
    bool sendcmdThenRekey(const void* command, int length, std::function<void(CEncrypt&)> rekey);
    // Receive thread: one received command.
    virtual void msg_parse(const void* /*command*/, unsigned int /*length*/) {}

    // True while queued frames have not been taken by the send thread.
    bool send_queue_read_reday();

    CEncrypt& getEncrypt() { return m_enc; }

    void stop_threads();

protected:
    // Receive thread, after a pass that handed on no command.
    virtual void recv_idle() {}

    void send_thread();
    void recv_thread();
    bool sync();
    int recv_to_buf();
    // >0 command length; 0 nothing yet; -1 receive error or end of stream;
    // -2 a frame that breaks the stream.
    int recv_to_cmd(void* buffer, bool wait);
    int send_raw_data(const void* bytes, int length);

    enum : uint32_t {
        FLAG_SHORT_RECV = 1u << 0,
        FLAG_START = 1u << 1,
        FLAG_ZIP = 1u << 30,
    };

private:
    bool start_threads();
    // Frames and queues a command; with rekey, the key change that follows it (one at a time).
    bool queue(const void* command, int length, std::function<void(CEncrypt&)> rekey);

    FrameReader m_recv;
    t_BufferCmdQueue m_sendQueue;
    t_BufferCmdQueue m_sendBuf;
    unsigned m_lastFrameLength = 0;
    Mutex m_sendLock;  // send queue and last frame length
    Mutex m_sendPass;  // held by the send thread's pass; connect() waits on it
    Mutex m_recvPass;  // same for the receive thread
    Mutex m_startLock;
    Mutex m_deflateLock; // the senders' threads share one deflater
    FrameDeflater m_deflater;
    std::atomic<uint32_t> m_flags{FLAG_SHORT_RECV | FLAG_START | FLAG_ZIP};
    std::atomic<bool> m_threadsStarted{false};
    // A rekey waiting for the queued bytes up to rekeyAt (the last of them a frame of
    // rekeyFrame bytes) to be taken and enciphered.
    std::function<void(CEncrypt&)> m_rekey;
    unsigned m_rekeyAt = 0;
    unsigned m_rekeyFrame = 0;
    bool m_stopped = false;
    CEncrypt m_enc;
};

} // namespace Dod

#endif

#ifndef NETWORK_CLIENTSOCKET_H
#define NETWORK_CLIENTSOCKET_H

#include <string>

#include "MessageQueue.h"
#include "Mutex.h"
#include "TCPSocket.h"

// The game connection: the transport plus a connection state shared by every
// thread, and the hand-over of received commands to the main thread.
class ClientSocket : public Dod::TCPSocket, public MessageQueue {
public:
    enum State { STATE_IDLE = 0, STATE_CONNECTED = 1, STATE_LOST = 2 };

    ClientSocket();
    ~ClientSocket() override;

    using Dod::TCPSocket::connect;
    // Worker thread: on success the state becomes connected.
    bool connect(const char* host, unsigned short port) override;
    // Any thread (socket threads on an error): closes; a loss is reported to
    // the main thread by the next socket_proc().
    void close() override;
    bool connected() override;
    // Receive thread: queues a copy for the main thread.
    void msg_parse(const void* command, unsigned int length) override;

    // Main thread: closes a live connection and reports it at once.
    void disconnect();
    // Main thread, once per frame: hands on the received commands, then
    // reports a loss.
    void socket_proc();

    virtual bool on_local_disconnect() { return true; }
    virtual bool on_remote_disconnect() { return true; }

    int getState();

    // The key put in force after every connect; a setting whose default is
    // the key the servers expect.
    static void setConnectKey(const std::string& key);
    static std::string getConnectKey();
    // Connect key in force, every block enciphered in both directions.
    void use_connect_key();
    // Session key in force; both masks become its third byte.
    void use_session_key(const unsigned char* key);

protected:
    // Receive thread, idle: moves waiting overflow entries into the ring so
    // they do not wait for the next command.
    void recv_idle() override;

private:
    Dod::Mutex m_stateLock;
    int m_state = STATE_IDLE;
};

#endif

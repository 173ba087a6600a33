#ifndef NETWORK_MESSAGEQUEUE_H
#define NETWORK_MESSAGEQUEUE_H

#include "MsgQueue.h"
#include "NullCmd.h"

// Received commands on their way from the receive thread to the main thread.
class MessageQueue {
public:
    MessageQueue() = default;
    virtual ~MessageQueue() = default;

    // Main thread: one received command; the bytes live only during the call.
    virtual bool cmd_msg_parse(Cmd::NullCmd* cmd, unsigned int length) = 0;

    // Main thread: hands every command in the ring on in arrival order.
    bool do_msg_parse();
    // Main thread: commands waiting in the ring.
    unsigned int queuedCount() const { return m_msgQueue.readyCount(); }

protected:
    Dod::MsgQueue<1024> m_msgQueue;
};

#endif

#include "MessageQueue.h"

#include "CmdDesc.h"

bool MessageQueue::do_msg_parse()
{
    m_msgQueue.consume([this](unsigned char* bytes, unsigned int size) {
        // A command too short for what it claims to be never reaches a handler.
        if (Cmd::isCmdSizeValid(bytes, size))
            cmd_msg_parse(reinterpret_cast<Cmd::NullCmd*>(bytes), size);
    });
    return true;
}

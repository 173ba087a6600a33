#ifndef KAV_TESTS_RECORDING_CMD_HANDLER_H
#define KAV_TESTS_RECORDING_CMD_HANDLER_H

// A connection whose sends are kept as bytes and counted as the connection counts them
// (so "ui_loading" comes and goes as it would), without any socket.

#include <vector>

#include "CmdHandler.h"

namespace kavtest {

class RecordingCmdHandler : public CmdHandler {
public:
    bool sendcmd(const void* cmd, int length) override
    {
        addCmdCounter();
        const unsigned char* p = static_cast<const unsigned char*>(cmd);
        sent.emplace_back(p, p + length);
        return true;
    }
    std::vector<std::vector<unsigned char>> sent;
};

} // namespace kavtest

#endif

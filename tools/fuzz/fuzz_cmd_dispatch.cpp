// libFuzzer target: one received command through the connection's entry
// point, as the main thread hands it on: the size check, then the
// login-server parser (phase 1) or the time command, command 10001 and the
// dispatch to handlers that read with the bounded reader.
// First byte: bit 0 selects phase 1 (login server) instead of phase 5.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "CmdDesc.h"
#include "CmdHandler.h"
#include "CmdReader.h"
#include "GameState.h"
#include "corps.pb.h"

namespace {

#pragma pack(push, 1)
// A reply of the usual shape: a result byte and a counted message.
struct stFuzzReply : Cmd::CmdHead<10089> {
    uint8_t result;
};
#pragma pack(pop)

CmdHandler* handler()
{
    static CmdHandler* h = [] {
        CmdHandler* c = CmdHandler::instance();
        // No worker thread: connect tasks are dropped.
        c->setTaskRunner([](const std::string&, const CmdHandler::Task&) {});
        c->msg_dispatcher().func_reg<corps::RetCorpsList>([](const corps::RetCorpsList& msg) {
            size_t total = 0;
            for (const corps::CorpsInfo& info : msg.list())
                total += info.name().size();
            (void)total;
        });
        c->cmd_dispatcher().func_reg<stFuzzReply>([](const stFuzzReply* cmd, unsigned length) {
            CmdReader r(cmd, length);
            r.u8();
            corps::RetCorpsList list;
            r.message(list);
            std::string name;
            r.cstring(name);
            const uint16_t count = r.u16();
            r.expect(count, 12);
            for (uint16_t i = 0; r.ok() && i < count; ++i)
                r.u64(), r.u32();
            return r.ok();
        });
        return c;
    }();
    return h;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    CmdHandler* h = handler();
    GameState::instance()->setState((data[0] & 1) ? GameState::STATE_FLSERVER : GameState::STATE_GAME);
    ++data;
    --size;
    // The command as the receive ring hands it on: a heap copy of its own size.
    std::vector<unsigned char> cmd(data, data + size);
    if (Cmd::isCmdSizeValid(cmd.data(), static_cast<unsigned>(cmd.size())))
        h->cmd_msg_parse(reinterpret_cast<Cmd::NullCmd*>(cmd.data()), static_cast<unsigned>(cmd.size()));
    // Answers to time commands go to the offline queue: keep it from growing.
    h->getCmdQueue().clear();
    h->setCmdCounter(0);
    return 0;
}

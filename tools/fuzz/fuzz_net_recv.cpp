// libFuzzer target: the receive path from raw stream bytes to commands on the
// main thread (decipher, cut, inflate, ring, size checks, catalogue, clock).
// First byte: bit 0 cipher on, bits 1-7 the size of the pieces the stream
// arrives in.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CEncrypt.h"
#include "CmdDesc.h"
#include "GameTime.h"
#include "MsgQueue.h"
#include "SocketFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool cipherOn = data[0] & 1;
    const size_t piece = (data[0] >> 1) * 7 + 1;
    ++data;
    --size;

    static const unsigned char key[8] = {'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k'};
    CEncrypt cipher;
    if (cipherOn) {
        cipher.setEncMethod(CEncrypt::ENCDEC_DES);
        cipher.set_key_des(key);
    }
    Dod::FrameReader reader;
    Dod::MsgQueue<16> ring;
    static unsigned char cmd[Dod::CMD_BUFFER_SIZE];

    auto dispatch = [](const unsigned char* bytes, unsigned int length) {
        if (!Cmd::isCmdSizeValid(bytes, length))
            return;
        const Cmd::NullCmd* c = reinterpret_cast<const Cmd::NullCmd*>(bytes);
        std::string name = Cmd::getCmdInfo(c, length);
        if (bytes[0] == Cmd::TIME_USERCMD && bytes[1] == Cmd::GAMETIME_TIMER_USERCMD_PARA)
            GameTime::instance()->handleTimeCmd(c, length);
        (void)name;
    };

    for (size_t off = 0; off < size; off += piece) {
        const size_t n = size - off < piece ? size - off : piece;
        if (!reader.feed(data + off, static_cast<unsigned>(n), cipherOn ? &cipher : nullptr))
            return 0;
        for (;;) {
            if (!reader.hasFrame())
                break;
            const int len = reader.next(cmd);
            if (len == Dod::FrameReader::BAD_FRAME)
                return 0; // the connection would be closed here
            if (len > 0)
                ring.put(cmd, static_cast<unsigned>(len));
        }
        ring.putQueueToArray();
        ring.consume(dispatch);
    }
    ring.putQueueToArray();
    ring.consume(dispatch);
    return 0;
}

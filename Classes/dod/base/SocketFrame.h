#ifndef DOD_SOCKETFRAME_H
#define DOD_SOCKETFRAME_H

#include <cstdint>

#include "ByteBuffer.h"
#include "LittleEndian.h"

class CEncrypt;
struct z_stream_s;

// Frames of the game connection, shared by the client socket and the test
// server: a 4-byte little-endian header (bits 0-15 the body length, padding
// included; bit 30 set for a zlib body) and the body.
namespace Dod {

enum : unsigned {
    FRAME_HEADER_SIZE = 4,
    FRAME_ZIP_FLAG = 0x40000000u,
    FRAME_LENGTH_MASK = 0xFFFFu,
    MAX_CMD_SIZE = 65531,          // longer commands are cut
    MAX_PLAIN_CMD_SIZE = 32,       // longer commands are always compressed
    MAX_FRAME_BODY = 65535,        // what 16 bits can say, padding included
    MAX_CIPHER_PAD = 7,
    CMD_BUFFER_SIZE = 65536,       // room for one received command
};

// The zlib streams of one connection, one per direction, kept from command to
// command and reset before each: compress() and uncompress() build and free
// about 270 KB of state on every call, which costs more than a small
// command's whole trip. Each is made on first use; not shared between
// threads (a caller that sends from several threads holds a lock).
class FrameDeflater {
public:
    FrameDeflater() = default;
    ~FrameDeflater();
    FrameDeflater(const FrameDeflater&) = delete;
    FrameDeflater& operator=(const FrameDeflater&) = delete;
    // As compress(): one zlib stream of in at the default level, the same
    // bytes; *outLength holds the room and gets the length. A zlib code.
    int compress(unsigned char* out, unsigned long* outLength, const unsigned char* in, unsigned long inLength);

private:
    z_stream_s* m_stream = nullptr;
};

class FrameInflater {
public:
    FrameInflater() = default;
    ~FrameInflater();
    FrameInflater(const FrameInflater&) = delete;
    FrameInflater& operator=(const FrameInflater&) = delete;
    // As uncompress(): Z_OK with *outLength set once the stream ended;
    // Z_BUF_ERROR when out is too small, Z_DATA_ERROR for a broken or cut
    // stream.
    int uncompress(unsigned char* out, unsigned long* outLength, const unsigned char* in, unsigned long inLength);

private:
    z_stream_s* m_stream = nullptr;
};

// Writes one frame at the staging buffer's write offset. Returns the frame's
// length (header included), or 0 when the command was refused: a body that
// with cipher padding would not fit the 16-bit length, or a zlib failure.
// The connection's deflater compresses when one is given.
unsigned packet_pack_zip(const void* command, unsigned length, t_StackCmdQueue& staging,
                         bool compress, FrameDeflater* deflater = nullptr);

// Pads the batch appended behind `pending` already-waiting bytes to a
// multiple of 8 by growing its last frame (lastFrameLength bytes long, at the
// end of the buffer) and enciphers it in place. False when the arguments do
// not describe a batch (nothing is changed then).
bool packet_pack_enc(t_BufferCmdQueue& buffer, unsigned lastFrameLength, unsigned pending,
                     CEncrypt& cipher);

// Frame -> command bytes in out (CMD_BUFFER_SIZE bytes). Returns the command
// length, or -1 for a body that does not inflate or inflates past
// MAX_CMD_SIZE (logged).
int packet_unpack(const unsigned char* frame, unsigned size, unsigned char* out,
                  FrameInflater* inflater = nullptr);

// Frames a single command as one batch: frame, pad, encipher (when the
// cipher's method is not none) and append to out. False when refused.
bool frame_command(t_BufferCmdQueue& out, const void* command, unsigned length, CEncrypt* cipher,
                   bool compress = true, FrameDeflater* deflater = nullptr);

// Receive side: raw bytes in, whole blocks deciphered as they complete,
// frames cut out one at a time.
class FrameReader {
public:
    // Result of next(): a command length > 0, or one of these.
    enum { NO_FRAME = 0, BAD_FRAME = -2 };

    void reset();
    t_BufferCmdQueue& buffer() { return m_buf; }
    unsigned deciphered() const { return m_deciphered; }

    // n bytes were received at the buffer's write offset: take them and
    // decipher every block they complete (cipher null or method none: none).
    bool received(unsigned n, CEncrypt* cipher);
    // Copies bytes in (tests, the server) and calls received().
    bool feed(const void* bytes, unsigned n, CEncrypt* cipher);

    // True when a whole deciphered frame waits.
    bool hasFrame() const;
    // Cuts one frame into out (CMD_BUFFER_SIZE bytes). An empty frame gives
    // NO_FRAME after it was consumed; a frame whose body is unusable gives
    // BAD_FRAME (the stream can no longer be trusted).
    int next(unsigned char* out);

private:
    t_BufferCmdQueue m_buf;
    unsigned m_deciphered = 0;
    FrameInflater m_inflater;
};

} // namespace Dod

#endif

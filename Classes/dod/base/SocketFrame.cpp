/*
 * Builds and parses the connection's frames. Sending: packet_pack_zip copies or deflates a command
 * behind a 4-byte header in a staging buffer, frame_command appends it to the output queue and
 * packet_pack_enc pads the new bytes to whole 8-byte blocks and enciphers them. Receiving:
 * FrameReader collects raw bytes, deciphers each completed 8-byte block, and next() cuts out one
 * frame and hands it to packet_unpack, which copies or inflates the body. FrameDeflater and
 * FrameInflater keep one zlib stream each, made on first use and reset before every command.
 */
#include "SocketFrame.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "CCLog.h"
#include "CEncrypt.h"
#include "DodTrace.h"

namespace Dod {

FrameDeflater::~FrameDeflater()
{
    if (m_stream) {
        deflateEnd(m_stream);
        delete m_stream;
    }
}

int FrameDeflater::compress(unsigned char* out, unsigned long* outLength, const unsigned char* in,
                            unsigned long inLength)
{
    // First call builds the stream; later calls reset it, so each command is a separate zlib
    // stream the peer can inflate alone.
    if (!m_stream) {
        z_stream* s = new z_stream();
        const int rc = deflateInit(s, Z_DEFAULT_COMPRESSION);
        if (rc != Z_OK) {
            delete s;
            return rc;
        }
        m_stream = s;
    } else if (deflateReset(m_stream) != Z_OK) {
        return Z_STREAM_ERROR;
    }
    m_stream->next_in = const_cast<Bytef*>(in);
    m_stream->avail_in = static_cast<uInt>(inLength);
    m_stream->next_out = out;
    m_stream->avail_out = static_cast<uInt>(*outLength);
    // One call with Z_FINISH: Z_STREAM_END only when all output fit, so Z_OK or Z_BUF_ERROR both
    // mean the room ran out.
    const int rc = deflate(m_stream, Z_FINISH);
    if (rc != Z_STREAM_END)
        return rc == Z_OK || rc == Z_BUF_ERROR ? Z_BUF_ERROR : rc;
    *outLength = m_stream->total_out;
    return Z_OK;
}

FrameInflater::~FrameInflater()
{
    if (m_stream) {
        inflateEnd(m_stream);
        delete m_stream;
    }
}

int FrameInflater::uncompress(unsigned char* out, unsigned long* outLength, const unsigned char* in,
                              unsigned long inLength)
{
    if (!m_stream) {
        z_stream* s = new z_stream();
        const int rc = inflateInit(s);
        if (rc != Z_OK) {
            delete s;
            return rc;
        }
        m_stream = s;
    } else if (inflateReset(m_stream) != Z_OK) {
        return Z_STREAM_ERROR;
    }
    m_stream->next_in = const_cast<Bytef*>(in);
    m_stream->avail_in = static_cast<uInt>(inLength);
    m_stream->next_out = out;
    m_stream->avail_out = static_cast<uInt>(*outLength);
    const int rc = inflate(m_stream, Z_FINISH);
    if (rc == Z_STREAM_END) {
        *outLength = m_stream->total_out;
        return Z_OK;
    }
    // A stream asking for a preset dictionary can't be inflated here.
    if (rc == Z_NEED_DICT)
        return Z_DATA_ERROR;
    if (rc == Z_OK || rc == Z_BUF_ERROR) // out full, or the stream stopped short
        return m_stream->avail_out == 0 ? Z_BUF_ERROR : Z_DATA_ERROR;
    return rc;
}

unsigned packet_pack_zip(const void* command, unsigned n, t_StackCmdQueue& staging, bool compress,
                         FrameDeflater* deflater)
{
    if (!command)
        return 0;
    // For example a command of 70000 bytes is framed as its first 65531.
    if (n > MAX_CMD_SIZE) {
        cocos2d::CCLog("[TCPSocket::packet_pack_zip]command of %u bytes cut to %u", n,
                       static_cast<unsigned>(MAX_CMD_SIZE));
        n = MAX_CMD_SIZE;
    }
    uint32_t header = 0;
    unsigned body = 0;
    // Commands of 32 bytes or fewer go plain even when compress is true.
    if (n > MAX_PLAIN_CMD_SIZE && compress) {
        // Room is 120% plus 12: 1000 bytes give 1212. n is at most 65531 here, so n * 120 stays
        // within 32 bits.
        const unsigned room = n * 120 / 100 + 12;
        if (staging.wr_size() < room + FRAME_HEADER_SIZE) {
            TRACE("[缓冲区异常] %s, %u, %u, %u", __FILE__, __LINE__, staging.wr_pos(), room);
            return 0;
        }
        uLongf zlen = room;
        // The body goes straight behind the header slot; the header is written last, once the body
        // length is known.
        unsigned char* zipped = staging.wr_buf() + FRAME_HEADER_SIZE;
        int rc = deflater ? deflater->compress(zipped, &zlen, static_cast<const unsigned char*>(command), n)
                          : ::compress(zipped, &zlen, static_cast<const Bytef*>(command), n);
        if (rc != Z_OK) {
            if (rc == Z_BUF_ERROR)
                AssertFatal("(%s)Z_BUF_ERROR.", __FILE__);
            else if (rc == Z_MEM_ERROR)
                AssertFatal("(%s)Z_MEM_ERROR.", __FILE__);
            else
                AssertFatal("(%s)UNKNOWN_ERROR.", __FILE__);
            // A truncated stream would reach the peer as a corrupt frame.
            return 0;
        }
        body = static_cast<unsigned>(zlen);
        header = FRAME_ZIP_FLAG;
    } else {
        if (staging.wr_size() < n + FRAME_HEADER_SIZE) {
            TRACE("[缓冲区异常] %s, %u, %u, %u", __FILE__, __LINE__, staging.wr_pos(), n);
            return 0;
        }
        std::memcpy(staging.wr_buf() + FRAME_HEADER_SIZE, command, n);
        body = n;
    }
    // Leaves room for the up to 7 pad bytes packet_pack_enc may add to this frame: a body of 65529
    // gives 65536 and is refused.
    if (body + MAX_CIPHER_PAD > MAX_FRAME_BODY) {
        cocos2d::CCLog("[TCPSocket::packet_pack_zip]command of %u bytes refused: "
                       "frame body %u bytes does not fit the frame length",
                       n, body);
        return 0;
    }
    // Length in bits 0-15, the zip flag at bit 30.
    header |= body;
    store_le32(staging.wr_buf(), header);
    // Commits the frame so rd_buf() sees it; frame_command copies from there.
    staging.wr_flip(body + FRAME_HEADER_SIZE);
    return body + FRAME_HEADER_SIZE;
}

bool packet_pack_enc(t_BufferCmdQueue& buffer, unsigned lastFrameLength, unsigned pending,
                     CEncrypt& cipher)
{
    const unsigned unread = buffer.rd_size();
    if (pending > unread) {
        TRACE("[缓冲区异常] %s, %u, %u, %u", __FILE__, __LINE__, pending, unread);
        return false;
    }
    // Only bytes appended after the pending ones are padded and enciphered.
    const unsigned fresh = unread - pending;
    if (fresh == 0)
        return true;
    // The last frame's header is found by stepping back lastFrameLength bytes from the write end,
    // so it must lie within the fresh bytes.
    if (lastFrameLength < FRAME_HEADER_SIZE || lastFrameLength > fresh) {
        TRACE("[缓冲区异常] %s, %u, %u, %u", __FILE__, __LINE__, lastFrameLength, fresh);
        return false;
    }
    unsigned total = fresh;
    // Fresh 13 bytes: pad 3, the last header's length grows by 3, three zero bytes follow, 16
    // bytes are enciphered.
    if (fresh % 8 != 0) {
        const unsigned pad = 8 - fresh % 8;
        if (buffer.wr_size() < pad && !buffer.wr_reserve(pad))
            return false;
        unsigned char* last = buffer.wr_buf() - lastFrameLength;
        // Adding to the whole word raises the length field; packet_pack_zip kept body plus 7
        // within 16 bits, so nothing carries into the flag.
        store_le32(last, load_le32(last) + pad);
        std::memset(buffer.wr_buf(), 0, pad);
        buffer.wr_flip(pad);
        total += pad;
    }
    cipher.encdec(buffer.rd_buf() + pending, total, true);
    return true;
}

int packet_unpack(const unsigned char* frame, unsigned size, unsigned char* out, FrameInflater* inflater)
{
    if (size < FRAME_HEADER_SIZE)
        return -1;
    const uint32_t header = load_le32(frame);
    // The body is clamped to the bytes actually given, so a header claiming more never reads past
    // size.
    const unsigned body = std::min<unsigned>(header & FRAME_LENGTH_MASK, size - FRAME_HEADER_SIZE);
    if (!(header & FRAME_ZIP_FLAG)) {
        std::memcpy(out, frame + FRAME_HEADER_SIZE, body);
        return static_cast<int>(body);
    }
    // Output is capped at MAX_CMD_SIZE, so a body inflating past it fails with Z_BUF_ERROR.
    uLongf outLen = MAX_CMD_SIZE;
    int rc = inflater ? inflater->uncompress(out, &outLen, frame + FRAME_HEADER_SIZE, body)
                      : ::uncompress(out, &outLen, frame + FRAME_HEADER_SIZE, body);
    switch (rc) {
    case Z_OK:
        return static_cast<int>(outLen);
    case Z_BUF_ERROR:
        AssertFatal("(%s)Z_BUF_ERROR.", __FILE__);
        break;
    case Z_MEM_ERROR:
        AssertFatal("(%s)Z_MEM_ERROR.", __FILE__);
        break;
    case Z_DATA_ERROR:
        AssertFatal("(%s)Z_DATA_ERROR.", __FILE__);
        break;
    default:
        AssertFatal("(%s)UNKNOWN_ERROR.", __FILE__);
        break;
    }
    return -1;
}

bool frame_command(t_BufferCmdQueue& out, const void* command, unsigned length, CEncrypt* cipher,
                   bool compress, FrameDeflater* deflater)
{
    t_StackCmdQueue staging;
    const unsigned frameLength = packet_pack_zip(command, length, staging, compress, deflater);
    if (frameLength == 0)
        return false;
    // Bytes queued before this frame; packet_pack_enc leaves them as they are.
    const unsigned pending = out.rd_size();
    if (!out.put(staging.rd_buf(), frameLength))
        return false;
    if (cipher && cipher->getEncMethod() != CEncrypt::ENCDEC_NONE)
        return packet_pack_enc(out, frameLength, pending, *cipher);
    return true;
}

void FrameReader::reset()
{
    m_buf.reset();
    // Count and buffer are cleared together, so the count never covers bytes no longer held.
    m_deciphered = 0;
}

bool FrameReader::received(unsigned n, CEncrypt* cipher)
{
    if (!m_buf.wr_flip(n))
        return false;
    if (cipher && cipher->getEncMethod() != CEncrypt::ENCDEC_NONE) {
        // Only whole blocks are deciphered: with 13 bytes waiting, 8 are deciphered and 5 wait for
        // more.
        const unsigned waiting = m_buf.rd_size() - m_deciphered;
        const unsigned whole = waiting & ~7u;
        if (whole)
            cipher->encdec(m_buf.rd_buf() + m_deciphered, whole, false);
        m_deciphered += whole;
    } else {
        // Without a cipher every received byte is usable at once.
        m_deciphered += n;
    }
    return true;
}

bool FrameReader::feed(const void* bytes, unsigned n, CEncrypt* cipher)
{
    if (!m_buf.wr_reserve(n))
        return false;
    std::memcpy(m_buf.wr_buf(), bytes, n);
    return received(n, cipher);
}

bool FrameReader::hasFrame() const
{
    if (m_deciphered < FRAME_HEADER_SIZE)
        return false;
    // The header is read only once deciphered; its length includes the padding, so the frame is
    // whole at body + 4 deciphered bytes.
    const unsigned body = load_le32(m_buf.rd_buf()) & FRAME_LENGTH_MASK;
    return m_deciphered >= body + FRAME_HEADER_SIZE;
}

int FrameReader::next(unsigned char* out)
{
    if (!hasFrame())
        return NO_FRAME;
    // Size includes the pad bytes, so they are consumed with the frame; for a plain frame they are
    // also copied to out and counted in the length.
    const unsigned size = (load_le32(m_buf.rd_buf()) & FRAME_LENGTH_MASK) + FRAME_HEADER_SIZE;
    const int n = packet_unpack(m_buf.rd_buf(), size, out, &m_inflater);
    // The frame is consumed before its result is checked, so a bad frame is dropped, not retried.
    m_buf.rd_flip(size);
    m_deciphered -= size;
    if (n < 0) {
        cocos2d::CCLog("[TCPSocket::recv_to_cmd]bad frame of %u bytes dropped", size);
        return BAD_FRAME;
    }
    // An empty plain frame gives 0, which is NO_FRAME.
    return n;
}

} // namespace Dod

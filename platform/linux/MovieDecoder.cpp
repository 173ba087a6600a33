/*
 * Loads FFmpeg's shared libraries on demand with dlopen and uses them to turn a movie file into
 * RGBA pictures and a 16-bit stereo sound track. ffmpeg() resolves every needed function once into
 * a table, and all other code calls through that table, so no FFmpeg symbol is linked directly. A
 * MovieDecoder is driven as open(), then repeated nextFrame() calls, then close() or the
 * destructor. nextFrame() reads packets, feeds the video decoder and converts each decoded frame
 * with a swscale context. decodeAudio() and writeWav() are independent static steps: one decodes
 * the whole sound track in a single pass, the other stores it as a PCM WAV file.
 */
#include "MovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "CCLog.h"

USING_NS_CC;

namespace {

// FFmpeg's libraries and the hundred-odd codec libraries they need are loaded when a movie is
// first opened, not at every start of the client and of every test program (loading them was
// most of what starting a process cost, and few processes play a movie).
#define KAV_STR2(x) #x
// Two levels are needed so the version macro is expanded before it is turned into a string: for a
// major version N the name becomes libavutil.so.N, not the macro's own name.
#define KAV_STR(x) KAV_STR2(x)
// One entry per library: the name of its handle variable and its soname, pinned to the major
// version of the headers built against, so the functions found match the prototypes the table
// uses.
#define KAV_FFMPEG_LIBRARIES(X)                                                                 \
    X(avutil, "libavutil.so." KAV_STR(LIBAVUTIL_VERSION_MAJOR))                                \
    X(avcodec, "libavcodec.so." KAV_STR(LIBAVCODEC_VERSION_MAJOR))                             \
    X(avformat, "libavformat.so." KAV_STR(LIBAVFORMAT_VERSION_MAJOR))                          \
    X(swscale, "libswscale.so." KAV_STR(LIBSWSCALE_VERSION_MAJOR))                             \
    X(swresample, "libswresample.so." KAV_STR(LIBSWRESAMPLE_VERSION_MAJOR))
// Each function is paired with the library handle it is looked up in. A new FFmpeg call made
// elsewhere needs an entry here, since the table has no other members.
#define KAV_FFMPEG_FUNCTIONS(X)                                                                 \
    X(avutil, av_strerror) X(avutil, av_log_set_level) X(avutil, av_frame_alloc)                \
    X(avutil, av_frame_free) X(avutil, av_frame_unref)                                         \
    X(avcodec, avcodec_alloc_context3) X(avcodec, avcodec_parameters_to_context)               \
    X(avcodec, avcodec_open2) X(avcodec, avcodec_free_context) X(avcodec, avcodec_send_packet)  \
    X(avcodec, avcodec_receive_frame) X(avcodec, av_packet_alloc) X(avcodec, av_packet_free)    \
    X(avcodec, av_packet_unref)                                                                \
    X(avformat, avformat_open_input) X(avformat, avformat_find_stream_info)                    \
    X(avformat, av_find_best_stream) X(avformat, av_read_frame) X(avformat, avformat_close_input) \
    X(swscale, sws_getContext) X(swscale, sws_scale) X(swscale, sws_freeContext)               \
    X(swresample, swr_alloc_set_opts2) X(swresample, swr_init) X(swresample, swr_get_out_samples) \
    X(swresample, swr_convert) X(swresample, swr_free)

struct FFmpeg {
// Each member has exactly the pointer type of the header's prototype, so calls through the table
// are type checked while the symbol itself comes from dlsym.
#define KAV_FUNCTION(lib, name) decltype(&::name) name = nullptr;
    KAV_FFMPEG_FUNCTIONS(KAV_FUNCTION)
#undef KAV_FUNCTION
    bool loaded = false;
};

// The libraries, loaded once; null (with a log line) when one of them or a function is missing.
const FFmpeg* ffmpeg()
{
    // The function-local statics with call_once make the loading happen only once, even when
    // several threads open movies at the same time. A failed load is not retried, and every later
    // call gets null.
    static FFmpeg f;
    static std::once_flag once;
    // Any early return inside leaves loaded false. The library handles are never closed, because
    // the resolved function pointers point into them.
    std::call_once(once, [] {
#define KAV_OPEN(lib, soname)                                                                   \
    void* lib = dlopen(soname, RTLD_NOW | RTLD_LOCAL);                                          \
    if (!lib) {                                                                                 \
        CCLog("[MovieDecoder] cannot load %s: %s", soname, dlerror());                          \
        return;                                                                                 \
    }
        // RTLD_NOW resolves all of a library's symbols at load time, so a missing dependency fails
        // here with a log line rather than at a later call.
        KAV_FFMPEG_LIBRARIES(KAV_OPEN)
#undef KAV_OPEN
#define KAV_FUNCTION(lib, name)                                                                 \
    f.name = reinterpret_cast<decltype(&::name)>(dlsym(lib, #name));                            \
    if (!f.name) {                                                                              \
        CCLog("[MovieDecoder] %s has no %s", #lib, #name);                                      \
        return;                                                                                 \
    }
        KAV_FFMPEG_FUNCTIONS(KAV_FUNCTION)
#undef KAV_FUNCTION
        f.av_log_set_level(AV_LOG_ERROR);
        // Set only after every library opened and every lookup succeeded.
        f.loaded = true;
    });
    return f.loaded ? &f : nullptr;
}

std::string avError(const FFmpeg* av, int code)
{
    // Zero-filled and sized by FFmpeg's maximum, so the text is terminated even if av_strerror
    // writes nothing.
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av->av_strerror(code, text, sizeof text);
    return text;
}

// Opens a decoder for the best stream of a kind; null when there is none.
AVCodecContext* openStream(const FFmpeg* av, AVFormatContext* format, AVMediaType kind, int& index)
{
    const AVCodec* codec = nullptr;
    // Picks the best stream of the kind together with a decoder for it. On failure the negative
    // code is left in index.
    index = av->av_find_best_stream(format, kind, -1, -1, &codec, 0);
    if (index < 0 || !codec) return nullptr;
    AVCodecContext* ctx = av->avcodec_alloc_context3(codec);
    if (!ctx) return nullptr;
    // The stream's codec parameters (size, pixel or sample format, extradata) must be copied in
    // before avcodec_open2, or the decoder opens without them.
    if (av->avcodec_parameters_to_context(ctx, format->streams[index]->codecpar) < 0 ||
        av->avcodec_open2(ctx, codec, nullptr) < 0) {
        // Frees the half set-up context; the caller only ever gets a fully opened decoder or null.
        av->avcodec_free_context(&ctx);
        return nullptr;
    }
    return ctx;
}

} // namespace

MovieDecoder::~MovieDecoder()
{
    close();
}

void MovieDecoder::close()
{
    if (m_format) { // else nothing is held, and the libraries may not be loaded
        const FFmpeg* av = ffmpeg();
        // Freed in the reverse order of setup. Each of the other free calls takes the member's
        // address and nulls it; sws_freeContext does not, hence the explicit reset.
        av->sws_freeContext(m_scale);
        m_scale = nullptr;
        av->av_packet_free(&m_packet);
        av->av_frame_free(&m_frame);
        av->avcodec_free_context(&m_video);
        av->avformat_close_input(&m_format);
    }
    // Reset even when nothing was held, so a failed open leaves the stream index and the size at
    // their empty values.
    m_stream = -1;
    m_width = m_height = 0;
    m_draining = false;
}

bool MovieDecoder::open(const std::string& path)
{
    // Releases any movie already open, so one decoder can be reused for another file.
    close();
    const FFmpeg* av = ffmpeg();
    if (!av) {
        CCLog("[MovieDecoder] cannot open %s without FFmpeg", path.c_str());
        return false;
    }
    // On failure FFmpeg frees the context and leaves m_format null, so there is nothing to close
    // here.
    int rc = av->avformat_open_input(&m_format, path.c_str(), nullptr, nullptr);
    if (rc < 0) {
        CCLog("[MovieDecoder] cannot open %s: %s", path.c_str(), avError(av, rc).c_str());
        return false;
    }
    // Probes packets to fill in the codec parameters and the duration, which many containers do
    // not store in their header.
    if ((rc = av->avformat_find_stream_info(m_format, nullptr)) < 0) {
        CCLog("[MovieDecoder] %s: %s", path.c_str(), avError(av, rc).c_str());
        close();
        return false;
    }
    m_video = openStream(av, m_format, AVMEDIA_TYPE_VIDEO, m_stream);
    if (!m_video) {
        CCLog("[MovieDecoder] %s has no video we can decode", path.c_str());
        close();
        return false;
    }
    m_width = m_video->width;
    m_height = m_video->height;
    // Bounds the RGBA buffer: at the kMaxSide limit a picture takes 4096 × 4096 × 4 bytes = 64
    // MiB. A zero or negative size from a broken header is refused too.
    if (m_width <= 0 || m_height <= 0 || m_width > kMaxSide || m_height > kMaxSide) {
        CCLog("[MovieDecoder] %s: picture size %dx%d refused", path.c_str(), m_width, m_height);
        close();
        return false;
    }
    AVStream* stream = m_format->streams[m_stream];
    // Converts stream ticks to seconds; for example, a time base of 1/90000 gives about 1.1e-5 s
    // per tick.
    m_timeBase = av_q2d(stream->time_base);
    // The container's duration is in AV_TIME_BASE units (microseconds), so 90,500,000 gives 90.5
    // s. An unknown or non-positive duration becomes 0.
    m_duration = m_format->duration > 0 ? (double)m_format->duration / AV_TIME_BASE : 0.0;
    m_frame = av->av_frame_alloc();
    m_packet = av->av_packet_alloc();
    // Converts from the decoder's native pixel format to RGBA at the same size. The size is fixed
    // here, which is why receive() refuses frames of any other size.
    m_scale = av->sws_getContext(m_width, m_height, m_video->pix_fmt, m_width, m_height, AV_PIX_FMT_RGBA, SWS_BILINEAR,
                                 nullptr, nullptr, nullptr);
    if (!m_frame || !m_packet || !m_scale) {
        CCLog("[MovieDecoder] %s: cannot set up decoding", path.c_str());
        close();
        return false;
    }
    return true;
}

bool MovieDecoder::receive(std::vector<uint8_t>& rgba, double& seconds)
{
    const FFmpeg* av = ffmpeg();
    // Nonzero means either that no frame is ready yet and the decoder wants more input, or that it
    // is fully drained. In both cases nextFrame() decides what to do next.
    if (av->avcodec_receive_frame(m_video, m_frame) != 0) return false;
    // The stream may change size half way: that is refused, not scaled into a short buffer.
    if (m_frame->width != m_width || m_frame->height != m_height) {
        CCLog("[MovieDecoder] the picture size changed to %dx%d", m_frame->width, m_frame->height);
        av->av_frame_unref(m_frame);
        return false;
    }
    // When the vector already holds a picture of this size, resize does not reallocate.
    rgba.resize((size_t)m_width * m_height * 4);
    uint8_t* dst[4] = {rgba.data(), nullptr, nullptr, nullptr};
    // Rows are packed with no padding, width × 4 bytes each.
    int dstStride[4] = {m_width * 4, 0, 0, 0};
    av->sws_scale(m_scale, m_frame->data, m_frame->linesize, 0, m_height, dst, dstStride);
    int64_t pts = m_frame->best_effort_timestamp;
    // best_effort_timestamp copes with missing or reordered pts; for example, 3003 ticks at
    // 1/30000 gives 0.1001 s. A frame with no time at all is stamped 0.
    seconds = pts == AV_NOPTS_VALUE ? 0.0 : pts * m_timeBase;
    // Drops the frame's buffers so m_frame can be filled again by the next receive.
    av->av_frame_unref(m_frame);
    return true;
}

bool MovieDecoder::nextFrame(std::vector<uint8_t>& rgba, double& seconds)
{
    if (!m_video) return false;
    const FFmpeg* av = ffmpeg();
    for (;;) {
        // Frames already inside the decoder are taken before more input is read, because one
        // packet can yield several frames and the decoder refuses input while output is pending.
        if (receive(rgba, seconds)) return true;
        // Once the flush packet has been sent, an empty receive means the decoder has given up
        // every frame, so the movie is over.
        if (m_draining) return false;
        int rc = av->av_read_frame(m_format, m_packet);
        if (rc < 0) {
            // End of the file: flush what the decoder still holds.
            m_draining = true;
            // A null packet puts the decoder into draining mode; the loop then collects the frames
            // it held back for reordering.
            av->avcodec_send_packet(m_video, nullptr);
            continue;
        }
        // Packets of audio and other streams are simply released.
        if (m_packet->stream_index == m_stream) {
            rc = av->avcodec_send_packet(m_video, m_packet);
            // EAGAIN means the decoder still has output to give and is not treated as an error;
            // any other failure ends playback.
            if (rc < 0 && rc != AVERROR(EAGAIN)) {
                CCLog("[MovieDecoder] broken video packet: %s", avError(av, rc).c_str());
                av->av_packet_unref(m_packet);
                return false;
            }
        }
        // Unreferenced after every packet, so the next av_read_frame fills an empty packet.
        av->av_packet_unref(m_packet);
    }
}

// Opens the file a second time with its own contexts, independent of any open MovieDecoder, and
// decodes sound until the end of the file or the cap.
bool MovieDecoder::decodeAudio(const std::string& path, std::vector<int16_t>& samples, double maxSeconds)
{
    samples.clear();
    const FFmpeg* av = ffmpeg();
    if (!av) return false;
    AVFormatContext* format = nullptr;
    if (av->avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return false;
    int index = -1;
    AVCodecContext* audio = nullptr;
    // The audio decoder is only looked for when probing succeeded; otherwise audio stays null and
    // the file is closed below.
    if (av->avformat_find_stream_info(format, nullptr) >= 0) audio = openStream(av, format, AVMEDIA_TYPE_AUDIO, index);
    if (!audio) {
        av->avformat_close_input(&format);
        return false;
    }
    SwrContext* swr = nullptr;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    // Sets up a resampler from the decoder's layout, format and rate to interleaved stereo S16 at
    // 44100 Hz. When setup fails, swr stays null and ok below is false.
    av->swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_S16, 44100, &audio->ch_layout, audio->sample_fmt,
                            audio->sample_rate, 0, nullptr);
    AVFrame* frame = av->av_frame_alloc();
    AVPacket* packet = av->av_packet_alloc();
    // The cap counts int16 values, two per stereo sample frame: maxSeconds 10 gives 441000 frames,
    // which is 882000 values. Any fractional part of the frame count is dropped.
    const size_t cap = (size_t)(maxSeconds * 44100) * 2;
    // ok covers the resampler and both allocations. When it is false nothing is decoded, but the
    // cleanup below still runs on whatever was allocated.
    bool ok = swr && av->swr_init(swr) >= 0 && frame && packet;
    auto drain = [&]() {
        while (av->avcodec_receive_frame(audio, frame) == 0) {
            // An upper bound on the output frames for this input, including what the resampler
            // still buffers from earlier calls.
            int room = av->swr_get_out_samples(swr, frame->nb_samples);
            // Once the cap is reached, frames are still received and released but no longer
            // converted; the decoder has to be emptied either way.
            if (room > 0 && samples.size() < cap) {
                size_t at = samples.size();
                // Grows the vector by the bound, converts straight into its tail, then shrinks it
                // to what swr_convert actually wrote. A negative result adds nothing.
                samples.resize(at + (size_t)room * 2);
                uint8_t* out[1] = {reinterpret_cast<uint8_t*>(samples.data() + at)};
                int got = av->swr_convert(swr, out, room, (const uint8_t**)frame->extended_data, frame->nb_samples);
                samples.resize(at + (size_t)(got > 0 ? got : 0) * 2);
            }
            av->av_frame_unref(frame);
        }
    };
    // Reading stops as soon as the cap is reached, so a long track is not decoded far beyond
    // maxSeconds.
    while (ok && samples.size() < cap && av->av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == index && av->avcodec_send_packet(audio, packet) >= 0) drain();
        av->av_packet_unref(packet);
    }
    if (ok) {
        // The decoder is flushed even after stopping at the cap; drain() still respects the cap.
        av->avcodec_send_packet(audio, nullptr);
        drain();
    }
    // The last converted frame can run past the cap, so the result is trimmed to exactly
    // maxSeconds worth of values.
    if (samples.size() > cap) samples.resize(cap);
    av->av_packet_free(&packet);
    av->av_frame_free(&frame);
    av->swr_free(&swr);
    av->avcodec_free_context(&audio);
    av->avformat_close_input(&format);
    // True only when setup worked and at least one sample came out.
    return ok && !samples.empty();
}

bool MovieDecoder::writeWav(const std::string& path, const std::vector<int16_t>& samples)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // Two bytes per value; for example, one second of stereo is 88200 values, which is 176400
    // bytes.
    const uint32_t dataBytes = (uint32_t)(samples.size() * 2);
    // WAV fields are little-endian and are written byte by byte, so the output does not depend on
    // the host's byte order.
    auto u32 = [&](uint32_t v) {
        uint8_t b[4] = {(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16), (uint8_t)(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto u16 = [&](uint16_t v) {
        uint8_t b[2] = {(uint8_t)v, (uint8_t)(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size counts everything after this field: the 4 bytes of WAVE, the 24-byte fmt chunk
    // and the 8-byte data header (36 in all), plus the data. One second of sound gives 176436.
    u32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    // A 16-byte PCM format block: format 1 (PCM), 2 channels, 44100 Hz, 176400 bytes per second,
    // 4-byte sample frames and 16 bits per sample. These must match what decodeAudio produces.
    u32(16);
    u16(1);
    u16(2);
    u32(44100);
    u32(44100 * 4);
    u16(4);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(dataBytes);
    // Each value is written as two little-endian bytes, keeping its two's-complement bits.
    for (int16_t s : samples) u16((uint16_t)s);
    // Write errors are checked once, at the end, through the stream's error flag. A failing
    // fclose, which flushes the buffered bytes, also fails the call.
    bool ok = std::ferror(f) == 0;
    return std::fclose(f) == 0 && ok;
}

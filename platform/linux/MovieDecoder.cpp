#include "MovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cstdio>
#include <cstring>

#include "CCLog.h"

USING_NS_CC;

namespace {

std::string avError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, text, sizeof text);
    return text;
}

void quietLibraries()
{
    static bool done = false;
    if (!done) av_log_set_level(AV_LOG_ERROR);
    done = true;
}

// Opens a decoder for the best stream of a kind; null when there is none.
AVCodecContext* openStream(AVFormatContext* format, AVMediaType kind, int& index)
{
    const AVCodec* codec = nullptr;
    index = av_find_best_stream(format, kind, -1, -1, &codec, 0);
    if (index < 0 || !codec) return nullptr;
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    if (!ctx) return nullptr;
    if (avcodec_parameters_to_context(ctx, format->streams[index]->codecpar) < 0 ||
        avcodec_open2(ctx, codec, nullptr) < 0) {
        avcodec_free_context(&ctx);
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
    sws_freeContext(m_scale);
    m_scale = nullptr;
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
    avcodec_free_context(&m_video);
    avformat_close_input(&m_format);
    m_stream = -1;
    m_width = m_height = 0;
    m_draining = false;
}

bool MovieDecoder::open(const std::string& path)
{
    close();
    quietLibraries();
    int rc = avformat_open_input(&m_format, path.c_str(), nullptr, nullptr);
    if (rc < 0) {
        CCLog("[MovieDecoder] cannot open %s: %s", path.c_str(), avError(rc).c_str());
        return false;
    }
    if ((rc = avformat_find_stream_info(m_format, nullptr)) < 0) {
        CCLog("[MovieDecoder] %s: %s", path.c_str(), avError(rc).c_str());
        close();
        return false;
    }
    m_video = openStream(m_format, AVMEDIA_TYPE_VIDEO, m_stream);
    if (!m_video) {
        CCLog("[MovieDecoder] %s has no video we can decode", path.c_str());
        close();
        return false;
    }
    m_width = m_video->width;
    m_height = m_video->height;
    if (m_width <= 0 || m_height <= 0 || m_width > kMaxSide || m_height > kMaxSide) {
        CCLog("[MovieDecoder] %s: picture size %dx%d refused", path.c_str(), m_width, m_height);
        close();
        return false;
    }
    AVStream* stream = m_format->streams[m_stream];
    m_timeBase = av_q2d(stream->time_base);
    m_duration = m_format->duration > 0 ? (double)m_format->duration / AV_TIME_BASE : 0.0;
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    m_scale = sws_getContext(m_width, m_height, m_video->pix_fmt, m_width, m_height, AV_PIX_FMT_RGBA, SWS_BILINEAR,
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
    if (avcodec_receive_frame(m_video, m_frame) != 0) return false;
    // The stream may change size half way: that is refused, not scaled into a short buffer.
    if (m_frame->width != m_width || m_frame->height != m_height) {
        CCLog("[MovieDecoder] the picture size changed to %dx%d", m_frame->width, m_frame->height);
        av_frame_unref(m_frame);
        return false;
    }
    rgba.resize((size_t)m_width * m_height * 4);
    uint8_t* dst[4] = {rgba.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {m_width * 4, 0, 0, 0};
    sws_scale(m_scale, m_frame->data, m_frame->linesize, 0, m_height, dst, dstStride);
    int64_t pts = m_frame->best_effort_timestamp;
    seconds = pts == AV_NOPTS_VALUE ? 0.0 : pts * m_timeBase;
    av_frame_unref(m_frame);
    return true;
}

bool MovieDecoder::nextFrame(std::vector<uint8_t>& rgba, double& seconds)
{
    if (!m_video) return false;
    for (;;) {
        if (receive(rgba, seconds)) return true;
        if (m_draining) return false;
        int rc = av_read_frame(m_format, m_packet);
        if (rc < 0) {
            // End of the file: flush what the decoder still holds.
            m_draining = true;
            avcodec_send_packet(m_video, nullptr);
            continue;
        }
        if (m_packet->stream_index == m_stream) {
            rc = avcodec_send_packet(m_video, m_packet);
            if (rc < 0 && rc != AVERROR(EAGAIN)) {
                CCLog("[MovieDecoder] broken video packet: %s", avError(rc).c_str());
                av_packet_unref(m_packet);
                return false;
            }
        }
        av_packet_unref(m_packet);
    }
}

bool MovieDecoder::decodeAudio(const std::string& path, std::vector<int16_t>& samples, double maxSeconds)
{
    samples.clear();
    quietLibraries();
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return false;
    int index = -1;
    AVCodecContext* audio = nullptr;
    if (avformat_find_stream_info(format, nullptr) >= 0) audio = openStream(format, AVMEDIA_TYPE_AUDIO, index);
    if (!audio) {
        avformat_close_input(&format);
        return false;
    }
    SwrContext* swr = nullptr;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_S16, 44100, &audio->ch_layout, audio->sample_fmt,
                        audio->sample_rate, 0, nullptr);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    const size_t cap = (size_t)(maxSeconds * 44100) * 2;
    bool ok = swr && swr_init(swr) >= 0 && frame && packet;
    auto drain = [&]() {
        while (avcodec_receive_frame(audio, frame) == 0) {
            int room = swr_get_out_samples(swr, frame->nb_samples);
            if (room > 0 && samples.size() < cap) {
                size_t at = samples.size();
                samples.resize(at + (size_t)room * 2);
                uint8_t* out[1] = {reinterpret_cast<uint8_t*>(samples.data() + at)};
                int got = swr_convert(swr, out, room, (const uint8_t**)frame->extended_data, frame->nb_samples);
                samples.resize(at + (size_t)(got > 0 ? got : 0) * 2);
            }
            av_frame_unref(frame);
        }
    };
    while (ok && samples.size() < cap && av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == index && avcodec_send_packet(audio, packet) >= 0) drain();
        av_packet_unref(packet);
    }
    if (ok) {
        avcodec_send_packet(audio, nullptr);
        drain();
    }
    if (samples.size() > cap) samples.resize(cap);
    av_packet_free(&packet);
    av_frame_free(&frame);
    swr_free(&swr);
    avcodec_free_context(&audio);
    avformat_close_input(&format);
    return ok && !samples.empty();
}

bool MovieDecoder::writeWav(const std::string& path, const std::vector<int16_t>& samples)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const uint32_t dataBytes = (uint32_t)(samples.size() * 2);
    auto u32 = [&](uint32_t v) {
        uint8_t b[4] = {(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16), (uint8_t)(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto u16 = [&](uint16_t v) {
        uint8_t b[2] = {(uint8_t)v, (uint8_t)(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(2);
    u32(44100);
    u32(44100 * 4);
    u16(4);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(dataBytes);
    for (int16_t s : samples) u16((uint16_t)s);
    bool ok = std::ferror(f) == 0;
    return std::fclose(f) == 0 && ok;
}

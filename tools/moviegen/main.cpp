// Writes the bundle's sample movie: a few seconds of moving colour bars with a count-up
// tone, MPEG-4 video and AAC sound in an MP4 file, with FFmpeg's own encoders; or a sample
// sound effect: a short fading chime of two notes in an MP3 file (LAME through FFmpeg).
//   kav_moviegen OUT.mp4 [seconds] [width] [height]
//   kav_moviegen OUT.mp3 HERTZ
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Also the time base denominators, so a video pts counts frames and an audio pts counts samples.
const int kFps = 24;
const int kRate = 44100;

// Adds FFmpeg's text for rc when it is nonzero, and returns false so callers can write return
// fail(...).
bool fail(const char* what, int rc = 0)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    if (rc) av_strerror(rc, text, sizeof text);
    std::fprintf(stderr, "kav_moviegen: %s %s\n", what, text);
    return false;
}

// Sends a frame, or nullptr to start draining, then writes every packet the encoder has ready;
// true when the loop ends on EAGAIN (wants more input) or AVERROR_EOF (drained), false on any
// other result.
bool writePackets(AVFormatContext* out, AVCodecContext* enc, AVStream* stream, AVFrame* frame)
{
    if (avcodec_send_frame(enc, frame) < 0) return fail("encoding failed");
    AVPacket* pkt = av_packet_alloc();
    int rc;
    while ((rc = avcodec_receive_packet(enc, pkt)) == 0) {
        // Writing the header may change the stream's time base, so timestamps are converted: at
        // 1/12288, video pts 5 in 1/24 becomes 2560.
        av_packet_rescale_ts(pkt, enc->time_base, stream->time_base);
        pkt->stream_index = stream->index;
        if (av_interleaved_write_frame(out, pkt) < 0) {
            av_packet_free(&pkt);
            return fail("cannot write a packet");
        }
    }
    av_packet_free(&pkt);
    return rc == AVERROR(EAGAIN) || rc == AVERROR_EOF;
}

// Encoders are opened and their parameters copied before the file opens and the header is written;
// frames follow, then draining and the trailer.
bool run(const std::string& path, int seconds, int width, int height)
{
    AVFormatContext* out = nullptr;
    if (avformat_alloc_output_context2(&out, nullptr, "mp4", path.c_str()) < 0) return fail("no mp4 muxer");

    const AVCodec* vcodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    const AVCodec* acodec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!vcodec || !acodec) return fail("no MPEG-4 or AAC encoder");

    AVStream* vs = avformat_new_stream(out, nullptr);
    AVCodecContext* venc = avcodec_alloc_context3(vcodec);
    venc->width = width;
    venc->height = height;
    venc->time_base = AVRational{1, kFps};
    venc->framerate = AVRational{kFps, 1};
    venc->pix_fmt = AV_PIX_FMT_YUV420P;
    venc->gop_size = 12;
    venc->bit_rate = 400000;
    // Set before avcodec_open2 so the encoder puts its setup data in extradata for the MP4 header.
    if (out->oformat->flags & AVFMT_GLOBALHEADER) venc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int rc = avcodec_open2(venc, vcodec, nullptr);
    if (rc < 0) return fail("cannot open the video encoder", rc);
    // Copied after opening so the extradata and frame size made by the open reach the stream.
    avcodec_parameters_from_context(vs->codecpar, venc);
    vs->time_base = venc->time_base;

    AVStream* as = avformat_new_stream(out, nullptr);
    AVCodecContext* aenc = avcodec_alloc_context3(acodec);
    // Planar: one float plane per channel, written as data[c] in the sample loop.
    aenc->sample_fmt = AV_SAMPLE_FMT_FLTP;
    aenc->sample_rate = kRate;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    av_channel_layout_copy(&aenc->ch_layout, &stereo);
    aenc->bit_rate = 96000;
    aenc->time_base = AVRational{1, kRate};
    if (out->oformat->flags & AVFMT_GLOBALHEADER) aenc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((rc = avcodec_open2(aenc, acodec, nullptr)) < 0) return fail("cannot open the audio encoder", rc);
    avcodec_parameters_from_context(as->codecpar, aenc);
    as->time_base = aenc->time_base;

    if ((rc = avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) return fail("cannot create the file", rc);
    if ((rc = avformat_write_header(out, nullptr)) < 0) return fail("cannot write the header", rc);

    AVFrame* vf = av_frame_alloc();
    vf->format = venc->pix_fmt;
    vf->width = width;
    vf->height = height;
    av_frame_get_buffer(vf, 0);
    AVFrame* af = av_frame_alloc();
    af->format = aenc->sample_fmt;
    // The encoder's fixed frame size; every audio frame sent holds exactly this many samples.
    af->nb_samples = aenc->frame_size;
    af->sample_rate = kRate;
    av_channel_layout_copy(&af->ch_layout, &aenc->ch_layout);
    av_frame_get_buffer(af, 0);

    const int frames = seconds * kFps;
    const long long totalSamples = (long long)seconds * kRate;
    long long sampleAt = 0;
    for (int i = 0; i < frames; ++i) {
        // The encoder may still hold the previous buffer; this gets a private one before it is
        // overwritten.
        av_frame_make_writable(vf);
        // Eight colour bars that slide one bar per second, with a white band per frame.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Bars 0-7 across, shifted one per second: width 320, x 100 at frame 30 gives
                // (2+1)%8 = 3, luma 115; the band covers rows within 2 of i*height/frames, row 90
                // at frame 24 of 48 for height 180.
                int bar = ((x * 8 / width) + i / kFps) % 8;
                bool band = std::abs(y - (i * height / frames)) < 3;
                vf->data[0][y * vf->linesize[0] + x] = (uint8_t)(band ? 235 : 40 + bar * 25);
            }
        // Chroma planes are half size, hence the even sizes main requires; x*16/width gives the
        // same bar as luma column 2x.
        for (int y = 0; y < height / 2; ++y)
            for (int x = 0; x < width / 2; ++x) {
                int bar = ((x * 16 / width) + i / kFps) % 8;
                vf->data[1][y * vf->linesize[1] + x] = (uint8_t)(64 + bar * 16);
                vf->data[2][y * vf->linesize[2] + x] = (uint8_t)(192 - bar * 16);
            }
        vf->pts = i;
        if (!writePackets(out, venc, vs, vf)) return false;

        // The sound up to this frame's end: a tone that rises each second.
        const long long until = std::min(totalSamples, (long long)(i + 1) * kRate / kFps);
        while (sampleAt + af->nb_samples <= until) {
            av_frame_make_writable(af);
            for (int c = 0; c < 2; ++c) {
                float* d = reinterpret_cast<float*>(af->data[c]);
                for (int s = 0; s < af->nb_samples; ++s) {
                    double t = (double)(sampleAt + s) / kRate;
                    // The same 0.2-amplitude sine in both channels, 440 Hz plus 110 Hz per elapsed
                    // whole second: 440, then 550.
                    d[s] = (float)(0.2 * std::sin(2 * M_PI * (440.0 + 110.0 * (int)t) * t));
                }
            }
            af->pts = sampleAt;
            sampleAt += af->nb_samples;
            if (!writePackets(out, aenc, as, af)) return false;
        }
    }
    // Both encoders are drained before the trailer, which writes the MP4 index after the last
    // packet.
    if (!writePackets(out, venc, vs, nullptr) || !writePackets(out, aenc, as, nullptr)) return false;
    av_write_trailer(out);
    av_frame_free(&vf);
    av_frame_free(&af);
    avcodec_free_context(&venc);
    avcodec_free_context(&aenc);
    // Freeing the context does not close pb, so the file is closed first.
    avio_closep(&out->pb);
    avformat_free_context(out);
    return true;
}

// Two notes, HERTZ then a fifth above, each fading out; 0.35 s, mono.
bool runSound(const std::string& path, double hertz)
{
    AVFormatContext* out = nullptr;
    if (avformat_alloc_output_context2(&out, nullptr, "mp3", path.c_str()) < 0) return fail("no mp3 muxer");
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MP3);
    if (!codec) return fail("no MP3 encoder");
    AVStream* st = avformat_new_stream(out, nullptr);
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    // The first listed format, or S16P if none; the loop writes float, 32-bit or 16-bit samples to
    // match, into data[0] only, which is enough for one channel whether planar or packed.
    enc->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16P;
    enc->sample_rate = kRate;
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    av_channel_layout_copy(&enc->ch_layout, &mono);
    enc->bit_rate = 64000;
    enc->time_base = AVRational{1, kRate};
    int rc = avcodec_open2(enc, codec, nullptr);
    if (rc < 0) return fail("cannot open the audio encoder", rc);
    avcodec_parameters_from_context(st->codecpar, enc);
    st->time_base = enc->time_base;
    if ((rc = avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) return fail("cannot create the file", rc);
    if ((rc = avformat_write_header(out, nullptr)) < 0) return fail("cannot write the header", rc);

    AVFrame* f = av_frame_alloc();
    f->format = enc->sample_fmt;
    // 1152 samples make one MPEG-1 Layer III frame.
    f->nb_samples = enc->frame_size > 0 ? enc->frame_size : 1152;
    f->sample_rate = kRate;
    av_channel_layout_copy(&f->ch_layout, &enc->ch_layout);
    av_frame_get_buffer(f, 0);
    // 15435 samples; with 1152-sample frames that is 14 frames, the last 693 samples made zero by
    // the n < total test.
    const long long total = kRate * 35 / 100;
    for (long long at = 0; at < total; at += f->nb_samples) {
        av_frame_make_writable(f);
        for (int i = 0; i < f->nb_samples; ++i) {
            const long long n = at + i;
            const double t = (double)n / kRate;
            // The second note starts at total/2 = 7717 (about 0.175 s) at 1.5 times hertz, 990 Hz
            // for 660; local restarts its fade, and exp(-18*local) ends each note near 0.04 of its
            // start.
            const bool second = n >= total / 2;
            const double local = second ? t - 0.175 : t;
            double v = n < total ? 0.4 * std::exp(-local * 18) * std::sin(2 * M_PI * hertz * (second ? 1.5 : 1) * t) : 0;
            if (enc->sample_fmt == AV_SAMPLE_FMT_FLTP || enc->sample_fmt == AV_SAMPLE_FMT_FLT)
                reinterpret_cast<float*>(f->data[0])[i] = (float)v;
            else if (enc->sample_fmt == AV_SAMPLE_FMT_S32P || enc->sample_fmt == AV_SAMPLE_FMT_S32)
                reinterpret_cast<int32_t*>(f->data[0])[i] = (int32_t)(v * 2147483647.0);
            else
                reinterpret_cast<int16_t*>(f->data[0])[i] = (int16_t)(v * 32767.0);
        }
        f->pts = at;
        if (!writePackets(out, enc, st, f)) return false;
    }
    if (!writePackets(out, enc, st, nullptr)) return false;
    av_write_trailer(out);
    av_frame_free(&f);
    avcodec_free_context(&enc);
    avio_closep(&out->pb);
    avformat_free_context(out);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // A name longer than .mp3 and ending in it picks the sound; HERTZ defaults to 660, and atof's
    // 0 for bad text fails the range test.
    const std::string target = argc > 1 ? argv[1] : "";
    if (target.size() > 4 && target.compare(target.size() - 4, 4, ".mp3") == 0) {
        const double hertz = argc > 2 ? std::atof(argv[2]) : 660;
        if (hertz < 50 || hertz > 5000) {
            std::fprintf(stderr, "kav_moviegen: a sound's pitch is 50-5000 Hz\n");
            return 2;
        }
        av_log_set_level(AV_LOG_ERROR);
        return runSound(target, hertz) ? 0 : 1;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.mp4 [seconds] [width] [height] | OUT.mp3 HERTZ\n", argv[0]);
        return 2;
    }
    // atoi's 0 for bad text fails the checks; exit 2 means bad arguments, 1 a failed encode.
    int seconds = argc > 2 ? std::atoi(argv[2]) : 2;
    int width = argc > 3 ? std::atoi(argv[3]) : 320;
    int height = argc > 4 ? std::atoi(argv[4]) : 180;
    if (seconds < 1 || seconds > 60 || width < 16 || height < 16 || width > 1920 || height > 1080 || width % 2 ||
        height % 2) {
        std::fprintf(stderr, "kav_moviegen: seconds 1-60, even sizes 16-1920 x 16-1080\n");
        return 2;
    }
    av_log_set_level(AV_LOG_ERROR);
    // Any other name is written as MP4.
    return run(argv[1], seconds, width, height) ? 0 : 1;
}

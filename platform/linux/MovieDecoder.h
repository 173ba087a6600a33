// Reads a movie file with FFmpeg's libraries (loaded at the first use): its video frames as
// RGBA pictures with their times, and its sound as 16-bit stereo samples at 44.1 kHz.
#ifndef KAV_MOVIE_DECODER_H
#define KAV_MOVIE_DECODER_H

#include <cstdint>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

class MovieDecoder {
public:
    // Pictures larger than this on either side are refused.
    static constexpr int kMaxSide = 4096;

    MovieDecoder() = default;
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    // False (with a log line) for a file that is missing, not a movie, or has no video.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return m_video != nullptr; }

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Seconds; 0 when the file does not say.
    double duration() const { return m_duration; }

    // The next picture (width * height * 4 bytes, top row first) and its time in seconds
    // from the start; false at the end of the movie or on a broken stream.
    bool nextFrame(std::vector<uint8_t>& rgba, double& seconds);

    // The whole sound track of a movie, interleaved stereo at 44100 Hz, at most maxSeconds.
    // False when it has none.
    static bool decodeAudio(const std::string& path, std::vector<int16_t>& samples, double maxSeconds);
    // The samples as a WAV file.
    static bool writeWav(const std::string& path, const std::vector<int16_t>& samples);

private:
    bool receive(std::vector<uint8_t>& rgba, double& seconds);

    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_video = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_scale = nullptr;
    int m_stream = -1;
    int m_width = 0;
    int m_height = 0;
    double m_timeBase = 0;
    double m_duration = 0;
    bool m_draining = false;
};

#endif

#ifndef DOD_STREAM_H
#define DOD_STREAM_H

#include <cstdio>
#include <string>

// Copies length bytes, first to last.
void dod_memcpy(void* destination, void const* source, unsigned long length);

namespace Dod {

// Raw byte stream: no byte-order conversion, no text mode, no own buffering.
class Stream {
public:
    enum Status { GOOD = 0, FAILED = 1, END = 1, CLOSED = 2 };
    enum SeekMode { SEEK_FROM_START = 0, SEEK_FROM_CURRENT = 1, SEEK_FROM_END = 2 };

    Stream() = default;
    virtual ~Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    virtual void close() { set_status(CLOSED); }
    virtual unsigned char* data() = 0;
    virtual unsigned char* pointer() = 0;
    virtual unsigned int size() const = 0;
    virtual unsigned int position() const = 0;
    virtual bool seek(unsigned int offset, SeekMode mode) = 0;
    virtual int read(void* buffer, unsigned int length) = 0;
    virtual int write(void const* buffer, unsigned int length) = 0;
    virtual bool eof() const { return true; }
    virtual void flush() {}
    virtual void setAutoRelease(bool) {}

    void set_status(Status status) { m_status = status; }
    Status status() const { return m_status; }

private:
    Status m_status = CLOSED;
};

// A C library file. The size is measured when the file is opened.
class FileStream : public Stream {
public:
    // Opens path at once when it is not empty (see open()).
    explicit FileStream(std::string const& path = std::string(), char const* mode = nullptr);
    ~FileStream() override;

    // A null mode opens an existing file for read and update, else creates it.
    bool open(std::string const& path, char const* mode = nullptr);
    void close() override;
    unsigned char* data() override { return nullptr; }
    unsigned char* pointer() override { return nullptr; }
    unsigned int size() const override { return m_size; }
    unsigned int position() const override;
    // False without a file or when the C library refuses the seek.
    bool seek(unsigned int offset, SeekMode mode) override;
    int read(void* buffer, unsigned int length) override;
    int write(void const* buffer, unsigned int length) override;
    bool eof() const override;
    void flush() override;

    const std::string& path() const { return m_path; }

private:
    FILE* m_file = nullptr;
    std::string m_path;
    unsigned int m_size = 0;
};

// A fixed heap buffer; reads and writes are clamped to it, it never grows.
class MemStream : public Stream {
public:
    explicit MemStream(unsigned int size);
    ~MemStream() override;

    void setAutoRelease(bool autoRelease) override { m_autoRelease = autoRelease; }
    void close() override;
    unsigned char* data() override { return m_data; }
    unsigned char* pointer() override { return m_data ? m_data + m_position : nullptr; }
    unsigned int size() const override { return m_size; }
    unsigned int position() const override { return m_position; }
    // Mode 1 counts from the current position, any other mode from the start.
    bool seek(unsigned int offset, SeekMode mode) override;
    int read(void* buffer, unsigned int length) override;
    int write(void const* buffer, unsigned int length) override;
    bool eof() const override { return m_position >= m_size; }

private:
    // Copies up to length bytes between outside and the position, then moves
    // the position past them.
    int transfer(void* outside, unsigned int length, bool intoStream);

    unsigned int m_position = 0;
    unsigned char* m_data = nullptr;
    unsigned int m_size = 0;
    bool m_autoRelease = true;
};

} // namespace Dod

#endif

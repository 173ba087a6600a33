/*
 * Two Stream implementations over one interface with a status flag: FileStream forwards to a C
 * library FILE and measures its size on open; MemStream reads and writes a fixed heap buffer.
 * MemStream's read and write both go through transfer(), which clamps the length to what remains
 * and then moves the position by seek().
 */
#include "Stream.h"

#include <new>

void dod_memcpy(void* destination, void const* source, unsigned long length)
{
    unsigned char* to = static_cast<unsigned char*>(destination);
    const unsigned char* from = static_cast<const unsigned char*>(source);
    // Copies forward one byte at a time, so overlap where destination lies before source still
    // copies correctly.
    for (unsigned long i = 0; i < length; ++i)
        to[i] = from[i];
}

namespace Dod {

FileStream::FileStream(std::string const& path, char const* mode)
{
    if (!path.empty())
        open(path, mode);
}

FileStream::~FileStream()
{
    FileStream::close();
}

bool FileStream::open(std::string const& path, char const* mode)
{
    // Any earlier file is closed first, so status ends GOOD or FAILED for this path only.
    close();
    if (mode) {
        m_file = fopen(path.c_str(), mode);
    } else {
        // "rb+" never creates; "wb+", tried only when that fails, creates the file.
        m_file = fopen(path.c_str(), "rb+");
        if (!m_file)
            m_file = fopen(path.c_str(), "wb+");
    }
    if (!m_file) {
        set_status(FAILED);
        return false;
    }
    long length = 0;
    // A failed seek or ftell (-1) leaves the size at 0.
    if (fseek(m_file, 0, SEEK_END) == 0)
        length = ftell(m_file);
    m_size = length > 0 ? static_cast<unsigned int>(length) : 0;
    // Back to the start so the first read begins at byte 0.
    fseek(m_file, 0, SEEK_SET);
    m_path = path;
    set_status(GOOD);
    return true;
}

void FileStream::close()
{
    if (m_file) {
        fclose(m_file);
        m_file = nullptr;
    }
    set_status(CLOSED);
}

unsigned int FileStream::position() const
{
    if (!m_file)
        return 0;
    long pos = ftell(m_file);
    // An ftell error (-1) is reported as position 0.
    return pos > 0 ? static_cast<unsigned int>(pos) : 0;
}

bool FileStream::seek(unsigned int offset, SeekMode mode)
{
    if (!m_file)
        return false;
    int whence = SEEK_SET;
    if (mode == SEEK_FROM_CURRENT)
        whence = SEEK_CUR;
    else if (mode == SEEK_FROM_END)
        whence = SEEK_END;
    return fseek(m_file, static_cast<long>(offset), whence) == 0;
}

int FileStream::read(void* buffer, unsigned int length)
{
    if (!m_file || !buffer)
        return 0;
    return static_cast<int>(fread(buffer, 1, length, m_file));
}

int FileStream::write(void const* buffer, unsigned int length)
{
    if (!m_file || !buffer)
        return 0;
    return static_cast<int>(fwrite(buffer, 1, length, m_file));
}

bool FileStream::eof() const
{
    return !m_file || feof(m_file) != 0;
}

void FileStream::flush()
{
    if (m_file)
        fflush(m_file);
}

MemStream::MemStream(unsigned int size)
{
    // A size of 0 still allocates one byte; a failed allocation leaves m_data null and size 0, and
    // transfer() then returns -1.
    m_data = new (std::nothrow) unsigned char[size ? size : 1];
    m_size = m_data ? size : 0;
    set_status(GOOD);
}

MemStream::~MemStream()
{
    MemStream::close();
}

void MemStream::close()
{
    // With auto-release off the buffer is kept and m_data stays set.
    if (m_autoRelease && m_data) {
        delete[] m_data;
        m_data = nullptr;
    }
    set_status(CLOSED);
}

bool MemStream::seek(unsigned int offset, SeekMode mode)
{
    // Summed in 64 bits so position plus offset can't wrap past the size check.
    unsigned long long target = offset;
    if (mode == SEEK_FROM_CURRENT)
        target += m_position;
    if (target > m_size)
        return false;
    m_position = static_cast<unsigned int>(target);
    // Reaching the end sets END; a later seek back sets GOOD again.
    set_status(m_position >= m_size ? END : GOOD);
    return true;
}

int MemStream::transfer(void* outside, unsigned int length, bool intoStream)
{
    if (status() == CLOSED || !m_data || !outside)
        return -1;
    if (length == 0)
        return 0;
    // Clamped to what is left: size 10, position 8, length 5 gives 2 bytes.
    unsigned int left = m_size - m_position;
    if (length > left)
        length = left;
    if (intoStream)
        dod_memcpy(m_data + m_position, outside, length);
    else
        dod_memcpy(outside, m_data + m_position, length);
    // Can't fail: position plus the clamped length is at most the size.
    seek(length, SEEK_FROM_CURRENT);
    return static_cast<int>(length);
}

int MemStream::read(void* buffer, unsigned int length)
{
    return transfer(buffer, length, false);
}

int MemStream::write(void const* buffer, unsigned int length)
{
    // Only read from: the stream is the destination.
    return transfer(const_cast<void*>(buffer), length, true);
}

} // namespace Dod

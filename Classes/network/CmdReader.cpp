/*
 * Reads one received command field by field, never past the bytes that arrived. Every advancing
 * read goes through take(), which checks the requested count against what is left and moves the
 * offset. The offset never exceeds m_length: the constructor, take(), seek() and cstring() each
 * keep it that way. That is why m_length - m_offset cannot wrap. fail() keeps only the first
 * reason, and every later read sees m_ok false and leaves the offset and outputs at their zero
 * values.
 */
#include "CmdReader.h"

#include <cstdio>

#include <google/protobuf/message_lite.h>

#include "CCLog.h"

CmdReader::CmdReader(const void* command, size_t length)
    : m_data(static_cast<const unsigned char*>(command)), m_length(command ? length : 0)
{
    // On failure the offset stays at 0, and every later read is refused because m_ok is false.
    if (!command || length < HEADER_SIZE)
        fail("shorter than the header");
    else
        m_offset = HEADER_SIZE;
}

uint16_t CmdReader::cmdId() const
{
    uint16_t id = 0;
    // Works even on a failed reader, so logFailure() can name the command; a command of 0 or 1
    // bytes reports id 0.
    if (m_data && m_length >= sizeof(id))
        std::memcpy(&id, m_data, sizeof(id));
    return id;
}

bool CmdReader::logFailure(const char* where) const
{
    if (!m_ok)
        cocos2d::CCLog("%scommand %u of %zu bytes dropped: %s", where ? where : "", cmdId(),
                       m_length, m_error.c_str());
    return m_ok;
}

CmdReader& CmdReader::fail(const std::string& reason)
{
    // Only the first failure is recorded, so the log names the read that went wrong first, not its
    // consequences.
    if (m_ok) {
        m_ok = false;
        m_error = reason;
    }
    return *this;
}

bool CmdReader::take(size_t count, const char* what)
{
    if (!m_ok)
        return false;
    // Compares against what is left rather than computing m_offset + count, which a huge received
    // count could overflow. Example: length 10, offset 6, count 8 gives 8 > 4 and fails.
    if (count > m_length - m_offset) {
        char text[128];
        snprintf(text, sizeof(text), "%s of %zu bytes at %zu runs past the end", what, count,
                 m_offset);
        fail(text);
        return false;
    }
    m_offset += count;
    return true;
}

CmdReader& CmdReader::seek(size_t offset)
{
    if (m_ok && offset > m_length) {
        char text[96];
        snprintf(text, sizeof(text), "offset %zu is past the end", offset);
        return fail(text);
    }
    if (m_ok)
        m_offset = offset;
    return *this;
}

CmdReader& CmdReader::skip(size_t count)
{
    take(count, "gap");
    return *this;
}

CmdReader& CmdReader::text(size_t width, std::string& out)
{
    out.clear();
    if (take(width, "text")) {
        // take() has already advanced the offset, so the field starts width bytes back.
        const char* p = reinterpret_cast<const char*>(m_data + m_offset - width);
        out.assign(p, strnlen(p, width));
    }
    return *this;
}

CmdReader& CmdReader::terminatedText(size_t width, std::string& out)
{
    out.clear();
    const size_t start = m_offset;
    if (!take(width, "text"))
        return *this;
    const char* p = reinterpret_cast<const char*>(m_data + start);
    const size_t n = strnlen(p, width);
    // A full width without a NUL means the field has no terminator inside it.
    if (n == width) {
        char reason[96];
        snprintf(reason, sizeof(reason), "text at %zu has no terminator in its %zu bytes", start,
                 width);
        return fail(reason);
    }
    out.assign(p, n);
    return *this;
}

CmdReader& CmdReader::cstring(std::string& out)
{
    out.clear();
    if (!m_ok)
        return *this;
    const char* p = reinterpret_cast<const char*>(m_data + m_offset);
    const size_t room = m_length - m_offset;
    const size_t n = strnlen(p, room);
    // With nothing left, room is 0 and strnlen returns 0, so an exhausted reader fails here too.
    if (n == room) {
        char reason[96];
        snprintf(reason, sizeof(reason), "text at %zu is not terminated", m_offset);
        return fail(reason);
    }
    out.assign(p, n);
    // The +1 steps over the NUL; since n < room, the offset stays within the length.
    m_offset += n + 1;
    return *this;
}

CmdReader& CmdReader::bytes(size_t count, const unsigned char*& out)
{
    out = nullptr;
    if (take(count, "bytes"))
        out = m_data + m_offset - count;
    return *this;
}

CmdReader& CmdReader::counted(const unsigned char*& out, uint32_t& count, unsigned countWidth)
{
    out = nullptr;
    count = 0;
    switch (countWidth) {
    // On an already failed reader these reads yield 0, and take(0) below still refuses because
    // m_ok is false.
    case 1: count = u8(); break;
    case 2: count = u16(); break;
    case 4: count = u32(); break;
    default: return fail("bad count width");
    }
    // A failed block resets count to 0, so callers never hold a count with no bytes behind it.
    if (!take(count, "counted bytes"))
        count = 0;
    else
        out = m_data + m_offset - count;
    return *this;
}

CmdReader& CmdReader::skipCounted(unsigned countWidth)
{
    const unsigned char* bytes = nullptr;
    uint32_t count = 0;
    return counted(bytes, count, countWidth);
}

CmdReader& CmdReader::message(google::protobuf::MessageLite& message, unsigned countWidth)
{
    const unsigned char* bytes = nullptr;
    uint32_t count = 0;
    counted(bytes, count, countWidth);
    if (!m_ok) {
        message.Clear();
        return *this;
    }
    if (!message.ParseFromArray(bytes, static_cast<int>(count))) {
        message.Clear();
        return fail("message " + message.GetTypeName() + " does not parse");
    }
    return *this;
}

CmdReader& CmdReader::expect(uint64_t count, size_t each)
{
    if (!m_ok)
        return *this;
    const uint64_t room = m_length - m_offset;
    // Divides the remainder instead of multiplying count by each, which could overflow. Example: 5
    // records of 4 bytes with 18 left gives 18 / 4 = 4 < 5, so it fails; each == 0 always passes.
    if (each != 0 && count > room / each) {
        char reason[128];
        snprintf(reason, sizeof(reason), "%llu records of %zu bytes do not fit the %llu left",
                 static_cast<unsigned long long>(count), each,
                 static_cast<unsigned long long>(room));
        fail(reason);
    }
    return *this;
}

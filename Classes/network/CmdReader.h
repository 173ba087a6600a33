#ifndef NETWORK_CMDREADER_H
#define NETWORK_CMDREADER_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace google {
namespace protobuf {
class MessageLite;
}
} // namespace google

// Reads the fields of one received command strictly inside the bytes that
// arrived. Every read names what it takes; a read that would pass the end
// (or a count that runs past it) fails, and once failed the reader stays
// failed: later reads yield 0 or empty and change nothing. Handlers read
// all their fields, then test ok() once and drop the command with
// logFailure() when it is false.
//
//   CmdReader r(cmd, length);            // at byte 6, after the header
//   uint8_t result = r.u8();
//   msg::heroinfo hero;
//   r.message(hero);                     // u32 count, then the bytes
//   if (!r.logFailure("[HeroCmdHandler::on_stRetHero]"))
//       return false;
class CmdReader {
public:
    enum : size_t { HEADER_SIZE = 6 };

    // Positioned after the 6-byte header; a command shorter than that
    // fails at once.
    CmdReader(const void* command, size_t length);

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    // What failed first (empty while ok), for the log line.
    const std::string& error() const { return m_error; }
    // Logs "<where>command <id> of <n> bytes dropped: <error>" when failed;
    // returns ok().
    bool logFailure(const char* where) const;

    size_t length() const { return m_length; }
    size_t offset() const { return m_offset; }
    size_t remaining() const { return m_ok ? m_length - m_offset : 0; }
    const unsigned char* data() const { return m_data; }
    // The 16-bit id at byte 0 (0 when the command is shorter).
    uint16_t cmdId() const;

    // Moves to an absolute offset (at most the length).
    CmdReader& seek(size_t offset);
    CmdReader& skip(size_t count);

    // One little-endian integer (or enum) at the current offset.
    template <class T>
    CmdReader& read(T& out)
    {
        static_assert(std::is_arithmetic<T>::value || std::is_enum<T>::value,
                      "plain numbers only");
        out = T();
        if (take(sizeof(T), "number"))
            std::memcpy(&out, m_data + m_offset - sizeof(T), sizeof(T));
        return *this;
    }
    uint8_t u8() { return get<uint8_t>(); }
    uint16_t u16() { return get<uint16_t>(); }
    uint32_t u32() { return get<uint32_t>(); }
    uint64_t u64() { return get<uint64_t>(); }
    int32_t i32() { return get<int32_t>(); }
    int64_t i64() { return get<int64_t>(); }

    // A fixed text field of `width` bytes, NUL-padded: the text up to its
    // first NUL, or all `width` bytes when it fills the field.
    CmdReader& text(size_t width, std::string& out);
    // The same, but a field without a terminator inside it fails.
    CmdReader& terminatedText(size_t width, std::string& out);
    // A zero-terminated text of any length; fails when no NUL follows
    // before the end. The reader moves past the NUL.
    CmdReader& cstring(std::string& out);

    // A view of the next `count` bytes (valid while the command is).
    CmdReader& bytes(size_t count, const unsigned char*& out);
    // A byte count of `countWidth` bytes (1, 2 or 4), then that many bytes.
    CmdReader& counted(const unsigned char*& out, uint32_t& count, unsigned countWidth = 4);
    // Moves past a counted block whose bytes are not wanted (a kind nobody reads).
    CmdReader& skipCounted(unsigned countWidth = 4);
    // A protobuf message behind its byte count; bytes that do not parse
    // fail the reader as well.
    CmdReader& message(google::protobuf::MessageLite& message, unsigned countWidth = 4);
    // Checks that `count` records of `each` bytes fit in what remains
    // (without reading them), so a loop over a received count stays inside.
    CmdReader& expect(uint64_t count, size_t each);

    // Marks the reader failed with a reason of the caller's (a value out of
    // range, say).
    CmdReader& fail(const std::string& reason);

private:
    template <class T>
    T get()
    {
        T value;
        read(value);
        return value;
    }
    bool take(size_t count, const char* what);

    const unsigned char* m_data;
    size_t m_length;
    size_t m_offset = 0;
    bool m_ok = true;
    std::string m_error;
};

#endif

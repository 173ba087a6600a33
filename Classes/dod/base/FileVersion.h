#ifndef DOD_FILEVERSION_H
#define DOD_FILEVERSION_H

#include <cstdint>
#include <string>
#include <vector>

namespace Dod {

class FileStream;

// One record of the version list "flist.dat": 144 bytes, little-endian numbers.
struct FileVersion {
    static const unsigned RECORD_SIZE = 144;
    static const unsigned NAME_SIZE = 128;

    char fileName[NAME_SIZE];  // relative path, NUL-terminated, zero padded
    uint32_t progressSize;     // bytes the download progress counts for the file
    uint32_t crc;              // CRC-32 of the unpacked content
    uint32_t fileSize;         // unpacked size
    uint32_t reserved;

    FileVersion();
    // Name cut to 127 bytes.
    void setFileName(const std::string& name);
    std::string getFileName() const;

    void toBytes(unsigned char out[RECORD_SIZE]) const;
    // The name is always terminated, whatever the bytes hold.
    static FileVersion fromBytes(const unsigned char in[RECORD_SIZE]);
};

// The version list file: a 32-bit count, then count records.
class FileVersionInfoList {
public:
    // Opens path for read and update, creating an empty file when missing.
    explicit FileVersionInfoList(const std::string& path);
    ~FileVersionInfoList();
    FileVersionInfoList(const FileVersionInfoList&) = delete;
    FileVersionInfoList& operator=(const FileVersionInfoList&) = delete;

    // Appends the file's records. A count that the file cannot hold is refused
    // with a log line and nothing is appended.
    virtual bool Load();
    virtual bool Save();
    void Clear() { m_records.clear(); }

    // Parses a whole list held in memory (same rules as Load).
    static bool parse(const unsigned char* data, unsigned long length, std::vector<FileVersion>& out);
    static std::vector<unsigned char> serialize(const std::vector<FileVersion>& records);

    std::vector<FileVersion>& records() { return m_records; }
    const std::vector<FileVersion>& records() const { return m_records; }
    void add(const FileVersion& record) { m_records.push_back(record); }
    size_t size() const { return m_records.size(); }
    // First record with that name, or null.
    const FileVersion* find(const std::string& name) const;
    bool isOpen() const;

private:
    std::vector<FileVersion> m_records;
    FileStream* m_stream;
};

// Which files travel packed (a 32-bit size, then one zlib stream).
class FilePack {
public:
    enum { PACKED = 0, PLAIN = 9 };
    // 9 for the extensions that are already compressed (case-sensitive), else 0.
    static uint8_t getCompressType(const std::string& name);

    // Unpacks a packed file; the declared size must be plausible and must match
    // what the stream inflates to. False with a log line otherwise.
    static bool unpack(const unsigned char* data, unsigned long length, std::vector<unsigned char>& out);
    static bool pack(const unsigned char* data, unsigned long length, std::vector<unsigned char>& out);

    // Upper bound accepted for a declared unpacked size.
    static const uint32_t MAX_UNPACKED_SIZE = 256u * 1024u * 1024u;
};

} // namespace Dod

#endif

/*
 * Reads and writes the version list as a 4-byte little-endian count followed by fixed 144-byte
 * records. Each record is a 128-byte name field followed by four little-endian 32-bit numbers at
 * offsets 128 to 140. FileVersionInfoList owns the stream it opens: Load appends the records
 * parsed from the whole file, and Save writes them from offset 0. FilePack decides by extension
 * whether a file is stored as it is or as a 4-byte unpacked size plus one zlib stream, and it
 * packs and unpacks that form.
 */
#include "FileVersion.h"

#include <zlib.h>

#include <cstring>

#include "CCLog.h"
#include "LittleEndian.h"
#include "Stream.h"
#include "SystemUtil.h"

namespace Dod {

FileVersion::FileVersion() : progressSize(0), crc(0), fileSize(0), reserved(0)
{
    memset(fileName, 0, sizeof(fileName));
}

void FileVersion::setFileName(const std::string& name)
{
    // Zeroing first means a shorter new name leaves no tail of the old one, and copying at most
    // NAME_SIZE - 1 bytes keeps the last byte zero.
    memset(fileName, 0, sizeof(fileName));
    memcpy(fileName, name.data(), name.size() < NAME_SIZE ? name.size() : NAME_SIZE - 1);
}

std::string FileVersion::getFileName() const
{
    // strnlen stops at the end of the field even when no NUL is present.
    return std::string(fileName, strnlen(fileName, NAME_SIZE));
}

void FileVersion::toBytes(unsigned char out[RECORD_SIZE]) const
{
    memcpy(out, fileName, NAME_SIZE);
    // The last byte is forced to zero, so every written name ends within its field.
    out[NAME_SIZE - 1] = 0;
    store_le32(out + 128, progressSize);
    store_le32(out + 132, crc);
    store_le32(out + 136, fileSize);
    store_le32(out + 140, reserved);
}

FileVersion FileVersion::fromBytes(const unsigned char in[RECORD_SIZE])
{
    FileVersion v;
    memcpy(v.fileName, in, NAME_SIZE);
    v.fileName[NAME_SIZE - 1] = 0;
    v.progressSize = load_le32(in + 128);
    v.crc = load_le32(in + 132);
    v.fileSize = load_le32(in + 136);
    v.reserved = load_le32(in + 140);
    return v;
}

// The stream is owned and deleted in the destructor; copying is deleted so two lists never share
// it.
FileVersionInfoList::FileVersionInfoList(const std::string& path) : m_stream(new FileStream(path, nullptr))
{
}

FileVersionInfoList::~FileVersionInfoList()
{
    delete m_stream;
}

bool FileVersionInfoList::isOpen() const
{
    return m_stream->status() == Stream::GOOD;
}

bool FileVersionInfoList::parse(const unsigned char* data, unsigned long length, std::vector<FileVersion>& out)
{
    if (!data || length < 4)
        return length == 0; // an empty list file holds no records
    const uint32_t count = load_le32(data);
    // Extra bytes are ignored. For example, length 292 gives room (292 - 4) / 144 = 2, so a count
    // of 3 is refused and a count of 1 reads only the first record.
    const unsigned long room = (length - 4) / FileVersion::RECORD_SIZE;
    if (count > room) {
        cocos2d::CCLog("[FileVersionInfoList::Load]记录数%u超出文件长度%lu", count, length);
        return false;
    }
    // Records are appended after those already in out, not put in their place.
    out.reserve(out.size() + count);
    for (uint32_t i = 0; i < count; ++i)
        out.push_back(FileVersion::fromBytes(data + 4 + size_t(i) * FileVersion::RECORD_SIZE));
    return true;
}

std::vector<unsigned char> FileVersionInfoList::serialize(const std::vector<FileVersion>& records)
{
    // The size is 4 plus 144 per record, and the count is stored cut to 32 bits.
    std::vector<unsigned char> bytes(4 + records.size() * FileVersion::RECORD_SIZE);
    store_le32(bytes.data(), static_cast<uint32_t>(records.size()));
    for (size_t i = 0; i < records.size(); ++i)
        records[i].toBytes(bytes.data() + 4 + i * FileVersion::RECORD_SIZE);
    return bytes;
}

bool FileVersionInfoList::Load()
{
    if (!isOpen()) {
        cocos2d::CCLog("[FileVersionInfoList::Load]文件未打开");
        return false;
    }
    // Measure now: the stream's size is the one seen at open, before any Save.
    if (!m_stream->seek(0, Stream::SEEK_FROM_END))
        return false;
    // After seeking to the end, the position is the file's length in bytes.
    const unsigned long length = m_stream->position();
    m_stream->seek(0, Stream::SEEK_FROM_START);
    // An empty file is a valid empty list, and m_records is left as it was.
    if (length == 0)
        return true;
    std::vector<unsigned char> bytes(length);
    // A short read fails before anything is parsed, so m_records stays unchanged.
    if (static_cast<unsigned long>(m_stream->read(bytes.data(), static_cast<unsigned>(length))) != length) {
        cocos2d::CCLog("[FileVersionInfoList::Load]读取失败 %s", m_stream->path().c_str());
        return false;
    }
    // parse appends to m_records, so Clear must come first for a fresh load.
    if (!parse(bytes.data(), length, m_records)) {
        cocos2d::CCLog("[FileVersionInfoList::Load]版本列表损坏 %s", m_stream->path().c_str());
        return false;
    }
    return true;
}

bool FileVersionInfoList::Save()
{
    if (!isOpen()) {
        cocos2d::CCLog("[FileVersionInfoList::Save]文件未打开");
        return false;
    }
    std::vector<unsigned char> bytes = serialize(m_records);
    // The list is written from offset 0, and the flush runs whether or not the write completed.
    if (!m_stream->seek(0, Stream::SEEK_FROM_START))
        return false;
    bool ok = static_cast<size_t>(m_stream->write(bytes.data(), static_cast<unsigned>(bytes.size()))) == bytes.size();
    m_stream->flush();
    if (!ok)
        cocos2d::CCLog("[FileVersionInfoList::Save]写入失败 %s", m_stream->path().c_str());
    return ok;
}

const FileVersion* FileVersionInfoList::find(const std::string& name) const
{
    // The comparison uses the terminated name; with duplicate names, the first record wins.
    for (const FileVersion& v : m_records)
        if (v.getFileName() == name)
            return &v;
    return nullptr;
}

uint8_t FilePack::getCompressType(const std::string& name)
{
    static const char* const plain[] = {"png", "fo", "mp3", "jpeg", "jpg", "ccz", "kavdata", "webp"};
    const size_t dot = name.rfind('.');
    // A name without a dot is compared whole, so a file named exactly "png" counts as plain.
    const std::string ext = dot == std::string::npos ? name : name.substr(dot + 1);
    for (const char* p : plain)
        if (ext == p)
            return PLAIN;
    return PACKED;
}

bool FilePack::unpack(const unsigned char* data, unsigned long length, std::vector<unsigned char>& out)
{
    if (!data || length < 4) {
        cocos2d::CCLog("[FilePack::unpack]文件过短 %lu", length);
        return false;
    }
    const uint32_t size = load_le32(data);
    const unsigned long body = length - 4;
    // zlib cannot inflate more than about 1032 bytes per input byte.
    if (size > MAX_UNPACKED_SIZE || size > body * 1032ull + 64) {
        cocos2d::CCLog("[FilePack::unpack]长度错误 %u (压缩长度 %lu)", size, body);
        return false;
    }
    std::vector<unsigned char> buffer;
    // A declared size of 0 still gets a one-byte buffer, so data() points to real memory; the
    // buffer is cut back to 0 after inflating.
    buffer.resize(size ? size : 1);
    unsigned long produced = size;
    // The inflated count must equal the declared size, or the file is refused.
    if (!SystemUtil::zlibUncompress(data + 4, body, buffer.data(), produced) || produced != size) {
        cocos2d::CCLog("[FilePack::unpack]解压失败 %u/%lu", size, produced);
        return false;
    }
    buffer.resize(size);
    // out is replaced only on success; on any failure it keeps its previous contents.
    out.swap(buffer);
    return true;
}

bool FilePack::pack(const unsigned char* data, unsigned long length, std::vector<unsigned char>& out)
{
    static const unsigned char empty = 0;
    // Null data is packed as an empty input of length 0.
    if (!data) {
        data = &empty;
        length = 0;
    }
    if (length > MAX_UNPACKED_SIZE)
        return false;
    // compressBound gives zlib's worst-case output size; after compress, bound holds the real
    // compressed length, which the final resize keeps.
    uLongf bound = compressBound(static_cast<uLong>(length));
    std::vector<unsigned char> buffer(4 + bound);
    if (compress(buffer.data() + 4, &bound, data, static_cast<uLong>(length)) != Z_OK)
        return false;
    // The size header is written only after compression has succeeded.
    store_le32(buffer.data(), static_cast<uint32_t>(length));
    buffer.resize(4 + bound);
    out.swap(buffer);
    return true;
}

} // namespace Dod

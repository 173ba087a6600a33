/*
 * Checks the base library's file and checksum helpers against known values and the test fixtures.
 * Both CRC-32 routines are compared with zlib's crc32 over many lengths and misalignments. The
 * zlib uncompress wrapper and the UTF-8 width and prefix helpers are each run on worked cases.
 * FileVersion records are checked byte by byte, and so is the list's parse, serialize, save and
 * load through a scratch file. FilePack's compress type by file ending and its pack and unpack
 * round trip are tested on good and broken fixtures. Failures are checked through the log text
 * captured from stdout.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "FileVersion.h"
#include "SystemUtil.h"
#include "TestFiles.h"

namespace {

using Dod::FilePack;
using Dod::FileVersion;
using Dod::FileVersionInfoList;
using Dod::SystemUtil;

TEST(Crc32, CheckValueAndAgreementWithZlib)
{
    unsigned char check[] = "123456789";
    // 0xCBF43926 is the standard CRC-32 check value for "123456789". A length of 0 must give 0.
    EXPECT_EQ(SystemUtil::GeneratorCRC32(check, 9), 0xCBF43926u);
    EXPECT_EQ(SystemUtil::GeneratorCRC32(check, 0), 0u);

    // Every length around the 16-byte blocks and every misalignment.
    std::mt19937 rng(7);
    std::vector<unsigned char> data(5000);
    for (auto& b : data)
        b = static_cast<unsigned char>(rng());
    for (size_t offset = 0; offset < 4; ++offset) {
        // The length goes 1, 8, …, 295, 302 in steps of 7, then in steps of 253 up to the end of
        // the data. Each length is tried at start offsets 0 to 3, and both routines must equal
        // zlib each time.
        for (size_t len = 1; len + offset <= data.size(); len += (len < 300 ? 7 : 253)) {
            // Starting zlib's crc32 from 0 gives the plain CRC-32 that both routines are held to.
            uLong expected = crc32(0L, data.data() + offset, static_cast<uInt>(len));
            ASSERT_EQ(SystemUtil::GeneratorCRC32(data.data() + offset, len), expected) << offset << "/" << len;
            ASSERT_EQ(SystemUtil::tableCRC32(data.data() + offset, len), expected) << offset << "/" << len;
        }
    }
}

TEST(ZlibUncompress, ReportsSizesAndFailures)
{
    const std::string text(1000, 'k');
    std::vector<unsigned char> packed(compressBound(1000));
    uLongf packedLen = packed.size();
    ASSERT_EQ(compress(packed.data(), &packedLen, reinterpret_cast<const Bytef*>(text.data()), 1000), Z_OK);

    std::vector<unsigned char> out(2000);
    // outLen goes in as the buffer's capacity and comes back as the unpacked size, here 1000.
    unsigned long outLen = out.size();
    EXPECT_TRUE(SystemUtil::zlibUncompress(packed.data(), packedLen, out.data(), outLen));
    EXPECT_EQ(outLen, 1000u);
    EXPECT_EQ(std::string(out.begin(), out.begin() + 1000), text);

    testing::internal::CaptureStdout();
    // Two failures follow. A capacity of 10 is too small for 1000 bytes, and half the packed
    // stream is a cut input. Both calls return false and log the DOD_FATAL line checked below.
    unsigned long small = 10;
    EXPECT_FALSE(SystemUtil::zlibUncompress(packed.data(), packedLen, out.data(), small));
    unsigned long cut = out.size();
    EXPECT_FALSE(SystemUtil::zlibUncompress(packed.data(), packedLen / 2, out.data(), cut));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("DOD_FATAL: ("), std::string::npos);
    EXPECT_NE(log.find(")zlibUncompress 失败"), std::string::npos);
}

TEST(SystemUtilText, ReplaceAllAndWidthCut)
{
    std::string url = "a b c";
    SystemUtil::replace_all(url, " ", "%20");
    EXPECT_EQ(url, "a%20b%20c");
    std::string grow = "xx";
    // The replacement contains the searched text, so the search must go on after each inserted
    // piece. "xx" becomes "xxxx" and the loop ends.
    SystemUtil::replace_all(grow, "x", "xx"); // must end
    EXPECT_EQ(grow, "xxxx");

    struct Case {
        std::string text;
        unsigned maxWidth;
        float fontSize;
        unsigned expected;
    };
    // getChIndexByWidth returns the byte index of the cut. At font 20 an ASCII character takes 10
    // and a multibyte one takes 20. In the first case the running widths are 10, 20, then 40 > 30,
    // so it cuts at byte 2. At font 24, "a😀b" runs 12, 36, then 48 > 40, so it cuts at byte 5.
    const Case cases[] = {
        {"ab\xe4\xb8\xad", 30, 20.0f, 2},  // widths 10, 20, 40
        {"ab\xe4\xb8\xad", 40, 20.0f, 5},  // everything fits
        {"", 10, 20.0f, 0},
        {"abc", 0, 20.0f, 0},
        {"a\xe4", 100, 20.0f, 2},          // cut character: never past the end
        {"\xe4\xb8\xad\xe6\x96\x87", 24, 24.0f, 3},
        {"\xf0\x9f\x98\x80\xf0\x9f\x98\x80", 24, 24.0f, 4}, // a 4-byte character is one step
        {"\xf0\x9f\x98\x80\xf0\x9f\x98\x80", 48, 24.0f, 8},
        {"a\xf0\x9f\x98\x80" "b", 40, 24.0f, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemUtil::getChIndexByWidth(c.text, c.maxWidth, c.fontSize), c.expected) << c.text;

    // Cuts at a whole character.
    const std::string mixed = "ab\xe4\xb8\xad\xf0\x9f\x98\x80";
    // utf8Prefix gives the longest whole-character prefix within the limit. The characters of
    // mixed end at bytes 1, 2, 5 and 9, so a limit of 4 gives 2, a limit of 8 gives 5, and a limit
    // of 20 gives 9.
    for (size_t limit : {0u, 1u, 2u, 4u, 5u, 8u, 9u, 20u})
        EXPECT_EQ(SystemUtil::utf8Prefix(mixed, limit), limit < 2 ? limit : limit < 5 ? 2u : limit < 9 ? 5u : 9u)
            << limit;
    EXPECT_EQ(SystemUtil::utf8Prefix("a\xe4\xb8", 10), 3u); // each byte of a broken character is one
}

// Each field gets a distinct small value so its bytes can be found in the record.
FileVersion makeRecord(const std::string& name, uint32_t crc)
{
    FileVersion v;
    v.setFileName(name);
    v.progressSize = 11;
    v.crc = crc;
    v.fileSize = 22;
    v.reserved = 33;
    return v;
}

// A record is a 128-byte name with byte 127 always zero, followed by progressSize, crc, fileSize
// and reserved. These are four 32-bit little-endian numbers, which is why 0x11223344 is stored as
// 44 33 22 11.
TEST(FileVersionList, ByteLayoutMatchesTheFormat)
{
    static_assert(sizeof(FileVersion) == 144, "record size");
    unsigned char bytes[144];
    makeRecord("config/dod.xml", 0x11223344).toBytes(bytes);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes), "config/dod.xml");
    EXPECT_EQ(bytes[127], 0);
    const unsigned char tail[16] = {11, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 22, 0, 0, 0, 33, 0, 0, 0};
    EXPECT_EQ(0, memcmp(bytes + 128, tail, 16));

    std::vector<unsigned char> fixtureBytes = readBytes(fixture("flist_two.dat"));
    std::vector<FileVersion> parsed;
    ASSERT_TRUE(FileVersionInfoList::parse(fixtureBytes.data(), fixtureBytes.size(), parsed));
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0].getFileName(), "config/dod.xml");
    EXPECT_EQ(parsed[0].progressSize, 120u);
    EXPECT_EQ(parsed[0].fileSize, 17u);
    EXPECT_EQ(parsed[1].getFileName(), "uis/UI_login_640x960.xml");
    EXPECT_EQ(parsed[1].crc, 0xCBF43926u);
    EXPECT_EQ(parsed[1].reserved, 7u);
    // Serializing the parsed records must reproduce the fixture byte for byte.
    EXPECT_EQ(FileVersionInfoList::serialize(parsed), fixtureBytes);
}

TEST(FileVersionList, SaveLoadRoundTripThroughTheFile)
{
    ScratchDir dir;
    const std::string path = dir.file("flist.dat");
    {
        // The missing file is created empty. Load then succeeds with zero records.
        FileVersionInfoList list(path); // missing file: created empty
        EXPECT_TRUE(list.isOpen());
        EXPECT_TRUE(list.Load());
        EXPECT_EQ(list.size(), 0u);
        list.add(makeRecord("a.png", 1));
        list.add(makeRecord(std::string(200, 'n'), 2)); // name cut to 127 bytes
        EXPECT_TRUE(list.Save());
        // The same object reads back what it wrote.
        list.Clear();
        EXPECT_TRUE(list.Load());
        EXPECT_EQ(list.size(), 2u);
    }
    // The file holds a 4-byte record count and two 144-byte records, 292 bytes in all.
    EXPECT_EQ(readBytes(path).size(), 4u + 2 * 144);
    FileVersionInfoList list(path);
    ASSERT_TRUE(list.Load());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.records()[0].getFileName(), "a.png");
    EXPECT_EQ(list.records()[1].getFileName(), std::string(127, 'n'));
    ASSERT_NE(list.find("a.png"), nullptr);
    EXPECT_EQ(list.find("a.png")->crc, 1u);
    EXPECT_EQ(list.find("b.png"), nullptr);
}

// Both fixtures hold a count larger than the records that follow. Load must fail, log under its
// tag and leave the list empty.
TEST(FileVersionList, CountBeyondTheFileIsRefused)
{
    ScratchDir dir;
    for (const char* name : {"flist_short.dat", "flist_partial.dat"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.file(name);
        writeBytes(path, readBytes(fixture(name)));
        FileVersionInfoList list(path);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(list.Load());
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("[FileVersionInfoList::Load]"), std::string::npos);
        EXPECT_EQ(list.size(), 0u);
    }
    // A lone count of 0 is a valid empty list; a name without terminator is cut.
    std::vector<unsigned char> zero = {0, 0, 0, 0};
    std::vector<FileVersion> out;
    EXPECT_TRUE(FileVersionInfoList::parse(zero.data(), zero.size(), out));
    EXPECT_TRUE(out.empty());
    std::vector<unsigned char> noterm = readBytes(fixture("flist_noterm.dat"));
    ASSERT_TRUE(FileVersionInfoList::parse(noterm.data(), noterm.size(), out));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].getFileName(), std::string(127, 'x'));
    std::vector<unsigned char> three = {1, 0, 0};
    // Three bytes are too few to hold the 4-byte count, so parse fails.
    EXPECT_FALSE(FileVersionInfoList::parse(three.data(), three.size(), out));
}

TEST(FilePackTest, CompressTypeByExtension)
{
    struct Case {
        const char* name;
        int type;
    };
    // The match is case-sensitive on the end of the name, so "a.PNG" gives 0 while the bare "png"
    // gives 9. Type 9 marks the listed endings and 0 marks everything else.
    const Case cases[] = {
        {"uis/a.png", 9},   {"sound/b.mp3", 9},  {"x.jpeg", 9},   {"x.jpg", 9},    {"x.fo", 9},
        {"x.pvr.ccz", 9},   {"settings/kav_base_data.kavdata", 9}, {"x.webp", 9},
        {"config/dod.xml", 0}, {"a.plist", 0},   {"README", 0},   {"a.PNG", 0},   {"png", 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilePack::getCompressType(c.name), c.type) << c.name;
}

TEST(FilePackTest, RoundTripAndBrokenFiles)
{
    const std::vector<unsigned char> plain = readBytes(fixture("unpacked.xml"));
    std::vector<unsigned char> out;
    // Each readBytes temporary lives until the full call returns, so the pointer and the size both
    // stay valid.
    ASSERT_TRUE(FilePack::unpack(readBytes(fixture("packed_ok.xml.kav")).data(),
                                 readBytes(fixture("packed_ok.xml.kav")).size(), out));
    EXPECT_EQ(out, plain);

    std::vector<unsigned char> packed;
    ASSERT_TRUE(FilePack::pack(plain.data(), plain.size(), packed));
    std::vector<unsigned char> again;
    ASSERT_TRUE(FilePack::unpack(packed.data(), packed.size(), again));
    EXPECT_EQ(again, plain);

    // Packing zero bytes from a null pointer still succeeds, and unpacking gives back an empty
    // buffer.
    ASSERT_TRUE(FilePack::pack(nullptr, 0, packed)); // an empty file packs and unpacks
    ASSERT_TRUE(FilePack::unpack(packed.data(), packed.size(), again));
    EXPECT_TRUE(again.empty());

    for (const char* name : {"packed_bigsize.xml.kav", "packed_smallsize.xml.kav", "packed_huge.xml.kav",
                             "packed_garbage.xml.kav", "packed_truncated.xml.kav"}) {
        SCOPED_TRACE(name);
        std::vector<unsigned char> bytes = readBytes(fixture(name));
        // The sentinel 42 shows whether a failed unpack wrote to the output.
        std::vector<unsigned char> result = {42};
        testing::internal::CaptureStdout();
        EXPECT_FALSE(FilePack::unpack(bytes.data(), bytes.size(), result));
        EXPECT_NE(testing::internal::GetCapturedStdout().find("[FilePack::unpack]"), std::string::npos);
        EXPECT_EQ(result, std::vector<unsigned char>{42}); // untouched
    }
    std::vector<unsigned char> three = {1, 2, 3};
    EXPECT_FALSE(FilePack::unpack(three.data(), three.size(), out));
}

} // namespace

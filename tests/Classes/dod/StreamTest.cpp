/*
 * Tests the Dod stream classes. MemStream works on a fixed buffer: reads and writes stop at its
 * end, seeks are bounds-checked, and close frees the buffer only while auto-release is on.
 * FileStream opens an existing file for update or creates a missing one, and it takes its size
 * once at open. dod_memcpy must copy exactly the given length.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Stream.h"
#include "TestFiles.h"

namespace {

using Dod::Stream;

TEST(MemStream, ReadsClampAndTrackTheEnd)
{
    Dod::MemStream s(8);
    const unsigned char src[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    memcpy(s.data(), src, 8);
    unsigned char buf[16] = {0};

    EXPECT_EQ(s.read(buf, 4), 4);
    EXPECT_EQ(s.status(), Stream::GOOD);
    // Ten bytes are asked for with four left, so four come back and the status turns to END.
    EXPECT_EQ(s.read(buf + 4, 10), 4);
    EXPECT_EQ(s.status(), Stream::END);
    EXPECT_TRUE(s.eof());
    EXPECT_EQ(s.read(buf, 3), 0);
    EXPECT_EQ(0, memcmp(buf, src, 8));

    EXPECT_TRUE(s.seek(8, Stream::SEEK_FROM_START));
    EXPECT_EQ(s.status(), Stream::END);
    // A seek past the 8-byte size fails and leaves the position where it was.
    EXPECT_FALSE(s.seek(9, Stream::SEEK_FROM_START));
    EXPECT_EQ(s.position(), 8u);
    EXPECT_TRUE(s.seek(2, Stream::SEEK_FROM_START));
    // From position 2, this offset would wrap to 1 in 32-bit arithmetic, so the seek must fail.
    EXPECT_FALSE(s.seek(0xFFFFFFFFu, Stream::SEEK_FROM_CURRENT)); // no wrap-around
    EXPECT_EQ(s.position(), 2u);
    EXPECT_TRUE(s.seek(0, Stream::SEEK_FROM_END)); // counts from the start
    EXPECT_EQ(s.position(), 0u);
    EXPECT_EQ(s.status(), Stream::GOOD);
    // A null buffer returns -1, while a zero-length read returns 0.
    EXPECT_EQ(s.read(nullptr, 1), -1);
    EXPECT_EQ(s.read(buf, 0), 0);
}

TEST(MemStream, WritesNeverGrowTheBuffer)
{
    Dod::MemStream s(4);
    const char text[] = "abcdefgh";
    EXPECT_EQ(s.write(text, 3), 3);
    // Only one byte of space remains, so one of five is written. A full buffer then takes 0.
    EXPECT_EQ(s.write(text + 3, 5), 1);
    EXPECT_EQ(s.write(text, 1), 0);
    EXPECT_EQ(0, memcmp(s.data(), "abcd", 4));
    EXPECT_EQ(s.write(nullptr, 1), -1);
}

TEST(MemStream, CloseFreesOnlyWithAutoRelease)
{
    Dod::MemStream owned(4);
    owned.close();
    EXPECT_EQ(owned.data(), nullptr);
    EXPECT_EQ(owned.status(), Stream::CLOSED);
    unsigned char b;
    EXPECT_EQ(owned.read(&b, 1), -1);
    EXPECT_EQ(owned.write(&b, 1), -1);

    // With auto-release off, the destructor leaves the buffer alive, and the caller frees it with
    // delete[].
    unsigned char* kept = nullptr;
    {
        Dod::MemStream s(4);
        s.setAutoRelease(false);
        s.write("wxyz", 4);
        kept = s.data();
    }
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(0, memcmp(kept, "wxyz", 4));
    delete[] kept;
}

TEST(FileStream, OpensCreatesAndMeasuresAtOpen)
{
    ScratchDir dir;
    // An empty path gives a CLOSED stream. Unlike a closed MemStream, reading it returns 0 rather
    // than -1.
    Dod::FileStream none("", nullptr);
    EXPECT_EQ(none.status(), Stream::CLOSED);
    unsigned char b;
    EXPECT_EQ(none.read(&b, 1), 0);
    EXPECT_FALSE(none.seek(0, Stream::SEEK_FROM_START));
    EXPECT_TRUE(none.eof());

    const std::string path = dir.file("new.bin");
    {
        Dod::FileStream s(path, nullptr); // missing: created read/write
        EXPECT_EQ(s.status(), Stream::GOOD);
        EXPECT_EQ(s.size(), 0u);
        EXPECT_EQ(s.write("0123456789", 10), 10);
        // The size is measured at open, so it stays 0 after writing while the position moves to
        // 10.
        EXPECT_EQ(s.size(), 0u); // measured at open
        EXPECT_EQ(s.position(), 10u);
        s.flush();
    }
    {
        Dod::FileStream s(path, nullptr); // existing: read and update, not truncated
        EXPECT_EQ(s.size(), 10u);
        EXPECT_TRUE(s.seek(4, Stream::SEEK_FROM_START));
        char buf[8] = {0};
        EXPECT_EQ(s.read(buf, 8), 6);
        EXPECT_STREQ(buf, "456789");
        EXPECT_TRUE(s.eof());
    }
    // Opening in a directory that does not exist fails. Writes then take 0 bytes and the size
    // reads 0.
    Dod::FileStream bad(dir.file("missing/dir/x.bin"), "rb");
    EXPECT_EQ(bad.status(), Stream::FAILED);
    EXPECT_EQ(bad.write("x", 1), 0);
    EXPECT_EQ(bad.size(), 0u);
}

TEST(DodMemcpy, CopiesExactlyLengthBytes)
{
    unsigned char dst[6] = {9, 9, 9, 9, 9, 9};
    const unsigned char src[4] = {1, 2, 3, 4};
    dod_memcpy(dst + 1, src, 4);
    // A zero length leaves the destination alone, and the 9s on either side show nothing past the
    // length was written.
    dod_memcpy(dst, src, 0);
    const unsigned char expected[6] = {9, 1, 2, 3, 4, 9};
    EXPECT_EQ(0, memcmp(dst, expected, 6));
}

} // namespace

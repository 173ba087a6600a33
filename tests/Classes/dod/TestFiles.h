/*
 * Shared file helpers for the base tests. A scratch directory comes from mkdtemp and is deleted
 * with rm -rf when it goes out of scope. The other helpers read or write a whole file as bytes and
 * build fixture paths under KAV_TEST_FIXTURES/base.
 */
#ifndef KAV_TEST_BASE_TESTFILES_H
#define KAV_TEST_BASE_TESTFILES_H

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A scratch folder removed at the end of the test.
struct ScratchDir {
    ScratchDir()
    {
        char tmpl[] = "/tmp/kav_base_XXXXXX";
        char* made = mkdtemp(tmpl);
        path = made ? made : "/tmp";
    }
    ~ScratchDir()
    {
        std::string cmd = "rm -rf '" + path + "'";
        if (system(cmd.c_str()) != 0)
            fprintf(stderr, "could not remove %s\n", path.c_str());
    }
    std::string file(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

inline std::vector<unsigned char> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    // trunc replaces anything already in the file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string fixture(const std::string& name)
{
    return std::string(KAV_TEST_FIXTURES) + "/base/" + name;
}

#endif

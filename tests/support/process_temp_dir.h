// A folder of the running test process under the system's temporary folder.
#ifndef KAV_TEST_PROCESS_TEMP_DIR_H
#define KAV_TEST_PROCESS_TEMP_DIR_H

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

namespace kavtest {

// prefix + the process id, ending in '/'. The tests of one process share it; the first call of
// a process empties what an earlier process of the same id left there (ids come round again,
// and a stale file, a saved setting or a server's log, made tests fail), and the folder goes
// when the process ends.
inline std::string processTempDir(const std::string& prefix)
{
    static std::mutex lock;
    static std::set<std::string> made;
    const std::string dir =
        std::filesystem::temp_directory_path().string() + "/" + prefix + std::to_string(::getpid()) + "/";
    std::lock_guard<std::mutex> hold(lock);
    std::error_code ec;
    if (made.insert(dir).second) {
        std::filesystem::remove_all(dir, ec);
        if (made.size() == 1)
            std::atexit([] {
                // Only the process that made them: a forked child that exits leaves them.
                const std::string mine = std::to_string(::getpid()) + "/";
                std::error_code ignored;
                for (const std::string& d : made)
                    if (d.size() > mine.size() && d.compare(d.size() - mine.size(), mine.size(), mine) == 0)
                        std::filesystem::remove_all(d, ignored);
            });
    }
    std::filesystem::create_directories(dir, ec);
    return dir;
}

} // namespace kavtest

#endif

#ifndef KAV_TESTS_UPDATE_SITE_H
#define KAV_TESTS_UPDATE_SITE_H

// The loopback update site for tests: tools/updatesite builds site folders from resource
// folders and serves one with Python's HTTP server on a free port of 127.0.0.1.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kavtest {

class UpdateSite {
public:
    // Serves dir (it may be filled later); logs go to dir + ".log".
    explicit UpdateSite(const std::string& dir) : m_dir(dir) {}
    ~UpdateSite() { stop(); }
    UpdateSite(const UpdateSite&) = delete;
    UpdateSite& operator=(const UpdateSite&) = delete;

    static std::string tool() { return std::string(KAV_SOURCE_DIR) + "/tools/updatesite/updatesite.py"; }

    // A site of version from resources (overlays replace or add files).
    static bool build(const std::string& resources, const std::string& version, const std::string& out,
                      const std::vector<std::string>& overlays = {})
    {
        std::string cmd = "python3 '" + tool() + "' build --resources '" + resources + "' --version '" + version +
                          "' --out '" + out + "'";
        for (const std::string& o : overlays) cmd += " --overlay '" + o + "'";
        return std::system((cmd + " > /dev/null").c_str()) == 0;
    }

    // Starts serving on port (0: a free one) with extra server options; waits until it listens.
    bool start(int port = 0, const std::vector<std::string>& extra = {})
    {
        stop();
        const std::string portFile = m_dir + ".port";
        unlink(portFile.c_str());
        std::vector<std::string> args = {"python3", tool(), "serve", "--dir", m_dir, "--port",
                                         std::to_string(port), "--port-file", portFile};
        args.insert(args.end(), extra.begin(), extra.end());
        const std::string log = m_dir + ".log";
        m_pid = fork();
        if (m_pid == 0) {
            FILE* out = freopen(log.c_str(), "a", stdout);
            (void)out;
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(&a[0]);
            argv.push_back(nullptr);
            execvp("python3", argv.data());
            _exit(127);
        }
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(portFile);
            if (in >> m_port) return true;
            if (!running()) return false;
            usleep(10000);
        }
        return false;
    }

    // Ends the server (it may have ended by itself).
    void stop()
    {
        if (m_pid <= 0) return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    bool running()
    {
        if (m_pid <= 0) return false;
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            return false;
        }
        return true;
    }

    int port() const { return m_port; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    const std::string& dir() const { return m_dir; }
    std::string log() const
    {
        std::ifstream in(m_dir + ".log");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

private:
    std::string m_dir;
    pid_t m_pid = -1;
    int m_port = 0;
};

} // namespace kavtest

#endif

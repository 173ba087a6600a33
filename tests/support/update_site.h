#ifndef KAV_TESTS_UPDATE_SITE_H
#define KAV_TESTS_UPDATE_SITE_H

// The loopback update site for tests: tools/updatesite builds site folders from resource
// folders and serves one with Python's HTTP server on a free port of 127.0.0.1.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "python_service.h"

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
        std::vector<std::string> args = {tool(), "serve", "--dir", m_dir, "--port", std::to_string(port),
                                         "--port-file", m_dir + ".port"};
        args.insert(args.end(), extra.begin(), extra.end());
        return m_process.start(args, m_dir + ".port", m_dir + ".log");
    }

    // Ends the server (it may have ended by itself).
    void stop() { m_process.stop(); }
    bool running() { return m_process.running(); }

    int port() const { return m_process.port(); }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port()); }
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
    PythonProcess m_process;
};

// For tests that launch the whole client: a site of version "1" publishing the sample
// configuration moved to the site's free port, in a folder the engine searches before the
// sample bundle, so the preloader reaches the login screen within a second or so.
class LaunchSite {
public:
    explicit LaunchSite(const std::string& tmpDir) : site(tmpDir + "/site"), m_release(tmpDir + "/release")
    {
        if (!site.start()) return;
        std::string dod = readText(std::string(KAV_SOURCE_DIR) + "/Resources/config/dod.xml");
        const std::string from = ":18080/";
        for (size_t at = dod.find(from); at != std::string::npos; at = dod.find(from))
            dod.replace(at, from.size(), ":" + std::to_string(site.port()) + "/");
        if (std::system(("mkdir -p '" + m_release + "/config'").c_str()) != 0) return;
        std::ofstream(m_release + "/config/dod.xml") << dod;
        std::ofstream(m_release + "/config/zonelist.xml")
            << readText(std::string(KAV_SOURCE_DIR) + "/Resources/config/zonelist.xml");
        if (!UpdateSite::build(m_release, "1", site.dir())) return;
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({m_release, KAV_SOURCE_DIR "/Resources"});
        ok = true;
    }

    static std::string readText(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    UpdateSite site;
    bool ok = false;

private:
    std::string m_release;
};

} // namespace kavtest

#endif

#ifndef KAV_TESTS_UPDATE_SITE_H
#define KAV_TESTS_UPDATE_SITE_H

// The loopback update site for tests: tools/updatesite builds site folders from resource
// folders and serves one with Python's HTTP server on a free port of 127.0.0.1.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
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
                      const std::vector<std::string>& overlays = {}, const std::string& pages = "")
    {
        std::string cmd = "'" + python3() + "' '" + tool() + "' build --resources '" + resources + "' --version '" + version +
                          "' --out '" + out + "'";
        for (const std::string& o : overlays) cmd += " --overlay '" + o + "'";
        if (!pages.empty()) cmd += " --pages '" + pages + "'";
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
    struct Options {
        std::string zoneList;   // published instead of the bundle's zone list
        std::string pages;      // a folder of web pages served beside the resources
        bool registration = false; // the registration service on a free port ("RegisteURL")
        // Texts of the configuration replaced (e.g. the login servers' ports).
        std::vector<std::pair<std::string, std::string>> replace;
        // More files of the release folder: path, content.
        std::vector<std::pair<std::string, std::string>> files;
    };

    explicit LaunchSite(const std::string& tmpDir) : LaunchSite(tmpDir, Options()) {}
    LaunchSite(const std::string& tmpDir, const Options& options)
        : site(tmpDir + "/site"), m_release(tmpDir + "/release")
    {
        const std::string registerPortFile = tmpDir + "/register.port";
        std::vector<std::string> extra;
        if (options.registration)
            extra = {"--register-port", "0", "--register-port-file", registerPortFile};
        if (!site.start(0, extra)) return;
        std::string dod = readText(std::string(KAV_SOURCE_DIR) + "/Resources/config/dod.xml");
        std::vector<std::pair<std::string, std::string>> replace = options.replace;
        replace.emplace_back(":18080/", ":" + std::to_string(site.port()) + "/");
        if (options.registration) {
            std::ifstream(registerPortFile) >> registerPort;
            replace.emplace_back(":18082/", ":" + std::to_string(registerPort) + "/");
        }
        for (const auto& r : replace)
            for (size_t at = dod.find(r.first); at != std::string::npos; at = dod.find(r.first, at + r.second.size()))
                dod.replace(at, r.first.size(), r.second);
        if (std::system(("mkdir -p '" + m_release + "/config'").c_str()) != 0) return;
        std::ofstream(m_release + "/config/dod.xml") << dod;
        std::ofstream(m_release + "/config/zonelist.xml")
            << readText(options.zoneList.empty() ? std::string(KAV_SOURCE_DIR) + "/Resources/config/zonelist.xml"
                                                 : options.zoneList);
        for (const auto& f : options.files) {
            const std::string path = m_release + "/" + f.first;
            if (std::system(("mkdir -p \"$(dirname '" + path + "')\"").c_str()) != 0) return;
            std::ofstream(path) << f.second;
        }
        if (!UpdateSite::build(m_release, "1", site.dir(), {}, options.pages)) return;
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({m_release, KAV_SOURCE_DIR + "/Resources"});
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
    int registerPort = 0;

private:
    std::string m_release;
};

} // namespace kavtest

#endif

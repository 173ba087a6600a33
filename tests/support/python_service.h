// The loopback stand-ins of tools/ (Python scripts that take --port and --port-file) run for
// a test: started with their arguments, waited for until they write the port they took,
// stopped by their process id.
#ifndef KAV_TESTS_PYTHON_SERVICE_H
#define KAV_TESTS_PYTHON_SERVICE_H

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace kavtest {

// The interpreter the build found, by its path: "python3" looked up on PATH may be a version
// manager's shim, which runs a dozen shells before the interpreter at every start.
const std::string& python3();

class PythonProcess {
public:
    PythonProcess() {}
    ~PythonProcess() { stop(); }
    PythonProcess(const PythonProcess&) = delete;
    PythonProcess& operator=(const PythonProcess&) = delete;

    // Runs python3() with args (which name portFile after --port-file); its output goes to log
    // when one is given. True once the port is written, false when the script ended first or
    // took too long.
    bool start(const std::vector<std::string>& args, const std::string& portFile, const std::string& log = "")
    {
        stop();
        m_port = 0;
        unlink(portFile.c_str());
        std::vector<std::string> argv = {python3()};
        argv.insert(argv.end(), args.begin(), args.end());
        const pid_t parent = getpid();
        m_pid = fork();
        if (m_pid == 0) {
            // A test that dies (a sanitizer's abort) takes its servers with it: they would
            // otherwise hold the test's output open and keep CTest waiting.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(127);
            if (!log.empty()) {
                FILE* out = freopen(log.c_str(), "a", stdout);
                (void)out; // without the log the script still runs
            }
            std::vector<char*> c;
            for (std::string& a : argv) c.push_back(&a[0]);
            c.push_back(nullptr);
            execv(c[0], c.data());
            _exit(127);
        }
        // Bounded, and ends as soon as the port is written: a loaded machine may take
        // seconds to start an interpreter.
        for (int i = 0; i < 3000; ++i) {
            std::ifstream in(portFile);
            if (in >> m_port) return true;
            if (!running()) return false;
            usleep(10000);
        }
        return false;
    }
    // Ends the script (it may have ended by itself).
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

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

// A script under the source tree on a free port, for the life of the object; the port file
// goes to the test's own folder.
class PythonService {
public:
    PythonService(const std::string& script, const std::string& folder, const std::vector<std::string>& args = {})
    {
        const std::string portFile = folder + "/" + script.substr(script.rfind('/') + 1) + ".port";
        std::vector<std::string> argv = {std::string(KAV_SOURCE_DIR + "/") + script, "--port", "0", "--port-file",
                                         portFile};
        argv.insert(argv.end(), args.begin(), args.end());
        if (m_process.start(argv, portFile)) port = m_process.port();
    }

    int port = 0;

private:
    PythonProcess m_process;
};

} // namespace kavtest

#endif

// Stand-alone test server: listens on 127.0.0.1, prints every command it
// receives and sends it back to its sender. Ctrl-C or SIGTERM stop it at once.
#include <csignal>
#include <cstdio>
#include <string>

#include <pthread.h>

#include <CLI/CLI.hpp>

#include "TestServer.h"

int main(int argc, char** argv)
{
    kavtest::TestServer::Options options;
    options.name = "kav_testserver";
    options.keepReceived = false; // the handler answers; nothing reads the queue
    unsigned short port = 0;
    bool plain = false;

    CLI::App app("Loopback game server: echoes every command back to its sender.");
    app.add_option("--port", port, "port on 127.0.0.1 (0: a free port, printed)")
        ->check(CLI::Range(0, 65535));
    app.add_flag("--plain", plain, "no cipher (frames and compression only)");
    app.add_option("--connect-key", options.connectKey, "8-byte key in force after connect")
        ->check([](const std::string& key) {
            return key.empty() || key.size() > 8 ? std::string("1 to 8 bytes") : std::string();
        });
    CLI11_PARSE(app, argc, argv);
    options.cipher = !plain;

    // Signals are taken by sigwait below, not by any thread the server starts.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    kavtest::TestServer server(options);
    server.setHandler([](kavtest::TestServer& s, int conn, const std::vector<unsigned char>& cmd) {
        unsigned id = cmd.size() >= 2 ? unsigned(cmd[0]) | unsigned(cmd[1]) << 8 : 0;
        printf("connection %d: command %u (%u,%u), %zu bytes\n", conn, id, id & 0xFF, id >> 8,
               cmd.size());
        fflush(stdout);
        s.sendCommand(conn, cmd.data(), cmd.size());
    });
    if (!server.start(port))
        return 1;
    printf("kav_testserver listening on 127.0.0.1:%u (%s)\n", server.port(),
           options.cipher ? "cipher on" : "plain");
    fflush(stdout);

    int sig = 0;
    sigwait(&stopSignals, &sig);
    fprintf(stderr, "[kav_testserver] stopping on signal %d\n", sig);
    server.stop();
    return 0;
}

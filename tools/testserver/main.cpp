// Stand-alone test server: listens on 127.0.0.1, prints every command it
// receives and sends it back to its sender.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "TestServer.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) { g_stop = 1; }

void usage(const char* self)
{
    fprintf(stderr,
            "usage: %s [--port N] [--plain] [--connect-key KEY]\n"
            "  --port N           port on 127.0.0.1 (default 0: a free port, printed)\n"
            "  --plain            no cipher (frames and compression only)\n"
            "  --connect-key KEY  8-byte key in force after connect (default kkkkkkkk)\n",
            self);
}

} // namespace

int main(int argc, char** argv)
{
    kavtest::TestServer::Options options;
    unsigned long port = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            char* end = nullptr;
            port = strtoul(argv[++i], &end, 10);
            if (!end || *end || port > 65535) {
                usage(argv[0]);
                return 2;
            }
        } else if (arg == "--plain") {
            options.cipher = false;
        } else if (arg == "--connect-key" && i + 1 < argc) {
            options.connectKey = argv[++i];
        } else {
            usage(argv[0]);
            return 2;
        }
    }

    kavtest::TestServer server(options);
    server.setHandler([](kavtest::TestServer& s, int conn, const std::vector<unsigned char>& cmd) {
        unsigned id = cmd.size() >= 2 ? unsigned(cmd[0]) | unsigned(cmd[1]) << 8 : 0;
        printf("connection %d: command %u (%u,%u), %zu bytes\n", conn, id, id & 0xFF, id >> 8,
               cmd.size());
        fflush(stdout);
        s.sendCommand(conn, cmd.data(), cmd.size());
    });
    if (!server.start(static_cast<unsigned short>(port))) {
        fprintf(stderr, "cannot listen on 127.0.0.1:%lu\n", port);
        return 1;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    printf("kav_testserver listening on 127.0.0.1:%u (%s)\n", server.port(),
           options.cipher ? "cipher on" : "plain");
    fflush(stdout);
    while (!g_stop) {
        int conn = server.waitForConnection(200);
        if (conn > 0) {
            printf("connection %d accepted\n", conn);
            fflush(stdout);
        }
        // The handler has printed and echoed them: drop the queued copies.
        kavtest::TestServer::Received done;
        while (server.receiveCommand(done, 0)) {
        }
    }
    server.stop();
    return 0;
}

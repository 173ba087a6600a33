// Stand-alone test server on 127.0.0.1. With --login-port it runs the login
// servers and the gateway the client logs in through; otherwise it prints
// every command it receives and sends it back to its sender. Ctrl-C or
// SIGTERM stop it at once.
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <pthread.h>

#include <CLI/CLI.hpp>

#include "Gateway.h"
#include "GatewayControl.h"
#include "LoginServer.h"
#include "PlayerGateway.h"
#include "RequestLog.h"
#include "TestServer.h"

// Returns 0 after a stop signal and 1 when a server fails to start or a file cannot be loaded,
// opened or written; CLI11_PARSE returns on its own for bad or help arguments.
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
            // A CLI11 check accepts on an empty string and shows any other string as the error, so
            // "" and a 9-byte key are both refused with "1 to 8 bytes".
            return key.empty() || key.size() > 8 ? std::string("1 to 8 bytes") : std::string();
        });
    std::vector<unsigned short> loginPorts;
    unsigned short gatewayPort = 0;
    std::string protoReplies;
    std::string playerFixture;
    std::string recordPath;
    std::string controlPath;
    app.add_option("--login-port", loginPorts, "run a login server on this port (repeatable)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--gateway-port", gatewayPort, "port of the gateway the login servers name")
        ->check(CLI::Range(0, 65535));
    app.add_option("--proto-replies", protoReplies, "table of the gateway's protobuf replies")
        ->check(CLI::ExistingFile);
    app.add_option("--record", recordPath, "file the gateway appends the confirmed dialog requests to");
    app.add_option("--control", controlPath,
                   "named pipe of commands the gateway sends on request (notice, newmail, mail, leader, chat, scroll, ...)");
    app.add_option("--player", playerFixture, "sample player the gateway serves (protobuf text)")
        ->check(CLI::ExistingFile);
    int failMode = 1;
    app.add_option("--fail-mode", failMode, "mode of the help popup a lost stage is answered with (10125)")
        ->check(CLI::Range(0, 255));
    CLI11_PARSE(app, argc, argv);
    // Set only after parsing, since --plain is known only then.
    options.cipher = !plain;

    // Signals are taken by sigwait below, not by any thread the server starts.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked here, before any server thread exists, so every thread started later inherits the
    // mask; SIGINT and SIGTERM then stay pending for sigwait instead of ending the process before
    // the servers are stopped.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Any --login-port selects the login mode; --port and the echo handler below are then not
    // used.
    if (!loginPorts.empty()) {
        // The login road: login servers naming one gateway.
        kavtest::Gateway::Options g;
        g.connectKey = options.connectKey;
        g.keepReceived = false;
        kavtest::Gateway gateway(g);
        std::string error;
        // Each optional file is loaded or opened before any server starts, so a bad file ends the
        // program with no socket opened.
        if (!protoReplies.empty() && !gateway.loadProtoReplies(protoReplies, &error)) {
            fprintf(stderr, "[kav_testserver] %s\n", error.c_str());
            return 1;
        }
        kavtest::PlayerGateway player(gateway);
        player.setFailMode(uint8_t(failMode));
        kavtest::RequestLog requests(gateway);
        if (!recordPath.empty() && !requests.writeTo(recordPath)) {
            fprintf(stderr, "[kav_testserver] cannot write %s\n", recordPath.c_str());
            return 1;
        }
        if (!playerFixture.empty() && !player.loadFixture(playerFixture, &error)) {
            fprintf(stderr, "[kav_testserver] %s\n", error.c_str());
            return 1;
        }
        kavtest::GatewayControl control(gateway, player);
        if (!controlPath.empty() && !control.open(controlPath, &error)) {
            fprintf(stderr, "[kav_testserver] %s\n", error.c_str());
            return 1;
        }
        // The gateway starts first because each login server is given gateway.port(), which is the
        // free port picked here when --gateway-port is 0.
        if (!gateway.start(gatewayPort))
            return 1;
        std::vector<std::unique_ptr<kavtest::LoginServer>> logins;
        for (unsigned short port : loginPorts) {
            kavtest::LoginServer::Options l;
            l.name = "login:" + std::to_string(port);
            l.connectKey = options.connectKey;
            l.keepReceived = false;
            l.gatewayPort = gateway.port();
            // Each login server is kept alive in logins until the stop signal, then stopped
            // through it.
            logins.emplace_back(new kavtest::LoginServer(l));
            if (!logins.back()->start(port))
                return 1;
            printf("kav_testserver login server on 127.0.0.1:%u\n", logins.back()->port());
        }
        printf("kav_testserver gateway on 127.0.0.1:%u\n", gateway.port());
        fflush(stdout);
        int sig = 0;
        // Blocks until SIGINT or SIGTERM arrives; sig holds which one.
        sigwait(&stopSignals, &sig);
        fprintf(stderr, "[kav_testserver] stopping on signal %d\n", sig);
        // Login servers stop before the gateway they name.
        for (auto& login : logins)
            login->stop();
        gateway.stop();
        return 0;
    }

    kavtest::TestServer server(options);
    server.setHandler([](kavtest::TestServer& s, int conn, const std::vector<unsigned char>& cmd) {
        // The id is read little-endian from the first two bytes: cmd[0]=3 and cmd[1]=1 give 259,
        // printed as "259 (3,1)". A command shorter than two bytes prints id 0.
        unsigned id = cmd.size() >= 2 ? unsigned(cmd[0]) | unsigned(cmd[1]) << 8 : 0;
        printf("connection %d: command %u (%u,%u), %zu bytes\n", conn, id, id & 0xFF, id >> 8,
               cmd.size());
        fflush(stdout);
        // The result is not checked: a connection that is gone or over its queue bound just loses
        // the echo.
        s.sendCommand(conn, cmd.data(), cmd.size());
    });
    if (!server.start(port))
        return 1;
    // server.port() is read after start, so a --port of 0 prints the port actually picked.
    printf("kav_testserver listening on 127.0.0.1:%u (%s)\n", server.port(),
           options.cipher ? "cipher on" : "plain");
    fflush(stdout);

    int sig = 0;
    sigwait(&stopSignals, &sig);
    fprintf(stderr, "[kav_testserver] stopping on signal %d\n", sig);
    // Queued echoes are dropped and every connection closed at once.
    server.stop();
    return 0;
}

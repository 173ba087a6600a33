// A tiny web-socket echo server on 127.0.0.1: one connection at a time, text
// and binary frames echoed, a close frame answered and the socket closed.
#ifndef KAV_TEST_LOCAL_WEB_SOCKET_SERVER_H
#define KAV_TEST_LOCAL_WEB_SOCKET_SERVER_H

#include "LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

// Echo server run from one thread: the constructor starts loop(), and the destructor sets m_stop
// and joins. The two public atomics are set or read by the test from its own thread while serve()
// uses them.
class LocalWebSocketServer {
public:
    LocalWebSocketServer() : m_listener(4)
    {
        m_thread = std::thread([this] { loop(); });
    }

    ~LocalWebSocketServer()
    {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
    }

    // serve() never reads the path, so any path gets the same echo behaviour.
    std::string url(const std::string& path = "/echo") const
    {
        return "ws://127.0.0.1:" + std::to_string(m_listener.port) + path;
    }

    // When set, the server answers the handshake with a plain 404.
    std::atomic<bool> refuseHandshake{false};
    // Closing frames received from clients.
    std::atomic<int> closesReceived{0};

private:
    bool readable(int fd) { return waitReadable(fd, m_stop); }

    // Loops over partial reads. It returns false on stop, peer close or error, which ends serve()
    // and closes the connection.
    bool readExact(int c, unsigned char* out, size_t n)
    {
        size_t got = 0;
        while (got < n) {
            if (!readable(c)) return false;
            ssize_t r = ::recv(c, out + got, n - got, 0);
            if (r <= 0) return false;
            got += static_cast<size_t>(r);
        }
        return true;
    }

    // One send call with MSG_NOSIGNAL, so writing to a client that has gone does not raise
    // SIGPIPE.
    void sendAll(int c, const std::string& s) { ::send(c, s.data(), s.size(), MSG_NOSIGNAL); }

    static std::string acceptKey(const std::string& key)
    {
        // The handshake answer is the base64 of the SHA-1 of the client key joined with the
        // protocol's fixed GUID. The 20-byte digest encodes to 28 characters, inside b64, and
        // EVP_EncodeBlock returns that length without the terminator.
        std::string in = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
        unsigned char digest[SHA_DIGEST_LENGTH];
        SHA1(reinterpret_cast<const unsigned char*>(in.data()), in.size(), digest);
        unsigned char b64[64];
        int n = EVP_EncodeBlock(b64, digest, SHA_DIGEST_LENGTH);
        return std::string(reinterpret_cast<char*>(b64), static_cast<size_t>(n));
    }

    void loop()
    {
        while (readable(m_listener.fd)) {
            int c = ::accept(m_listener.fd, nullptr, nullptr);
            if (c < 0) continue;
            serve(c);
            ::close(c);
        }
    }

    void serve(int c)
    {
        std::string head;
        char ch;
        // One byte per recv, so no byte of a frame the client sends right after the handshake is
        // taken into the head.
        while (head.find("\r\n\r\n") == std::string::npos) {
            if (!readable(c) || ::recv(c, &ch, 1, 0) != 1) return;
            head += ch;
        }
        // Checked only after the whole head is read, so the client gets a complete 404 reply to
        // its request.
        if (refuseHandshake) {
            sendAll(c, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
        std::string key;
        size_t k = head.find("Sec-WebSocket-Key: ");
        // 19 is the length of either spelling of the header name. Without the header the key is
        // empty, and an accept value is still sent.
        if (k == std::string::npos) k = head.find("sec-websocket-key: ");
        if (k != std::string::npos) key = head.substr(k + 19, head.find("\r\n", k) - k - 19);
        sendAll(c, "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                   "Sec-WebSocket-Accept: " + acceptKey(key) + "\r\n\r\n");
        for (;;) {
            unsigned char h[2];
            if (!readExact(c, h, 2)) return;
            // The low four bits are the opcode. The top bit of the second byte says the payload is
            // masked, and its low seven bits are the length or a marker for a longer form.
            const int opcode = h[0] & 0x0F;
            const bool masked = (h[1] & 0x80) != 0;
            uint64_t len = h[1] & 0x7F;
            // 126 means a 16-bit big-endian length follows; 127 means a 64-bit one.
            if (len == 126) {
                unsigned char e[2];
                if (!readExact(c, e, 2)) return;
                len = (e[0] << 8) | e[1];
            } else if (len == 127) {
                unsigned char e[8];
                if (!readExact(c, e, 8)) return;
                len = 0;
                for (int i = 0; i < 8; ++i) len = (len << 8) | e[i];
            }
            unsigned char mask[4] = {0, 0, 0, 0};
            if (masked && !readExact(c, mask, 4)) return;
            std::vector<unsigned char> payload(len);
            if (len && !readExact(c, payload.data(), len)) return;
            for (uint64_t i = 0; i < len; ++i) payload[i] ^= mask[i % 4];
            // The count goes up before the reply. A close frame with an empty payload is then
            // sent, and returning lets loop() close the socket.
            if (opcode == 0x8) { // close: answer and end
                ++closesReceived;
                std::string frame = {static_cast<char>(0x88), 0};
                sendAll(c, frame);
                return;
            }
            // No pong is sent back.
            if (opcode == 0x9) continue; // ping: ignored
            std::string frame;
            // FIN is set and the opcode kept, so text comes back as text and binary as binary; the
            // reply is unmasked.
            frame += static_cast<char>(0x80 | opcode);
            // Uses the shortest length form that fits: 300 bytes go out as 126 then 0x01 0x2C, and
            // 70000 as 127 then eight bytes.
            if (len < 126) {
                frame += static_cast<char>(len);
            } else if (len < 65536) {
                frame += static_cast<char>(126);
                frame += static_cast<char>((len >> 8) & 0xFF);
                frame += static_cast<char>(len & 0xFF);
            } else {
                frame += static_cast<char>(127);
                for (int i = 7; i >= 0; --i) frame += static_cast<char>((len >> (8 * i)) & 0xFF);
            }
            frame.append(payload.begin(), payload.end());
            sendAll(c, frame);
        }
    }

    // Declared before m_thread, so the socket is created before the thread and outlives it.
    LoopbackListener m_listener;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

#endif

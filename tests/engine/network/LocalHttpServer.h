// A tiny HTTP/1.1 server on 127.0.0.1 for the client tests. One thread accepts
// and answers connections one at a time from a fixed table of paths.
#ifndef KAV_TEST_LOCAL_HTTP_SERVER_H
#define KAV_TEST_LOCAL_HTTP_SERVER_H

#include "LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

// Serves the client tests from one background thread: the constructor starts loop() on the
// listener's port, and the destructor sets m_stop and joins. A connection still being served,
// /hang included, therefore ends within one 20 ms poll.
class LocalHttpServer {
public:
    LocalHttpServer() : m_listener(16)
    {
        m_thread = std::thread([this] { loop(); });
    }

    ~LocalHttpServer()
    {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
    }

    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_listener.port) + path;
    }

    // A loopback port with nothing listening on it.
    static int closedPort()
    {
        // Binding to port 0 lets the kernel pick a free loopback port, and getsockname reads it
        // back. The socket is then closed without ever listening, so nothing accepts connections
        // there once this returns.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        ::close(fd);
        return ntohs(a.sin_port);
    }

    std::string lastRequestBody()
    {
        // serve() writes these fields on the server thread, so reads take the same mutex and
        // return copies of the last request.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lastBody;
    }
    std::string lastRequestHead()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lastHead;
    }

private:

    void loop()
    {
        // Connections are handled strictly one after another, and the loop ends once m_stop is set
        // or poll fails.
        while (waitReadable(m_listener.fd, m_stop)) {
            int c = ::accept(m_listener.fd, nullptr, nullptr);
            if (c < 0) continue;
            serve(c);
            ::close(c);
        }
    }

    void sendAll(int c, const std::string& s)
    {
        size_t off = 0;
        while (off < s.size()) {
            // MSG_NOSIGNAL keeps a client that has already hung up from raising SIGPIPE; on an
            // error or a zero-byte send, the rest of the reply is dropped.
            ssize_t n = ::send(c, s.data() + off, s.size() - off, MSG_NOSIGNAL);
            if (n <= 0) return;
            off += static_cast<size_t>(n);
        }
    }

    void serve(int c)
    {
        std::string req;
        char buf[4096];
        size_t headEnd = std::string::npos;
        // Reads until the blank line that ends the head. A peer close, a read error or m_stop
        // before then leaves without any reply.
        while (headEnd == std::string::npos && waitReadable(c, m_stop)) {
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            req.append(buf, static_cast<size_t>(n));
            headEnd = req.find("\r\n\r\n");
        }
        if (headEnd == std::string::npos) return;
        std::string head = req.substr(0, headEnd);
        size_t want = 0;
        // Matches only this exact spelling. The 16 skips "Content-Length: " and stoul stops at the
        // following CR, so "Content-Length: 16\r\n" gives 16. Without the header the body is
        // empty.
        size_t cl = head.find("Content-Length: ");
        if (cl != std::string::npos) want = std::stoul(head.substr(cl + 16));
        std::string body = req.substr(headEnd + 4);
        while (body.size() < want && waitReadable(c, m_stop)) {
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            body.append(buf, static_cast<size_t>(n));
        }
        {
            // Recorded before the reply is sent, so a test that has received the response sees
            // this request.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lastHead = head;
            m_lastBody = body;
        }
        // The path lies between the first two spaces of the request line: "POST /echo HTTP/1.1"
        // gives "/echo".
        size_t sp1 = head.find(' ');
        size_t sp2 = head.find(' ', sp1 + 1);
        std::string path = head.substr(sp1 + 1, sp2 - sp1 - 1);

        if (path == "/ok") {
            sendAll(c, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
        } else if (path == "/echo") {
            sendAll(c, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                           "\r\nConnection: close\r\n\r\n" + body);
        } else if (path == "/chunked") {
            // Chunks of 3 and 4 bytes, then the zero-length chunk that ends the body, so a client
            // that joins them gets "abcdefg".
            sendAll(c, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
            sendAll(c, "3\r\nabc\r\n");
            sendAll(c, "4\r\ndefg\r\n");
            sendAll(c, "0\r\n\r\n");
        } else if (path == "/hang") {
            // Sends nothing and holds the connection until the client closes it or the server
            // stops.
            while (!m_stop) {
                pollfd p{c, POLLIN, 0};
                int r = ::poll(&p, 1, 20);
                if (r > 0 && ::recv(c, buf, sizeof buf, 0) <= 0) break; // client gave up
            }
        } else if (path == "/garbage") {
            sendAll(c, "\x01\x02 this is not http at all\r\n\r\n");
        } else {
            sendAll(c, "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
        }
    }

    // Declared before m_thread, so the listening socket exists before loop() starts and is closed
    // only after the thread is joined.
    LoopbackListener m_listener;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::string m_lastBody;
    std::string m_lastHead;
};

#endif

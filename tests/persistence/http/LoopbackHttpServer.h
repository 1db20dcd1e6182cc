/*
 * The constructor opens the listening socket and then starts a thread that polls, accepts and
 * answers. A request that arrives whole is stored under a mutex before it is answered, so a test
 * that has seen the answer also finds the request. The waits in the thread are short polls or
 * sleeps that look at the stop flag again, which lets the destructor join it soon.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 and an ephemeral port, for tests: one thread,
// one connection at a time, "Connection: close" on every answer. Routes map a path
// to a status and a body; "/echo" answers with the request's body; "/stall" keeps
// the connection open without answering until the server stops (at most 5 s).
// Unknown paths get 404. It serves at most 64 connections and stops in its
// destructor.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
public:
    struct Request {
        std::string method, path, contentType, body;
    };
    struct Route {
        int status = 200;
        std::string reason = "OK";
        std::string body;
    };

    explicit LoopbackHttpServer(std::map<std::string, Route> routes) : routes_(std::move(routes)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd_ < 0) throw std::runtime_error("socket");
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port; getsockname below reads back which one it
        // was.
        a.sin_port = 0;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 8) != 0) throw std::runtime_error("bind/listen");
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // Started last, when the socket is already listening and the port is known.
        thread_ = std::thread([this] { Serve(); });
    }
    // The order matters: the flag ends the loop, the join waits for it, and only then is the
    // socket closed, so the thread never polls a closed descriptor.
    ~LoopbackHttpServer() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }

    int port() const { return port_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Returns a copy made under the lock, so the caller can read it while the thread goes on
    // adding requests.
    std::vector<Request> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    // A port on 127.0.0.1 where nothing listens (bound, then released).
    static int UnusedPort() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
        ::close(s);
        return ntohs(a.sin_port);
    }

private:
    void Serve() {
        for (int served = 0; !stop_ && served < 64;) {
            pollfd p{fd_, POLLIN, 0};
            // The 20 ms timeout brings the loop back to check stop_. Rounds without a connection
            // don't count towards the 64.
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            ++served;
            Handle(c);
            ::close(c);
        }
    }

    // Reads until the headers and Content-Length bytes are in, or 2 s pass.
    bool ReadRequest(int c, Request& r) {
        std::string data;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // headerEnd stays npos until the blank line after the headers is found; need is then the
        // body length they announce.
        size_t headerEnd = std::string::npos, need = 0;
        while (std::chrono::steady_clock::now() < until && !stop_) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            char buf[4096];
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            // The peer closed or the read failed before the request was complete, so it is
            // dropped.
            if (n <= 0) return false;
            data.append(buf, static_cast<size_t>(n));
            // Searches all the data collected so far, so a blank line split over two reads is
            // still found. The headers are parsed just once.
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                const std::string head = data.substr(0, headerEnd);
                r.method = head.substr(0, head.find(' '));
                // For "GET /hello HTTP/1.1" p1 is 4 and the next space is at 10, which gives the
                // six characters "/hello".
                const size_t p1 = head.find(' ') + 1;
                r.path = head.substr(p1, head.find(' ', p1) - p1);
                need = Header(head, "content-length").empty() ? 0 : std::stoul(Header(head, "content-length"));
                r.contentType = Header(head, "content-type");
            }
            // The 4 is the blank line's own length: with headerEnd at 100 and a 5-byte body, 109
            // bytes are needed.
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + need) {
                r.body = data.substr(headerEnd + 4, need);
                return true;
            }
        }
        return false;
    }

    // Starts after the first line break, so the request line is skipped. Names are compared in
    // lower case, which is why lowerName must be given that way. A missing header gives an empty
    // string.
    static std::string Header(const std::string& head, const std::string& lowerName) {
        size_t pos = 0;
        while ((pos = head.find("\r\n", pos)) != std::string::npos) {
            pos += 2;
            const size_t colon = head.find(':', pos);
            const size_t end = head.find("\r\n", pos);
            // A line without a colon is skipped; the colon found then belongs to a later line. On
            // the last line end is npos, and the substr below takes the rest.
            if (colon == std::string::npos || colon > end) continue;
            std::string name = head.substr(pos, colon - pos);
            // tolower is undefined for negative values, hence the cast to unsigned char.
            for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (name == lowerName) {
                std::string v = head.substr(colon + 1, end - colon - 1);
                v.erase(0, v.find_first_not_of(' '));
                return v;
            }
        }
        return {};
    }

    void Handle(int c) {
        Request r;
        // An incomplete request is neither recorded nor answered; Serve just closes the
        // connection.
        if (!ReadRequest(c, r)) return;
        {
            // Recorded before the path is looked at, so even a stalled request is visible while it
            // waits.
            std::lock_guard lock(mutex_);
            requests_.push_back(r);
        }
        Route route{404, "Not Found", "no such page"};
        if (r.path == "/echo") {
            route = {200, "OK", r.body};
        } else if (r.path == "/stall") {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!stop_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Nothing is sent; the client sees the connection close once Serve gets control back.
            return;
        } else if (auto it = routes_.find(r.path); it != routes_.end()) {
            route = it->second;
        }
        const std::string out = "HTTP/1.1 " + std::to_string(route.status) + " " + route.reason +
                                "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(route.body.size()) +
                                "\r\nConnection: close\r\n\r\n" + route.body;
        size_t sent = 0;
        while (sent < out.size()) {
            // One call may take only part of the data, so the loop goes on from sent. MSG_NOSIGNAL
            // turns a vanished client into an error return instead of a SIGPIPE that would end the
            // test process.
            ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
    }

    // Not changed after construction, so the thread reads it without the lock.
    std::map<std::string, Route> routes_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    // Guards requests_; mutable so that the const requests() can lock it.
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::thread thread_;
};

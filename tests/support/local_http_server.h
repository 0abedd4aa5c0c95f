/*
 * One thread accepts connections and gives each its own thread, which reads a single request,
 * counts it, copies the answer stored for its path, sends it and closes. A single mutex guards the
 * routes, the hit counts, the stop flag and the list of connection threads. Delays and sending
 * happen outside that lock, so a slow answer does not hold up other requests. Stopping sets the
 * flag, wakes the stalled connections and joins the accept thread before the connection threads. A
 * restart can then bind the same port again.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: fixed answers per path, a hit count per path,
// and misbehaviours a real server can show (a stalled answer, a body cut short).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace lvtest {

// A default answer is a 200 with an empty body. Each request works on its own copy, so serve() can
// alter it without touching the stored route.
struct HttpAnswer {
    int status = 200;
    std::string body; ///< a 3xx answer's is sent as its Location header instead
    std::string contentType = "application/octet-stream";
    bool stall = false;   ///< read the request, then never answer
    size_t declared = 0;  ///< a Content-Length above the body's size: the body ends early
    int delayMs = 0;      ///< wait this long before answering
    bool unsized = false; ///< no Content-Length: the body ends when the connection closes
};

class LocalHttpServer {
  public:
    // Port 0 lets the system pick a free port, so servers in parallel test runs do not collide.
    LocalHttpServer() { listenOn(0); }
    ~LocalHttpServer() { stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// Closes the listening socket and every open connection; later requests are refused.
    void stop() {
        {
            std::lock_guard lock(mutex_);
            // A repeated stop(), such as the destructor's after an explicit one, ends here, before
            // it could join or close anything twice.
            if (stopped_) return;
            stopped_ = true;
        }
        cv_.notify_all();
        ::shutdown(fd_, SHUT_RDWR);
        // The shutdown above makes the blocked accept() fail, which ends the thread. The
        // descriptor is closed only after the join, so accept() cannot run on a number that has
        // been reused.
        accepter_.join();
        ::close(fd_);
        // The threads are joined without the lock, because a connection needs it to count its hit
        // or to wake from a stall; joining under it would deadlock. The accept thread is already
        // gone, so no new entries can appear.
        std::vector<std::thread> conns;
        {
            std::lock_guard lock(mutex_);
            conns.swap(connections_);
        }
        for (auto& t : conns)
            t.join();
    }

    /// Listens again on the same port after stop(), keeping the answers and the hit counts.
    void restart() {
        stop();
        std::lock_guard lock(mutex_);
        stopped_ = false;
        // The mutex is already held and is not recursive, so listenOn() would deadlock here. port_
        // still holds the number from the first bind.
        listenOnLocked(port_);
    }

    void route(const std::string& path, HttpAnswer answer) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(answer);
    }
    // Requests answered with 404 count too. Asking about a path never requested adds a zero entry,
    // which leaves totalHits() unchanged.
    int hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }
    int totalHits() {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (auto& [p, c] : hits_)
            n += c;
        return n;
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }

  private:
    void listenOn(int port) {
        std::lock_guard lock(mutex_);
        listenOnLocked(port);
    }
    // The caller must hold mutex_, and any earlier accept thread must have been joined, since
    // assigning over a joinable std::thread terminates the program.
    void listenOnLocked(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Without SO_REUSEADDR, a restart could fail to bind while connections of the previous run
        // linger in TIME_WAIT.
        int yes = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 16) != 0)
            throw std::runtime_error("test server: cannot listen on 127.0.0.1");
        // Reads back the port actually bound, which is the only way to learn it when 0 was asked
        // for.
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        accepter_ = std::thread([this] { acceptLoop(); });
    }

    void acceptLoop() {
        for (;;) {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return; // shut down
            std::lock_guard lock(mutex_);
            // A connection accepted just as stop() set the flag is closed without an answer or a
            // hit.
            if (stopped_) {
                ::close(c);
                return;
            }
            connections_.emplace_back([this, c] { serve(c); });
        }
    }

    static std::string reason(int status) {
        switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
        }
    }

    void serve(int c) {
        std::string req;
        char buf[4096];
        // The headers may arrive in several pieces, so reading goes on until the blank line. Five
        // seconds of silence or a closed connection ends the loop, and whatever arrived is still
        // parsed and counted.
        while (req.find("\r\n\r\n") == std::string::npos) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0) break;
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            req.append(buf, size_t(n));
        }
        std::string path;
        // For "GET /a.png HTTP/1.1" the second space is at 10, so 10 - 4 = 6 characters give
        // "/a.png". A query string stays part of the path; other methods leave the path empty.
        if (req.rfind("GET ", 0) == 0) path = req.substr(4, req.find(' ', 4) - 4);
        HttpAnswer a;
        {
            std::lock_guard lock(mutex_);
            // Counted before any stall or delay, so a test can see the hit while the answer is
            // still outstanding.
            ++hits_[path];
            auto it = routes_.find(path);
            if (it != routes_.end())
                a = it->second;
            else
                a = HttpAnswer{404, "no such file", "text/plain"};
        }
        if (a.stall) {
            std::unique_lock lock(mutex_);
            // The wait releases the mutex, so other requests go on while this one hangs until
            // stop().
            cv_.wait(lock, [this] { return stopped_; });
            ::close(c);
            return;
        }
        if (a.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
        const bool redirect = a.status >= 300 && a.status < 400;
        std::string location;
        if (redirect) location.swap(a.body);
        // With 40 bytes of body, a declared 100 is sent as the length and the client misses 60
        // bytes; a declared 10 is ignored and 40 is sent.
        size_t length = a.declared > a.body.size() ? a.declared : a.body.size();
        std::string out = "HTTP/1.1 " + std::to_string(a.status) + " " + reason(a.status) +
                          "\r\nContent-Type: " + a.contentType +
                          (a.unsized ? "" : "\r\nContent-Length: " + std::to_string(length)) +
                          (redirect ? "\r\nLocation: " + location : "") +
                          "\r\nConnection: close\r\n\r\n" + a.body;
        size_t sent = 0;
        while (sent < out.size()) {
            // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client
            // that hung up into an error instead of a SIGPIPE that would kill the test process.
            ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += size_t(n);
        }
        ::shutdown(c, SHUT_WR);
        ::close(c);
    }

    int fd_ = -1;
    int port_ = 0;
    std::thread accepter_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool stopped_ = false;
    // Finished threads stay here until stop() joins them.
    std::vector<std::thread> connections_;
    std::map<std::string, HttpAnswer> routes_;
    std::map<std::string, int> hits_;
};

} // namespace lvtest

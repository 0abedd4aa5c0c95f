/*
 * Measures the round trip of one ICMP echo over IPv4. Each request owns a thread that runs run():
 * resolve the address, open a socket, send the packet, then wait for the matching reply. Its
 * return value goes into the atomic result_, which isDone() and timeMs() read from other threads
 * without blocking. The destructor raises stop_ and joins, so the thread never outlives the object
 * it writes to.
 */
#include "engine/services/net/icmp_ping.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "eng/core/log.h"

#if defined(__unix__) || defined(__APPLE__)
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#define LV_HAVE_ICMP 1
#endif

namespace eng {

namespace {

constexpr int kWaitMs = 2000;

#ifdef LV_HAVE_ICMP
// The Internet checksum: 16-bit big-endian words are added, an odd last byte counting as the high
// half, then carries are folded back and the sum is inverted. Folding may need two rounds: 0x2FFFE
// becomes 0x10000, then 1. htons() lets the caller copy the value straight into the packet.
uint16_t checksum(const uint8_t* p, size_t n) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < n; i += 2)
        sum += static_cast<uint32_t>(p[i] << 8 | p[i + 1]);
    if (n & 1) sum += static_cast<uint32_t>(p[n - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return htons(static_cast<uint16_t>(~sum));
}

// A dotted IPv4 address is taken as it is; anything else goes through a name lookup, of which the
// first IPv4 result is used.
bool resolve(const std::string& address, sockaddr_in& out) {
    std::memset(&out, 0, sizeof out);
    out.sin_family = AF_INET;
    if (inet_pton(AF_INET, address.c_str(), &out.sin_addr) == 1) return true;
    addrinfo hints{}, *res = nullptr;
    hints.ai_family = AF_INET;
    if (getaddrinfo(address.c_str(), nullptr, &hints, &res) != 0 || !res) return false;
    out.sin_addr = reinterpret_cast<sockaddr_in*>(res->ai_addr)->sin_addr;
    freeaddrinfo(res);
    return true;
}
#endif

class IcmpPing final : public PingRequest {
  public:
    explicit IcmpPing(std::string address) {
        thread_ = std::thread([this, a = std::move(address)] { result_ = run(a); });
    }
    ~IcmpPing() override {
        stop_ = true;
        thread_.join();
    }
    bool isDone() const override { return result_.load() != kPending; }
    // -1 means pending as well as failed; isDone() tells the two apart.
    int timeMs() const override {
        int r = result_.load();
        return r == kPending ? -1 : r;
    }

  private:
    // Differs from both the -1 of a failure and the times from 0 up.
    static constexpr int kPending = -2;

    int run(const std::string& address) {
#ifdef LV_HAVE_ICMP
        sockaddr_in to{};
        if (!resolve(address, to)) return fail("cannot resolve " + address);
        bool raw = false;
        // A datagram ICMP socket can work without special rights where the system permits it; the
        // raw socket, which usually needs them, is the second choice.
        int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
        if (fd < 0) {
            fd = socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
            raw = true;
        }
        if (fd < 0)
            return fail("no ICMP socket (allow unprivileged ping with net.ipv4.ping_group_range)");
        uint8_t packet[40] = {};
        // Shared by all pings of the process, so that each can pick out its own reply; it wraps
        // after 65535.
        static std::atomic<uint16_t> sequence{1};
        uint16_t seq = sequence++;
        uint16_t id = static_cast<uint16_t>(getpid());
        packet[0] = ICMP_ECHO;
        std::memcpy(packet + 4, &id, 2);
        uint16_t nseq = htons(seq);
        std::memcpy(packet + 6, &nseq, 2);
        for (size_t i = 8; i < sizeof packet; ++i)
            packet[i] = static_cast<uint8_t>(i);
        // Computed last, over the filled packet with the checksum field still zero, as the
        // receiver expects.
        uint16_t sum = checksum(packet, sizeof packet);
        std::memcpy(packet + 2, &sum, 2);
        auto t0 = std::chrono::steady_clock::now();
        if (sendto(fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0) {
            close(fd);
            return fail(std::string("cannot send to ") + address + ": " + std::strerror(errno));
        }
        auto deadline = t0 + std::chrono::milliseconds(kWaitMs);
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            // Waits in slices of 50 ms, so stop_ and the deadline are looked at again soon even
            // when nothing arrives.
            if (poll(&p, 1, 50) <= 0) continue;
            uint8_t buf[1500];
            ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) continue;
            const uint8_t* icmp = buf;
            if (raw) { // raw sockets hand over the IP header too
                // The low four bits give the header length in 32-bit words: 0x45 means 5 words, so
                // 20 bytes to skip.
                size_t ihl = static_cast<size_t>(buf[0] & 0x0f) * 4;
                if (static_cast<size_t>(n) < ihl + 8) continue;
                icmp += ihl;
                n -= static_cast<ssize_t>(ihl);
            }
            if (n < 8 || icmp[0] != ICMP_ECHOREPLY) continue;
            uint16_t rseq;
            std::memcpy(&rseq, icmp + 6, 2);
            // Passes over replies to other echoes, which a raw socket also receives; the wait goes
            // on until the deadline.
            if (ntohs(rseq) != seq) continue;
            close(fd);
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - t0);
            return static_cast<int>(ms.count());
        }
        close(fd);
        // No reply in time, or stopped: the same -1 as a failure, but without a warning.
        return -1;
#else
        (void)address;
        return fail("ICMP is not available on this platform");
#endif
    }

    static int fail(const std::string& why) {
        log::warning("SERVICES: ping failed: " + why);
        return -1;
    }

    std::atomic<int> result_{kPending};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace

std::shared_ptr<PingRequest> startIcmpPing(const std::string& address) {
    return std::make_shared<IcmpPing>(address);
}

} // namespace eng

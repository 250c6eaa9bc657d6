/*
 * Captures loopback IP packets in a thread of its own, stamps those that carry data to one TCP
 * port, and lets another thread wait for the first that matches. start() binds the socket before
 * the thread exists; run() then appends arrivals under a mutex and signals, and arrivalAfter()
 * searches the same list under that mutex. The socket pair beside it is independent and gives a
 * bare write-to-peer path to compare with.
 */
#include "WireClock.h"

#include "PerfProbes.h"

#include <arpa/inet.h>
#include <chrono>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <linux/if_ether.h>

WireClock::~WireClock()
{
    stop();
}

bool WireClock::start(quint16 port)
{
    // A restart joins the old thread before the socket and port are replaced under it.
    stop();
    // IP packets without a link header, from loopback only.
    m_socket = socket(AF_PACKET, SOCK_DGRAM | SOCK_CLOEXEC, htons(ETH_P_IP));
    if (m_socket < 0)
        return false;
    sockaddr_ll address{};
    address.sll_family = AF_PACKET;
    address.sll_protocol = htons(ETH_P_IP);
    address.sll_ifindex = int(if_nametoindex("lo"));
    // Wakes now and then to see whether it is to stop.
    timeval wake{0, 50000};
    // Index 0 means that "lo" was not found; bound to it, the socket would take packets from every
    // interface.
    if (address.sll_ifindex == 0 || bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &wake, sizeof wake) != 0) {
        stop();
        return false;
    }
    m_port = port;
    m_stop = false;
    m_arrivals.clear();
    m_thread = std::thread([this] { run(); });
    return true;
}

void WireClock::stop()
{
    m_stop = true;
    // Joined before the close, so recvfrom() never uses a closed descriptor; the wait lasts up to
    // one 50 ms receive timeout.
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket >= 0)
        close(m_socket);
    m_socket = -1;
}

void WireClock::run()
{
    unsigned char packet[65536];
    while (!m_stop) {
        sockaddr_ll from{};
        socklen_t fromLength = sizeof from;
        const ssize_t n = recvfrom(m_socket, packet, sizeof packet, 0, reinterpret_cast<sockaddr *>(&from), &fromLength);
        // Stamped before any parsing or locking, so neither adds to the figure.
        const qint64 at = Perf::nowNs();
        // Loopback shows each packet leaving and arriving: the arrival counts.
        if (n <= 0 || from.sll_pkttype == PACKET_OUTGOING)
            continue;
        if (size_t(n) < sizeof(iphdr))
            continue;
        const auto *ip = reinterpret_cast<const iphdr *>(packet);
        // Both header lengths count 32-bit words: 5 means 20 bytes.
        const size_t ipLength = size_t(ip->ihl) * 4;
        if (ip->protocol != IPPROTO_TCP || size_t(n) < ipLength + sizeof(tcphdr))
            continue;
        const auto *tcp = reinterpret_cast<const tcphdr *>(packet + ipLength);
        const size_t headers = ipLength + size_t(tcp->doff) * 4;
        // A bare acknowledgement ends with its headers and is dropped here.
        if (ntohs(tcp->dest) != m_port || size_t(n) <= headers)
            continue;
        const QByteArray payload(reinterpret_cast<const char *>(packet + headers), int(size_t(n) - headers));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_arrivals.append({at, payload});
            // Bounds the memory: the 20001st arrival drops the oldest 10000.
            if (m_arrivals.size() > 20000)
                m_arrivals.remove(0, 10000);
        }
        m_arrived.notify_all();
    }
}

WireClock::Arrival WireClock::arrivalAfter(qint64 tNs, const QByteArray &prefix, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    Arrival found{-1, QByteArray()};
    // Checked once before waiting, so an arrival already listed returns at once.
    const auto has = [&] {
        for (const Arrival &a : qAsConst(m_arrivals)) {
            if (a.atNs > tNs && a.payload.startsWith(prefix)) {
                found = a;
                return true;
            }
        }
        return false;
    };
    m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), has);
    return found;
}

LoopbackPair::~LoopbackPair()
{
    if (m_writer >= 0)
        close(m_writer);
    if (m_reader >= 0)
        close(m_reader);
}

bool LoopbackPair::open()
{
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 lets the kernel choose; getsockname() writes the chosen port into the address that
    // connect() uses next.
    bool ok = bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 && listen(listener, 1) == 0 &&
              getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) == 0;
    if (ok) {
        m_port = ntohs(address.sin_port);
        m_writer = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ok = m_writer >= 0 && ::connect(m_writer, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    }
    if (ok) {
        // One thread is enough: the connection already completed in the listen queue.
        m_reader = accept(listener, nullptr, nullptr);
        ok = m_reader >= 0;
    }
    close(listener);
    return ok;
}

void LoopbackPair::drain()
{
    char buffer[4096];
    while (recv(m_reader, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
    }
}

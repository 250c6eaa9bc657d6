#include "WireClock.h"

#include "PerfProbes.h"

#include <QDir>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

ArrivalWatcher::~ArrivalWatcher()
{
    stop();
}

bool ArrivalWatcher::start(int fd, bool consume, const QByteArray &ignoredPrefix)
{
    stop();
    m_fd = dup(fd);
    m_epoll = epoll_create1(EPOLL_CLOEXEC);
    if (m_fd < 0 || m_epoll < 0)
        return false;
    epoll_event event{};
    event.events = EPOLLIN | EPOLLET;
    event.data.fd = m_fd;
    if (epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_fd, &event) != 0)
        return false;
    m_consume = consume;
    m_ignoredPrefix = ignoredPrefix;
    m_stop = false;
    m_arrivals.clear();
    m_thread = std::thread([this] { run(); });
    return true;
}

void ArrivalWatcher::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_epoll >= 0)
        close(m_epoll);
    if (m_fd >= 0)
        close(m_fd);
    m_epoll = m_fd = -1;
}

void ArrivalWatcher::run()
{
    char buffer[4096];
    while (!m_stop) {
        epoll_event event{};
        // Wakes now and then to see whether it is to stop.
        if (epoll_wait(m_epoll, &event, 1, 50) <= 0)
            continue;
        const qint64 at = Perf::nowNs();
        bool counted = true;
        if (m_consume) {
            while (recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
            }
        } else if (!m_ignoredPrefix.isEmpty()) {
            // Whoever reads the socket may have been first; then the bytes are gone.
            const ssize_t n = recv(m_fd, buffer, sizeof buffer, MSG_PEEK | MSG_DONTWAIT);
            if (n > 0 && QByteArray::fromRawData(buffer, int(n)).startsWith(m_ignoredPrefix)) {
                counted = false;
                ++m_ignored;
            }
        }
        if (counted) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_arrivals.append(at);
            if (m_arrivals.size() > 100000)
                m_arrivals.remove(0, 50000);
        }
        m_arrived.notify_all();
    }
}

qint64 ArrivalWatcher::arrivalAfter(qint64 tNs, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    qint64 found = -1;
    const auto has = [&] {
        for (qint64 at : qAsConst(m_arrivals)) {
            if (at > tNs) {
                found = at;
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
    bool ok = bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 && listen(listener, 1) == 0 &&
              getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) == 0;
    if (ok) {
        m_writer = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ok = m_writer >= 0 && ::connect(m_writer, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    }
    if (ok) {
        m_reader = accept(listener, nullptr, nullptr);
        ok = m_reader >= 0;
    }
    close(listener);
    return ok;
}

int acceptedSocketOnPort(quint16 port)
{
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString &name : fds) {
        bool isNumber = false;
        const int fd = name.toInt(&isNumber);
        if (!isNumber)
            continue;
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t localLength = sizeof local;
        socklen_t peerLength = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr *>(&local), &localLength) != 0 || local.sin_family != AF_INET)
            continue;
        // The listening socket has no peer; the app's own end has the port as its peer's.
        if (ntohs(local.sin_port) == port && getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &peerLength) == 0)
            return fd;
    }
    return -1;
}

#pragma once

#include "support/FakeMixer.h"

class CommandGenerator;
class ParsedDataPublisher;
class TcpAdaptor;

// The real send and receive chain, connected to a fake mixer on loopback:
// command generator -> link -> worker -> parsers -> publisher -> bus. One
// link per process, so a test case holds one of these for all its cases.
class ConnectedLink
{
public:
    ConnectedLink();
    ~ConnectedLink();
    ConnectedLink(const ConnectedLink &) = delete;
    ConnectedLink &operator=(const ConnectedLink &) = delete;

    // Listens, wires the generator to the link and connects; false on failure.
    bool open(int timeoutMs = 10000);

    FakeMixer &mixer() { return m_mixer; }
    TcpAdaptor *link() const { return m_link; }
    CommandGenerator *generator() const { return m_generator; }

    // The lines the mixer received since the last clear, up to a marker
    // line sent now: everything sent before the call has arrived by then.
    QStringList linesSoFar(int timeoutMs = 10000);

private:
    FakeMixer m_mixer;
    TcpAdaptor *m_link = nullptr;
    CommandGenerator *m_generator = nullptr;
    ParsedDataPublisher *m_publisher = nullptr;
};

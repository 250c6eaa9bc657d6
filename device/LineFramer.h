#pragma once

#include <QByteArray>
#include <QStringList>

// Cuts the received byte stream into response lines at each carriage return.
// Nothing else is stripped (a line feed after a CR starts the next line); a NUL
// ends a line's text early. An unfinished line is capped so that a peer that
// never sends a CR cannot grow memory: past the cap the bytes are discarded up
// to the next CR, and framing resumes with the line after it.
class LineFramer
{
public:
    static constexpr int MaxLineLength = 4096;

    // Appends the bytes and returns every line completed by them, in order.
    QStringList append(const QByteArray &bytes);

    int bufferedBytes() const { return m_buffer.size(); }
    bool discarding() const { return m_discarding; }
    void clear();

private:
    QByteArray m_buffer;
    bool m_discarding = false;
};

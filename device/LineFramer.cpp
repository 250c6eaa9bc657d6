/*
 * Scans each received chunk for carriage returns and carries an unfinished tail over to the next
 * call. The buffer and the discard flag are the only state between calls, and while the flag is
 * set the buffer stays empty.
 */
#include "device/LineFramer.h"

#include <cstring>

namespace {
constexpr char CarriageReturn = '\r';

QString lineText(const char *data, int size)
{
    const void *nul = memchr(data, '\0', size_t(size));
    if (nul)
        size = int(static_cast<const char *>(nul) - data);
    return QString::fromUtf8(data, size);
}
} // namespace

QStringList LineFramer::append(const QByteArray &bytes)
{
    QStringList lines;
    const char *data = bytes.constData();
    int pos = 0;
    const int size = bytes.size();
    while (pos < size) {
        const void *cr = memchr(data + pos, CarriageReturn, size_t(size - pos));
        const int end = cr ? int(static_cast<const char *>(cr) - data) : size;
        if (!cr) {
            // No line end in what is left: keep it, unless the line is over-long.
            if (!m_discarding) {
                m_buffer.append(data + pos, end - pos);
                // The cap is tested after appending, so the buffer can exceed it briefly by up to
                // one chunk.
                if (m_buffer.size() > MaxLineLength) {
                    m_buffer.clear();
                    m_discarding = true;
                }
            }
            break;
        }
        if (m_discarding) {
            m_discarding = false;
        } else if (m_buffer.isEmpty()) {
            // With nothing buffered, the line is decoded straight from the chunk. Two carriage
            // returns in a row yield an empty line.
            if (end - pos <= MaxLineLength)
                lines.append(lineText(data + pos, end - pos));
        } else {
            // Chunks "AB" and "C\rD" meet here: "ABC" is returned and "D" is buffered next.
            m_buffer.append(data + pos, end - pos);
            if (m_buffer.size() <= MaxLineLength)
                lines.append(lineText(m_buffer.constData(), m_buffer.size()));
            m_buffer.clear();
        }
        pos = end + 1;
    }
    return lines;
}

void LineFramer::clear()
{
    m_buffer.clear();
    m_discarding = false;
}

#include "device/ParserSelector.h"

#include "core/Log.h"
#include "core/Constants.h"
#include "device/ParserMap.h"

#include <QTimer>
#include <QVector>
#include <algorithm>
#include <atomic>

namespace {
std::atomic<int> s_liveCount{0};

bool isSettingsLine(const QString &line)
{
    return line.startsWith(QLatin1String(Constants::SettingsPrefix));
}
} // namespace

ParserSelector::ParserSelector(QObject *parent)
    : QObject(parent)
    , m_flushTimer(new QTimer(this)) // dies with the selector, in its thread
{
    Log::traceCreated("ParserSelector", s_liveCount);
    m_flushTimer->setInterval(FlushIntervalMs);
    connect(m_flushTimer, &QTimer::timeout, this, &ParserSelector::onTimeout);
    m_flushTimer->start();
}

ParserSelector::~ParserSelector()
{
    Log::traceDestroyed("ParserSelector", s_liveCount);
}

void ParserSelector::selectParser(const QString &line)
{
    if (!isSettingsLine(line) || line.size() > MaxCoalescedLineLength) {
        ParserMap::parse(line);
        return;
    }
    // Keyed by channel and setting type: one channel's answers for different
    // types in one window must all arrive, repeats of one setting collapse.
    const int equals = line.indexOf(QLatin1Char('='));
    PendingKey key;
    if (equals < 0) {
        key.first = line;
    } else {
        const int comma = line.indexOf(QLatin1Char(','), equals + 1);
        key.first = line.left(equals);
        key.second = line.mid(equals + 1, comma < 0 ? -1 : comma - equals - 1);
    }
    if (m_pending.size() >= MaxPendingLines && !m_pending.contains(key))
        flush();
    m_pending.insert(key, {m_arrivals++, line});
}

void ParserSelector::flush()
{
    // Taken out first, so that lines arriving from a subscriber's reaction
    // wait for the next flush instead of changing the map under the loop.
    PendingLines lines;
    lines.swap(m_pending);
    // The map keeps each channel's lines together; within one, the parser's
    // last setting type must be the one reported last.
    QVector<PendingLine> channel;
    for (auto it = lines.cbegin(); it != lines.cend();) {
        const QString &head = it.key().first;
        channel.clear();
        for (; it != lines.cend() && it.key().first == head; ++it)
            channel.append(it.value());
        std::sort(channel.begin(), channel.end(),
                  [](const PendingLine &a, const PendingLine &b) { return a.arrival < b.arrival; });
        for (const PendingLine &pending : qAsConst(channel))
            ParserMap::parse(pending.line);
    }
}

void ParserSelector::commandWritten(const QByteArray &bytes)
{
    static const QString prefix = QLatin1String(Constants::SettingsPrefix);
    static const QString selectionHead = prefix + QLatin1String("13");
    static const QString muteSuffix = QStringLiteral("MU");
    static const QString levelType = QStringLiteral("1");
    for (const QByteArray &raw : bytes.split('\r')) {
        const QString command = QString::fromLatin1(raw);
        const int equals = command.indexOf(QLatin1Char('='));
        if (!command.startsWith(prefix) || equals < 0)
            continue;
        QString head = command.left(equals);
        const QString value = command.mid(equals + 1);
        if (head == selectionHead) {
            m_selectedType = value;
            continue;
        }
        // A value goes to the selected type; a mute rides on the level's reports.
        int field = 1;
        QString type = m_selectedType;
        if (head.endsWith(muteSuffix)) {
            head.chop(muteSuffix.size());
            field = 2;
            type = levelType;
        }
        const auto it = m_pending.find({head, type});
        if (type.isEmpty() || it == m_pending.end())
            continue;
        QString &line = it.value().line;
        const int lineEquals = line.indexOf(QLatin1Char('='));
        QStringList fields = line.mid(lineEquals + 1).split(QLatin1Char(','));
        if (fields.size() <= field)
            continue;
        fields[field] = value;
        line = line.left(lineEquals + 1) + fields.join(QLatin1Char(','));
    }
}

void ParserSelector::onTimeout()
{
    flush();
}

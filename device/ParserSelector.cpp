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
    m_clock.start();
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
    QString held = line;
    // Mostly there are none: the common line costs no lookup.
    if (!m_written.isEmpty() && !key.second.isEmpty())
        correctByRecentWrites(key, held);
    m_pending.insert(key, {m_arrivals++, held});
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
    const qint64 now = m_clock.elapsed();
    // Older writes can no longer be crossed by a report: forget them.
    for (auto it = m_written.begin(); it != m_written.end();) {
        if (now - it->atMs > CrossingWindowMs)
            it = m_written.erase(it);
        else
            ++it;
    }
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
        int field = ValueField;
        QString type = m_selectedType;
        if (head.endsWith(muteSuffix)) {
            head.chop(muteSuffix.size());
            field = MuteField;
            type = levelType;
        }
        if (type.isEmpty())
            continue;
        const PendingKey key{head, type};
        m_written.insert({key, field}, {value, now});
        const auto it = m_pending.find(key);
        if (it != m_pending.end())
            setField(it.value().line, field, value);
    }
}

void ParserSelector::setField(QString &line, int field, const QString &value)
{
    const int equals = line.indexOf(QLatin1Char('='));
    QStringList fields = line.mid(equals + 1).split(QLatin1Char(','));
    if (fields.size() <= field)
        return;
    fields[field] = value;
    line = line.left(equals + 1) + fields.join(QLatin1Char(','));
}

void ParserSelector::correctByRecentWrites(const PendingKey &key, QString &line)
{
    const qint64 now = m_clock.elapsed();
    for (int field : {ValueField, MuteField}) {
        const auto it = m_written.constFind({key, field});
        if (it != m_written.constEnd() && now - it->atMs <= CrossingWindowMs)
            setField(line, field, it->value);
    }
}

void ParserSelector::onTimeout()
{
    flush();
}

#pragma once

#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>

class QTimer;

// Takes every received line in the link's worker thread. Setting responses
// ("KV3T7EN") are held back and coalesced, the newest per channel and setting
// type, and dispatched together every 100 ms: channels in the text order of
// their keys, and within a channel in the order those newest lines arrived,
// so that the type the mixer reported last is parsed last. Every other line
// is dispatched at once. A held report of a setting the app then writes was
// sent before the mixer got the command, and so may be one that arrives just
// after the write: it is corrected to the written value (or mute), so that a
// flush never shows what the mixer held before it.
class ParserSelector : public QObject
{
    Q_OBJECT
public:
    static constexpr int FlushIntervalMs = 100;
    // Far above the longest well-formed setting response: longer lines can
    // only be rejected, so they are not held back.
    static constexpr int MaxCoalescedLineLength = 32;
    // Channel and setting type are two digits each: beyond this many distinct
    // keys something is wrong, and the pending lines are flushed early.
    static constexpr int MaxPendingLines = 100 * 100;
    // A report of a setting arriving this soon after the app wrote it was
    // most likely sent before the mixer read the command.
    static constexpr int CrossingWindowMs = 250;

    explicit ParserSelector(QObject *parent = nullptr);
    ~ParserSelector() override;

    void selectParser(const QString &line);
    // Dispatches the pending setting responses; the flush timer calls it.
    void flush();
    // Drops the pending setting responses unparsed: they belong to a
    // connection that has ended, and must not set the next mixer's flags.
    void discardPending()
    {
        m_pending.clear();
        m_selectedType.clear();
        m_written.clear();
    }
    // The app's own commands, as they are written to the mixer.
    void commandWritten(const QByteArray &bytes);
    int pendingCount() const { return m_pending.size(); }

private slots:
    void onTimeout();

private:
    // Head ("KV3T7EN" and the channel) and setting-type field, compared in turn.
    using PendingKey = QPair<QString, QString>;
    struct PendingLine
    {
        quint64 arrival;
        QString line;
    };
    using PendingLines = QMap<PendingKey, PendingLine>;
    // Fields of a setting report: the value, and on level reports the mute.
    static constexpr int ValueField = 1;
    static constexpr int MuteField = 2;
    struct Written
    {
        QString value;
        qint64 atMs;
    };

    static void setField(QString &line, int field, const QString &value);
    void correctByRecentWrites(const PendingKey &key, QString &line);

    QTimer *m_flushTimer = nullptr;
    PendingLines m_pending;
    quint64 m_arrivals = 0;
    // The setting type the last written selection names; empty while none was.
    QString m_selectedType;
    // The app's writes of the last CrossingWindowMs, by setting and field.
    QMap<QPair<PendingKey, int>, Written> m_written;
    QElapsedTimer m_clock;
};

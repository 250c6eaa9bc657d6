#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QSet>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QTcpServer;
class QTcpSocket;

// A scriptable stand-in for the mixer's TCP side, on a loopback address. It
// records every line it receives (cut at CR) with its arrival time and sends
// whatever bytes a test scripts, whole or split across writes.
class FakeMixer : public QObject
{
    Q_OBJECT
public:
    struct Line
    {
        QString text;
        qint64 atMs; // on the mixer's clock, see elapsed()
    };

    explicit FakeMixer(QObject *parent = nullptr);
    ~FakeMixer() override;

    // Port 0 picks a free one.
    bool listen(quint16 port = 0, const QHostAddress &address = QHostAddress(QStringLiteral("127.0.0.1")));
    quint16 port() const;
    QString address() const;

    // Milliseconds since the mixer was made; the clock of Line::atMs.
    qint64 elapsed() const { return m_clock.elapsed(); }

    // Received lines, in arrival order, since creation or the last clearLines().
    QList<Line> lines() const { return m_lines; }
    QStringList lineTexts() const;
    int count(const QString &text) const;
    void clearLines() { m_lines.clear(); }
    bool waitForLine(const QString &text, int timeoutMs = 5000);
    bool waitForLine(const std::function<bool(const QString &)> &match, int timeoutMs = 5000);
    // True once done() holds, checked at each received line. Runs a real event
    // loop: QTest's waits sleep in 10 ms slices, which makes the timers of the
    // code under test late and so spoils a timing test.
    bool waitInEventLoop(const std::function<bool()> &done, int timeoutMs = 5000);

    // Sending to the latest connection; each write is pushed out at once.
    void send(const QByteArray &bytes);
    // Two writes, the second after a short pause, so the link reads them apart.
    void sendSplit(const QByteArray &bytes, int splitAt, int pauseMs = 5);
    // Bytes without any CR (a peer that never ends its line).
    static QByteArray noise(int size, quint32 seed = 1);

    // Answers a received line with the given bytes (unless silent).
    void setAutoAnswer(const QString &line, const QByteArray &response);
    void removeAutoAnswer(const QString &line) { m_answers.remove(line); }
    void clearAutoAnswers() { m_answers.clear(); }
    void setSilent(bool silent) { m_silent = silent; }
    // Plays a mixer's output routing: keeps the mask that each routing line
    // received ("KV3T7RTO<n>=<m>") or sent as a report sets, 0 for a channel
    // never set, and answers the first "KV3T7RTO<n>?" of each channel on a
    // connection with "KV3T7RTO<n>=<m>,0", unless an answer is scripted for
    // it. Only the first: a later answer could cross a test's click on the
    // wire and undo it on the screen. Every call forgets the masks.
    void playRouting(bool on);

    // Closes every open connection.
    void closeConnection();

    int connectionCount() const { return m_connectionCount; }
    bool isClientConnected() const { return !m_clients.isEmpty(); }
    qint64 lastConnectMs() const { return m_lastConnectMs; }
    qint64 lastDisconnectMs() const { return m_lastDisconnectMs; }
    // True once a client is connected (at once if one already is).
    bool waitForConnection(int timeoutMs = 5000);
    // True once no client is connected (at once if none is).
    bool waitForDisconnection(int timeoutMs = 5000);

signals:
    void lineReceived(const QString &line);
    void clientConnected();
    void clientDisconnected();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *client);
    void onDisconnected(QTcpSocket *client);
    // Learns a routing line; the answer to a routing query that is to be answered, else empty.
    QByteArray playRoutingLine(const QString &text);

    QTcpServer *m_server;
    QList<QTcpSocket *> m_clients;
    QList<QTcpSocket *> m_closed; // deleted later, never inside their own signal
    QHash<QTcpSocket *, QByteArray> m_partial;
    QHash<QString, QByteArray> m_answers;
    QList<Line> m_lines;
    QElapsedTimer m_clock;
    bool m_silent = false;
    bool m_playRouting = false;
    QHash<int, int> m_routing; // device channel to mask
    QSet<int> m_routingAnswered; // on the latest connection
    int m_connectionCount = 0;
    qint64 m_lastConnectMs = -1;
    qint64 m_lastDisconnectMs = -1;
};

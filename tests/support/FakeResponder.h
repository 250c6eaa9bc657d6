#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QUdpSocket>

// A mixer's discovery side: listens on the query port and answers each
// "GET_VARNE_TYPE?" with the configured datagrams, sent to port 45455 of the
// querying address. For tests that run inside a private network namespace.
class FakeResponder : public QObject
{
    Q_OBJECT
public:
    struct Query
    {
        QHostAddress sender;
        quint16 senderPort = 0;
        QHostAddress destination;
        QByteArray data;
        qint64 elapsedMs = 0; // since the last restartClock()
    };
    struct Reply
    {
        QHostAddress from; // local address the reply is sent from
        QByteArray data;
    };

    explicit FakeResponder(QObject *parent = nullptr);

    bool listen(quint16 port = 51000);
    // Sent in this order in answer to every query (up to the answer limit).
    void setReplies(const QList<Reply> &replies) { m_replies = replies; }
    // Replaces the reply sent from that address, or adds it at the end.
    void setReply(const QHostAddress &from, const QByteArray &data);
    // Answer only the next n queries; -1 answers all.
    void setAnswerLimit(int n) { m_answerLimit = n; }
    void restartClock() { m_clock.restart(); }
    qint64 elapsed() const { return m_clock.elapsed(); }

    const QList<Query> &queries() const { return m_queries; }
    int queryCount(const QHostAddress &destination) const;
    void clearQueries() { m_queries.clear(); }

signals:
    void queryReceived();

private slots:
    void readPending();

private:
    QUdpSocket *senderFor(const QHostAddress &from);

    QUdpSocket m_listener;
    QMap<QString, QUdpSocket *> m_senders;
    QList<Reply> m_replies;
    QList<Query> m_queries;
    int m_answerLimit = -1;
    QElapsedTimer m_clock;
};

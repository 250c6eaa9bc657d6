#pragma once

#include <QMap>
#include <QObject>
#include <QString>

class QTimer;
class QUdpSocket;

// Finds the mixers on the local network: one discovery sends the query to
// every IPv4 broadcast address six times, 400 ms apart, and reports the
// replies collected by sender address at the sixth sending. GUI thread only.
class UDPSocketManager : public QObject
{
    Q_OBJECT
public:
    static UDPSocketManager *getInstance();

    // Starts a discovery; during one it only restarts the 400 ms period and
    // keeps the count and the replies so far.
    void startBroadcast(const QString &message);

    static constexpr int SendPort = 51000;
    static constexpr int BindPort = 45455;
    static constexpr int IntervalMs = 400;

signals:
    void broadcastTimeout();
    void broadcastDataRecieved(QMap<QString, QString> deviceData);
    void noDeviceFound();

private slots:
    void broadcastDatagram();
    void processPendingDatagrams();

private:
    explicit UDPSocketManager(QObject *parent = nullptr);
    void finishBroadcast();

    QUdpSocket *m_socket = nullptr;
    QString m_message;
    QTimer *m_broadcastTimer = nullptr;
    int m_sendPort = SendPort;
    int m_bindPort = BindPort;
    int m_broadcastCounter = 0;
    QMap<QString, QString> m_replies;
};

#pragma once

#include "device/ITcpAdaptor.h"

#include <QAbstractSocket>
#include <QString>

class QThread;
class SocketManager;

// The process-wide link object, in the GUI thread. The socket itself lives in
// a worker thread (SocketManager); requests travel there as queued signals and
// the socket's states come back as the texts "Connecting", "Connected" and
// "ConnectionLost".
class TcpAdaptor : public ITcpAdaptor
{
    Q_OBJECT
public:
    static TcpAdaptor *getInstance();
    ~TcpAdaptor() override;

    bool isConnected() const override;
    QString connectionState() const;

    // For diagnostics only: the worker-side object (its counters are thread-safe).
    const SocketManager *socketManager() const { return m_socketManager; }

    // The limit of later connection attempts; tests shorten it.
    void setConnectTimeout(int ms);

public slots:
    void socketState(QAbstractSocket::SocketState state);
    void connectionError(QAbstractSocket::SocketError error);

private:
    explicit TcpAdaptor(QObject *parent = nullptr);
    void initSocketThread();
    void setConnectionState(const QString &state);

    QString m_connectionState;
    QThread *m_workerThread = nullptr;
    SocketManager *m_socketManager = nullptr;
};

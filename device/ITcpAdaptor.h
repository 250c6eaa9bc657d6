#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The link as the rest of the application sees it: requests go in as signals,
// the state comes back as a text.
class ITcpAdaptor : public QObject
{
    Q_OBJECT
public:
    explicit ITcpAdaptor(QObject *parent = nullptr);
    ~ITcpAdaptor() override;

    virtual bool isConnected() const = 0;

signals:
    void connectToHost(QString ip, int port = 50000);
    void retryConnecting();
    void terminateConnection();
    void connectionStateChanged(QString state);
    void sendToServer(QByteArray message);
};

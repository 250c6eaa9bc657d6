#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

class QLocalSocket;

// Makes sure only one instance runs: a later start hands its arguments to the
// running one over a local socket and exits.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    static bool hasPrevious(const QString &name, const QStringList &arguments);
    void listen(const QString &name);
    bool isListening() const { return m_server.isListening(); }
    const QLocalServer *server() const { return &m_server; }

signals:
    void newInstance();

public slots:
    void newConnection();
    void readyRead();

private:
    QLocalSocket *m_clientSocket = nullptr;
    QLocalServer m_server;
};

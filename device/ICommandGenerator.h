/*
 * Declares the abstract command builder: subclasses implement the requests and the slots that take
 * bus data, while finished bytes leave through the two write signals.
 */
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>
#include <QString>

// What the rest of the system needs from the builder of command lines.
class ICommandGenerator : public QObject
{
    Q_OBJECT
public:
    explicit ICommandGenerator(QObject *parent = nullptr);

    virtual void requestInitialState() = 0;
    virtual void sendCommand(const QString &command) = 0;

signals:
    // Both write signals carry complete bytes, so a connected link needs no knowledge of commands.
    void SerialWrite(QByteArray bytes);
    void TCPWrite(QByteArray bytes);

public slots:
    virtual void onSettingsDataReceived(QSharedPointer<QObject> data) = 0;
    virtual void onMuteDataReceived(QSharedPointer<QObject> data) = 0;
    virtual void onGetRoutingStatusReceived(QSharedPointer<QObject> data) = 0;
    virtual void onRoutingDataReceived(QSharedPointer<QObject> data) = 0;
};

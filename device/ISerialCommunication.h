#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// Interface of a serial link to the mixer. Nothing implements it yet: the
// application reaches the mixer over TCP only.
class ISerialCommunication : public QObject
{
    Q_OBJECT
public:
    explicit ISerialCommunication(QObject *parent = nullptr);

    virtual bool openPort(const QString &portName) = 0;
    virtual void closePort() = 0;

signals:
    void error(QString errorString);

public slots:
    virtual void onSerialWrite(QByteArray bytes) = 0;
};

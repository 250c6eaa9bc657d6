#pragma once

#include <QObject>
#include <QSharedPointer>

// The relay of one bus key: its signal carries the messages to the subscribed slots.
class HelperSignalObject : public QObject
{
    Q_OBJECT
public:
    explicit HelperSignalObject(QObject *parent = nullptr);
    ~HelperSignalObject() override;

    void addSubscriber() { ++m_subscriberCount; }
    void removeSubscriber() { --m_subscriberCount; }
    int subscriberCount() const { return m_subscriberCount; }

signals:
    void helpSignal(QSharedPointer<QObject> data);

private:
    int m_subscriberCount = 0;
};

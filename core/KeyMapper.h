#pragma once

#include "core/HelperSignalObject.h"

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>

// The process-wide publish/subscribe bus. GUI thread only: deliveries are
// synchronous, in subscription order, before publish() returns.
class KeyMapper : public QObject
{
    Q_OBJECT
public:
    static KeyMapper *getInstance();

    void publish(QSharedPointer<QObject> data, const QString &key);

    // A subscriber is counted only when a connection is really made, and
    // uncounted only when one is really removed, so a repeated or stray
    // unsubscribe can never cut off the real subscribers of a key.
    template <typename T>
    void subscribeToKey(T *receiver, void (T::*slot)(QSharedPointer<QObject>), const QString &key)
    {
        registerMessageType();
        if (!contains(key))
            insert(key, new HelperSignalObject(nullptr));
        HelperSignalObject *relay = value(key);
        if (!relay)
            return;
        if (QObject::connect(relay, &HelperSignalObject::helpSignal, receiver, slot, Qt::UniqueConnection))
            relay->addSubscriber();
        if (relay->subscriberCount() <= 0)
            remove(key);
    }

    template <typename T>
    void unsubscribeFromKey(T *receiver, void (T::*slot)(QSharedPointer<QObject>), const QString &key)
    {
        HelperSignalObject *relay = value(key);
        if (!relay)
            return;
        if (QObject::disconnect(relay, &HelperSignalObject::helpSignal, receiver, slot))
            relay->removeSubscriber();
        if (relay->subscriberCount() <= 0)
            remove(key);
    }

    static bool contains(const QString &key);
    static HelperSignalObject *value(const QString &key);
    static void insert(const QString &key, HelperSignalObject *relay);
    static void remove(const QString &key);

private:
    KeyMapper() = default;
    static void registerMessageType();
    static QMap<QString, HelperSignalObject *> &map();
};

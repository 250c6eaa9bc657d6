/*
 * Stores one relay per key in a function-local map and emits through it; publishing to a key
 * without a relay drops the message.
 */
#include "core/KeyMapper.h"

KeyMapper *KeyMapper::getInstance()
{
    static KeyMapper *instance = new KeyMapper;
    return instance;
}

QMap<QString, HelperSignalObject *> &KeyMapper::map()
{
    static QMap<QString, HelperSignalObject *> relays;
    return relays;
}

void KeyMapper::registerMessageType()
{
    qRegisterMetaType<QSharedPointer<QObject>>("QSharedPointer<QObject>");
}

void KeyMapper::publish(QSharedPointer<QObject> data, const QString &key)
{
    HelperSignalObject *relay = value(key);
    if (relay)
        emit relay->helpSignal(data);
}

bool KeyMapper::contains(const QString &key)
{
    return map().contains(key);
}

HelperSignalObject *KeyMapper::value(const QString &key)
{
    // Lookup must not create an entry, which operator[] would do, leaving a null relay that
    // contains() reports as present.
    return map().value(key, nullptr);
}

void KeyMapper::insert(const QString &key, HelperSignalObject *relay)
{
    if (relay)
        map().insert(key, relay);
}

void KeyMapper::remove(const QString &key)
{
    // take() yields null for an unknown key, and deleting null does nothing.
    delete map().take(key);
}

/*
 * Turns bus traffic into an ordered log: each key gets its own subscribed probe, which adds the
 * key to what the bus hands it and appends the result to the recorder's shared list.
 */
#include "support/BusRecorder.h"

#include "core/KeyMapper.h"

#include <QThread>

BusKeyProbe::BusKeyProbe(const QString &key, QList<BusRecorder::Delivery> *log)
    : m_key(key), m_log(log)
{
    KeyMapper::getInstance()->subscribeToKey(this, &BusKeyProbe::onMessage, m_key);
}

BusKeyProbe::~BusKeyProbe()
{
    KeyMapper::getInstance()->unsubscribeFromKey(this, &BusKeyProbe::onMessage, m_key);
}

void BusKeyProbe::onMessage(QSharedPointer<QObject> data)
{
    m_log->append({m_key, data, QThread::currentThread()});
}

BusRecorder::BusRecorder(const QStringList &keys)
{
    // Probes hold a raw pointer to deliveries; that member is declared before m_probes, so it is
    // destroyed after them.
    for (const QString &key : keys)
        m_probes.push_back(std::make_unique<BusKeyProbe>(key, &deliveries));
}

BusRecorder::~BusRecorder() = default;

QStringList BusRecorder::keys() const
{
    QStringList result;
    for (const Delivery &d : deliveries)
        result << d.key;
    return result;
}

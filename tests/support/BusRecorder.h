#pragma once

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <vector>
#include <memory>

class QThread;

// Subscribes to a set of bus keys and records every delivery in arrival
// order, with the key, the object and the thread it arrived in.
class BusRecorder
{
public:
    struct Delivery
    {
        QString key;
        QSharedPointer<QObject> data;
        QThread *thread = nullptr;
    };

    explicit BusRecorder(const QStringList &keys);
    ~BusRecorder();
    BusRecorder(const BusRecorder &) = delete;
    BusRecorder &operator=(const BusRecorder &) = delete;

    QList<Delivery> deliveries;

    QStringList keys() const;
    int count() const { return deliveries.size(); }
    void clear() { deliveries.clear(); }

private:
    std::vector<std::unique_ptr<QObject>> m_probes;
};

// The receiver of one key; the bus hands its slot only the object.
class BusKeyProbe : public QObject
{
    Q_OBJECT
public:
    BusKeyProbe(const QString &key, QList<BusRecorder::Delivery> *log);
    ~BusKeyProbe() override;

    void onMessage(QSharedPointer<QObject> data);

private:
    QString m_key;
    QList<BusRecorder::Delivery> *m_log;
};

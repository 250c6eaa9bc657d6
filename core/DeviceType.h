#pragma once

#include <QObject>
#include <atomic>

// The connected mixer's model and Dante flags. Written by the parser in the
// worker thread and read in the GUI thread, hence atomic.
class DeviceType : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool varneVersion READ varneVersion WRITE setVarneVersion NOTIFY varneVersionChanged)
    Q_PROPERTY(bool danteState READ danteState WRITE setDanteState NOTIFY danteStateChanged)
public:
    static DeviceType *getInstance();

    bool varneVersion() const { return m_varneVersion.load(); }
    bool danteState() const { return m_danteState.load(); }
    void setVarneVersion(bool varne8);
    void setDanteState(bool present);

signals:
    void varneVersionChanged();
    void danteStateChanged();

private:
    explicit DeviceType(QObject *parent = nullptr);

    std::atomic<bool> m_danteState{false};
    std::atomic<bool> m_varneVersion{false};
};

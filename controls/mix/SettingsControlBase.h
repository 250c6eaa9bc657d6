#pragma once

#include "controls/mix/ChannelMaps.h"

#include <QObject>
#include <QSharedPointer>
#include <atomic>

class DeviceType;
class KeyMapper;

// The pattern every per-setting controller of the MIX page follows: it takes
// the mixer's reports of one setting from the bus, only while the page is
// shown, maps the reported channel to a channel key and hands the value to
// that key's element. The controllers send nothing: their elements do.
class SettingsControlBase : public QObject
{
    Q_OBJECT
public:
    ~SettingsControlBase() override;

    // Acts only on a change: shown subscribes, hidden unsubscribes.
    Q_INVOKABLE void pageVisibilityChanged(bool visible);

public slots:
    void onSettingReport(QSharedPointer<QObject> message);

protected:
    struct Traits
    {
        const char *className;      // for the live-instance traces
        std::atomic<int> *instances; // null: the class keeps no count
        const char *busKey;
        ReceiveMap receiveMap;
    };

    SettingsControlBase(const Traits &traits, QObject *parent);

    // Writes a reported value into the element of the key, if there is one.
    virtual void applyReport(int key, double value) = 0;

    KeyMapper *m_keyMapper;
    bool m_pageVisible = false;
    DeviceType *m_deviceType;

private:
    Traits m_traits;
};

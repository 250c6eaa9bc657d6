#pragma once

#include "controls/mix/ChannelMaps.h"
#include "controls/mix/ChannelStripControl.h"
#include "core/LabelMap.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <atomic>

class CommandGenerator;
class DeviceType;
class KeyMapper;

// Owns the level strip of every channel and feeds it the levels, mutes,
// lamps and input levels the mixer reports while the MIX page is shown.
// Its life brackets the mixer's input-level stream and the edited labels.
class LevelSettingsControl : public QObject
{
    Q_OBJECT
public:
    explicit LevelSettingsControl(QObject *parent = nullptr);
    ~LevelSettingsControl() override;

    // The strip of the key, or null.
    QSharedPointer<ChannelStripControl> getChannelObject(int key) const { return m_channelObjects.value(key); }

    Q_INVOKABLE void pageVisibilityChanged(bool visible);

public slots:
    void onLevelChanged(QSharedPointer<QObject> data);
    void onInputLevelChanged(QSharedPointer<QObject> data);

private:
    void createChannelObjects();
    QSharedPointer<ChannelStripControl> stripFor(int deviceChannel, ReceiveMap map) const;

    KeyMapper *m_keyMapper;
    QMap<int, QSharedPointer<ChannelStripControl>> m_channelObjects;
    CommandGenerator *m_commandGenerator;
    bool m_pageVisible = false;
    DeviceType *m_deviceType;
    QPointer<LabelMap> m_labelMap; // null once the table is gone

    static std::atomic<int> s_instances;
};

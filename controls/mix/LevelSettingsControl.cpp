/*
 * Builds one strip per channel key and writes the mixer's reports into the strips. While the page
 * is visible, two subscriptions deliver levels and input levels; each handler casts the message,
 * maps its device channel to a key and updates that strip, dropping the report when a step yields
 * nothing. The input-level stream is tied to this object's life instead: requested in the
 * constructor, released in the destructor.
 */
#include "controls/mix/LevelSettingsControl.h"

#include "controls/mix/ChannelMaps.h"
#include "core/Constants.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"
#include "core/LabelMap.h"
#include "core/Log.h"
#include "core/SettingsParsedData.h"
#include "device/CommandGenerator.h"
#include "device/SettingKeyMap.h"

#include <QQmlEngine>

namespace {
// An input level of 14 fills the bar.
constexpr double FullInputLevel = 14.0;
} // namespace

std::atomic<int> LevelSettingsControl::s_instances{0};

LevelSettingsControl::LevelSettingsControl(QObject *parent)
    : QObject(parent)
{
    Log::traceCreated("LevelSettingsControl", s_instances);
    m_keyMapper = KeyMapper::getInstance();
    m_commandGenerator = CommandGenerator::getInstance();
    m_deviceType = DeviceType::getInstance();
    // Held in a QPointer: if the table is destroyed first, this turns null and the delete in the
    // destructor does nothing.
    m_labelMap = LabelMap::getInstance();
    // Must follow the label table's assignment, since each strip asks the table for its caption.
    createChannelObjects();
    m_commandGenerator->requestInputLevels();
}

LevelSettingsControl::~LevelSettingsControl()
{
    Log::traceDestroyed("LevelSettingsControl", s_instances);
    m_commandGenerator->releaseInputLevels();
    m_channelObjects.clear();
    // Saves the edited labels; the next use starts from the defaults.
    delete m_labelMap.data();
}

void LevelSettingsControl::createChannelObjects()
{
    m_channelObjects.clear();
    // Strips are made for both models' keys whichever mixer is connected, so a change of model
    // needs no rebuild. The map sorts by key, so the order here does not affect lookups.
    for (int key : {1, 2, 3, 4, 5, 6, 14, 7, 8, 9, 10, 11, 12, 15, 17, 18, 22, 21, 20, 19}) {
        auto *strip = new ChannelStripControl(key, m_labelMap->getLabel(key), 45, 0, 1, 0.0,
                                              QLatin1String(Constants::ChannelStripQml), 0.0, false);
        // QML borrows the strip; the map alone owns it.
        QQmlEngine::setObjectOwnership(strip, QQmlEngine::CppOwnership);
        m_channelObjects.insert(key, QSharedPointer<ChannelStripControl>(strip));
    }
}

void LevelSettingsControl::pageVisibilityChanged(bool visible)
{
    // Ignores a repeated state, so the slots are not subscribed twice.
    if (visible == m_pageVisible)
        return;
    m_pageVisible = visible;
    const QString level = QLatin1String(SettingKeyMap::LevelValue);
    const QString input = QLatin1String(SettingKeyMap::InputLevel);
    if (visible) {
        m_keyMapper->subscribeToKey(this, &LevelSettingsControl::onLevelChanged, level);
        m_keyMapper->subscribeToKey(this, &LevelSettingsControl::onInputLevelChanged, input);
    } else {
        m_keyMapper->unsubscribeFromKey(this, &LevelSettingsControl::onLevelChanged, level);
        m_keyMapper->unsubscribeFromKey(this, &LevelSettingsControl::onInputLevelChanged, input);
    }
}

QSharedPointer<ChannelStripControl> LevelSettingsControl::stripFor(int deviceChannel, ReceiveMap map) const
{
    // On the Varne-8, device channel 5 gives key 3, as (5 + 1) / 2. Channel 13 gives key 7 for
    // input levels and nothing for CommonReceive.
    const std::optional<int> key = keyForDeviceChannel(deviceChannel, map);
    return key ? getChannelObject(*key) : QSharedPointer<ChannelStripControl>();
}

void LevelSettingsControl::onLevelChanged(QSharedPointer<QObject> data)
{
    const auto report = qSharedPointerObjectCast<SettingsParsedData>(data);
    if (!report)
        return;
    const auto strip = stripFor(report->channelNumber(), ReceiveMap::CommonReceive);
    if (!strip)
        return;
    // The fader works in whole numbers: a fraction would be cut off, not rounded. These setters
    // send nothing, so the report does not go back to the mixer as a command.
    strip->setCurrentValue(static_cast<int>(report->settingValue()));
    strip->setMuteStatus(report->muteStatus());
    strip->setActiveIndicator(report->onStatus());
    strip->setPeakIndicator(report->peakStatus());
}

// Scales the level to a share of the bar: 7 gives 7 / 14 = 0.5, while 20 gives about 1.43 and is
// held at 1. Fader and mute stay untouched, as only onLevelChanged writes them.
void LevelSettingsControl::onInputLevelChanged(QSharedPointer<QObject> data)
{
    const auto report = qSharedPointerObjectCast<SettingsParsedData>(data);
    if (!report)
        return;
    const auto strip = stripFor(report->channelNumber(), ReceiveMap::InputLevelReceive);
    if (!strip)
        return;
    // A level above full scale must not draw the bar beyond the strip.
    strip->setInputLevel(qBound(0.0, report->channelSettings() / FullInputLevel, 1.0));
    strip->setActiveIndicator(report->onStatus());
    strip->setPeakIndicator(report->peakStatus());
}

/*
 * Turns bus messages into calls of applyReport: pageVisibilityChanged ties the subscription to the
 * page, and onSettingReport checks the type, maps the channel and passes the value to the derived
 * class.
 */
#include "controls/mix/SettingsControlBase.h"

#include "core/DeviceType.h"
#include "core/KeyMapper.h"
#include "core/Log.h"
#include "core/SettingsParsedData.h"

SettingsControlBase::SettingsControlBase(const Traits &traits, QObject *parent)
    : QObject(parent), m_keyMapper(KeyMapper::getInstance()), m_deviceType(DeviceType::getInstance()),
      m_traits(traits)
{
    if (m_traits.instances)
        Log::traceCreated(m_traits.className, *m_traits.instances);
}

SettingsControlBase::~SettingsControlBase()
{
    if (m_traits.instances)
        Log::traceDestroyed(m_traits.className, *m_traits.instances);
}

void SettingsControlBase::pageVisibilityChanged(bool visible)
{
    // Without this check a repeated show would subscribe the same slot again.
    if (visible == m_pageVisible)
        return;
    m_pageVisible = visible;
    const QString key = QLatin1String(m_traits.busKey);
    if (visible)
        m_keyMapper->subscribeToKey(this, &SettingsControlBase::onSettingReport, key);
    else
        m_keyMapper->unsubscribeFromKey(this, &SettingsControlBase::onSettingReport, key);
}

void SettingsControlBase::onSettingReport(QSharedPointer<QObject> message)
{
    // A message of another type casts to null and is dropped.
    const auto data = qSharedPointerObjectCast<SettingsParsedData>(message);
    if (!data)
        return;
    // Channels with no key in this receive map are ignored.
    const std::optional<int> key = keyForDeviceChannel(data->channelNumber(), m_traits.receiveMap);
    if (key)
        applyReport(*key, data->settingValue());
}

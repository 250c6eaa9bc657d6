#include "controls/mix/SettingsChannelStripControl.h"

#include "controls/mix/ChannelMaps.h"
#include "controls/mix/ElementMessages.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"

SettingsChannelStripControl::SettingsChannelStripControl(int channelNumber, const QString &label, int settingType,
                                                         int sliderMax, int sliderMin, int sliderStep,
                                                         int currentValue, const QString &viewPath,
                                                         QObject *parent)
    : RangeElementBase(channelNumber, label, sliderMax, sliderMin, sliderStep, viewPath, parent),
      m_currentValue(currentValue),
      m_keyMapper(KeyMapper::getInstance()),
      m_deviceType(DeviceType::getInstance()),
      m_settingType(settingType)
{
}

void SettingsChannelStripControl::setCurrentValue(int value)
{
    m_currentValue = value;
    emit currentValuechanged();
}

bool SettingsChannelStripControl::getSliderState(int channelnumber)
{
    return isChannelAvailable(channelnumber);
}

void SettingsChannelStripControl::onvalueChanged(int value)
{
    setCurrentValue(value);
    ElementMessages::sendValue(m_channelNumber, SendMap::StripSend, value);
}

void SettingsChannelStripControl::onControlActive()
{
    ElementMessages::selectSettingType(m_settingType);
}

#include "controls/mix/SettingsChannelStripControl.h"

#include "controls/mix/ChannelMaps.h"
#include "controls/mix/ElementMessages.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"

SettingsChannelStripControl::SettingsChannelStripControl(int channelNumber, const QString &label, int settingType,
                                                         int sliderMax, int sliderMin, int sliderStep,
                                                         int currentValue, const QString &viewPath,
                                                         QObject *parent)
    : QObject(parent),
      m_currentValue(currentValue),
      m_label(label),
      m_viewPath(viewPath),
      m_channelNumber(channelNumber),
      m_keyMapper(KeyMapper::getInstance()),
      m_sliderMax(sliderMax),
      m_sliderMin(sliderMin),
      m_sliderStep(sliderStep),
      m_deviceType(DeviceType::getInstance()),
      m_settingType(settingType)
{
}

void SettingsChannelStripControl::setLabel(const QString &label)
{
    m_label = label;
    emit labelChanged();
}

void SettingsChannelStripControl::setCurrentValue(int value)
{
    m_currentValue = value;
    emit currentValuechanged();
}

void SettingsChannelStripControl::setSliderMax(int value)
{
    m_sliderMax = value;
    emit sliderMaxChanged();
}

void SettingsChannelStripControl::setSliderMin(int value)
{
    m_sliderMin = value;
    emit sliderMinChanged();
}

void SettingsChannelStripControl::setSliderStep(int value)
{
    m_sliderStep = value;
    emit sliderStepChanged();
}

void SettingsChannelStripControl::setChannelNumber(int value)
{
    m_channelNumber = value;
    emit channelNumberChanged();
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

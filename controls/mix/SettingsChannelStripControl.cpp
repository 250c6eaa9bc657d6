#include "controls/mix/SettingsChannelStripControl.h"

#include "controls/mix/ChannelMaps.h"
#include "controls/mix/ElementMessages.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"

namespace {
constexpr int EqualizerSettingType = 13;
}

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
    // Equalizer bands are checked like channel keys of their number.
    if (!ElementMessages::canChange(m_channelNumber, SendMap::StripSend))
        return;
    setCurrentValue(value);
    // Equalizer bands rely on the selection of their page and output buttons
    // (on the Varne-8 the upper half is type 14): only wheels select their own.
    const int ownType = m_settingType == EqualizerSettingType ? 0 : m_settingType;
    ElementMessages::sendValue(m_channelNumber, SendMap::StripSend, value, ownType);
    emit userChanged();
}

void SettingsChannelStripControl::onControlActive()
{
    if (ElementMessages::canChange(m_channelNumber, SendMap::StripSend))
        ElementMessages::selectSettingType(m_settingType);
}

/*
 * Keeps one slider's value and publishes the user's moves, while values written through the
 * property setter are stored and signalled but not sent. Both user entry points first ask
 * ElementMessages whether the channel may be changed.
 */
#include "controls/mix/PanBalanceElementControl.h"

#include "controls/mix/ChannelMaps.h"
#include "controls/mix/ElementMessages.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"

namespace {
constexpr int PanBalanceSettingType = 9;
}

PanBalanceElementControl::PanBalanceElementControl(int channelNumber, const QString &label, int sliderMax,
                                                   int sliderMin, int sliderStep, const QString &viewPath,
                                                   int currentValue, QObject *parent)
    : RangeElementBase(channelNumber, label, sliderMax, sliderMin, sliderStep, viewPath, parent),
      m_currentValue(currentValue),
      m_deviceType(DeviceType::getInstance()),
      m_keyMapper(KeyMapper::getInstance())
{
}

// Neither limits the value nor compares it with the old one, so the signal goes out on each call.
void PanBalanceElementControl::setCurrentValue(int value)
{
    m_currentValue = value;
    emit currentValueChanged();
}

bool PanBalanceElementControl::getSliderState(int channelnumber)
{
    return isChannelAvailable(channelnumber);
}

void PanBalanceElementControl::onValueChanged(int value)
{
    // Checked before the value is stored, so a refused move changes and sends nothing.
    if (!ElementMessages::canChange(m_channelNumber, SendMap::StripSend))
        return;
    setCurrentValue(value);
    ElementMessages::sendValue(m_channelNumber, SendMap::StripSend, value, PanBalanceSettingType);
}

void PanBalanceElementControl::onControlActive()
{
    if (ElementMessages::canChange(m_channelNumber, SendMap::StripSend))
        ElementMessages::selectSettingType(PanBalanceSettingType);
}

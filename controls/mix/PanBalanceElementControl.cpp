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
    : QObject(parent),
      m_currentValue(currentValue),
      m_label(label),
      m_viewPath(viewPath),
      m_channelNumber(channelNumber),
      m_sliderMax(sliderMax),
      m_sliderMin(sliderMin),
      m_sliderStep(sliderStep),
      m_deviceType(DeviceType::getInstance()),
      m_keyMapper(KeyMapper::getInstance())
{
}

void PanBalanceElementControl::setLabel(const QString &label)
{
    m_label = label;
    emit labelChanged();
}

void PanBalanceElementControl::setCurrentValue(int value)
{
    m_currentValue = value;
    emit currentValueChanged();
}

void PanBalanceElementControl::setSliderMax(int value)
{
    m_sliderMax = value;
    emit sliderMaxChanged();
}

void PanBalanceElementControl::setSliderMin(int value)
{
    m_sliderMin = value;
    emit sliderMinChanged();
}

void PanBalanceElementControl::setSliderStep(int value)
{
    m_sliderStep = value;
    emit sliderStepChanged();
}

void PanBalanceElementControl::setChannelNumber(int value)
{
    m_channelNumber = value;
    emit channelNumberChanged();
}

bool PanBalanceElementControl::getSliderState(int channelnumber)
{
    return isChannelAvailable(channelnumber);
}

void PanBalanceElementControl::onValueChanged(int value)
{
    setCurrentValue(value);
    ElementMessages::sendValue(m_channelNumber, SendMap::StripSend, value);
}

void PanBalanceElementControl::onControlActive()
{
    ElementMessages::selectSettingType(PanBalanceSettingType);
}

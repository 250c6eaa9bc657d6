/*
 * Holds the on/off state of one channel's setting and publishes the opposite state when the user
 * clicks. Reports come in through setButtonState, which signals but sends nothing, so a report is
 * not echoed to the mixer. Clicks and activation are both subject to ElementMessages::canChange.
 */
#include "controls/mix/SettingsOnOffButtonControl.h"

#include "controls/mix/ChannelMaps.h"
#include "controls/mix/ElementMessages.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"
#include "core/LabelMap.h"
#include "core/Log.h"

std::atomic<int> SettingsOnOffButtonControl::s_instances{0};

SettingsOnOffButtonControl::SettingsOnOffButtonControl(int channelNumber, const QString &label, int settingType,
                                                       const QString &viewPath, bool buttonState, QObject *parent)
    : ElementControlBase(channelNumber, label, viewPath, parent),
      m_buttonState(buttonState),
      m_deviceType(DeviceType::getInstance()),
      m_settingType(settingType),
      m_keyMapper(KeyMapper::getInstance())
{
    Log::traceCreated("SettingsOnOffButtonControl", s_instances);
}

SettingsOnOffButtonControl::~SettingsOnOffButtonControl()
{
    Log::traceDestroyed("SettingsOnOffButtonControl", s_instances);
}

void SettingsOnOffButtonControl::setButtonState(bool state)
{
    m_buttonState = state;
    emit buttonStateChanged();
}

// Inverts the state passed in, not the stored one: a click with false stores true and sends 1, a
// click with true sends 0.
void SettingsOnOffButtonControl::buttonClicked(bool automixingState)
{
    if (!ElementMessages::canChange(m_channelNumber, SendMap::ButtonSend))
        return;
    setButtonState(!automixingState);
    ElementMessages::sendValue(m_channelNumber, SendMap::ButtonSend, m_buttonState ? 1 : 0, m_settingType);
}

// Tells whether the channel is available, not whether the button is on; that is buttonState().
bool SettingsOnOffButtonControl::getButtonState(int channelnumber)
{
    return isChannelAvailable(channelnumber);
}

void SettingsOnOffButtonControl::onControlActive()
{
    if (ElementMessages::canChange(m_channelNumber, SendMap::ButtonSend))
        ElementMessages::selectSettingType(m_settingType);
}

QString SettingsOnOffButtonControl::getLabel()
{
    return LabelMap::getInstance()->getLabel(m_channelNumber);
}

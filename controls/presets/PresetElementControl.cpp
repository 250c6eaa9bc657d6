/*
 * Holds the display state of one preset button and reports clicks on the bus. buttonClicked lights
 * the button first and then publishes the preset key with the button's option, so a subscriber
 * finds the new state in place. The setters store and signal without comparing, and publish
 * nothing; a controller can therefore write them without causing a command.
 */
#include "controls/presets/PresetElementControl.h"

#include "controls/presets/PresetNumbers.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"
#include "core/Log.h"
#include "core/PublishKeys.h"
#include "core/UpdatedSettingValues.h"

#include <QSharedPointer>

std::atomic<int> PresetElementControl::s_instances{0};

PresetElementControl::PresetElementControl(int channelNumber, const QString &label, int presetOption,
                                           bool buttonEnable, const QString &viewPath, bool buttonState,
                                           bool configState, QObject *parent)
    : QObject(parent),
      m_configState(configState),
      m_label(label),
      m_viewPath(viewPath),
      m_channelNumber(channelNumber),
      m_presetOption(presetOption),
      m_deviceType(DeviceType::getInstance()),
      m_buttonState(buttonState),
      m_buttonEnable(buttonEnable)
{
    Log::traceCreated("PresetElementControl", s_instances);
}

PresetElementControl::~PresetElementControl()
{
    Log::traceDestroyed("PresetElementControl", s_instances);
}

void PresetElementControl::setConfigState(bool state)
{
    m_configState = state;
    emit configStateChanged();
}

void PresetElementControl::setLabel(const QString &label)
{
    m_label = label;
    emit labelChanged();
}

void PresetElementControl::setChannelNumber(int value)
{
    m_channelNumber = value;
    emit channelNumberChanged();
}

void PresetElementControl::setPresetOption(int option)
{
    m_presetOption = option;
    emit presetOptionChanged();
}

void PresetElementControl::setButtonState(bool state)
{
    m_buttonState = state;
    emit buttonStateChanged();
}

void PresetElementControl::setButtonEnable(bool enable)
{
    m_buttonEnable = enable;
    emit buttonEnableChanged();
}

// A click can only light the button; putting it out is left to whoever calls
// setButtonState(false).
void PresetElementControl::buttonClicked()
{
    setButtonState(true);
    publishPresetState();
}

// On the Varne-8, key 6 gives true and 7 gives false; on the other model any number passes.
bool PresetElementControl::getButtonState(int channelnumber)
{
    return !m_deviceType->varneVersion() || channelnumber <= PresetNumbers::Varne8Presets;
}

void PresetElementControl::publishPresetState()
{
    // The page control reads the message synchronously; the pointer alone owns it.
    QSharedPointer<QObject> message(new UpdatedSettingValues(m_channelNumber, m_presetOption));
    // The option travels as the setting value, which the subscriber casts back to an integer to
    // tell save, load and reset apart.
    KeyMapper::getInstance()->publish(message, QLatin1String(PublishKeys::PresetStateChanged));
}

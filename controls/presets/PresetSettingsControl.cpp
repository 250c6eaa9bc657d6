/*
 * Runs the preset page: it turns button clicks into commands on the bus and the mixer's reports
 * into button states. Cells are created first and the model lists then point at them. While the
 * page is shown three subscriptions are held, and showing it starts a poll that asks for one
 * preset after another, one per timer tick. A factory reset walks through the numbers in the same
 * way on a second timer. Clicks arrive as keys and are sent as device numbers; reports are mapped
 * the other way.
 */
#include "controls/presets/PresetSettingsControl.h"

#include "controls/presets/PresetElementControl.h"
#include "controls/presets/PresetNumbers.h"
#include "core/Constants.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"
#include "core/Log.h"
#include "core/PresetParsedData.h"
#include "core/PublishKeys.h"
#include "core/SettingsParsedData.h"
#include "core/UpdatedSettingValues.h"
#include "device/SettingKeyMap.h"

#include <algorithm>

std::atomic<int> PresetSettingsControl::s_instances{0};

namespace {
constexpr int PollStepMs = 50;
constexpr int ResetFirstStepMs = 50;
constexpr int ResetStepMs = 100;

void publishPresetNumber(const char *key, int number)
{
    KeyMapper::getInstance()->publish(QSharedPointer<QObject>(new UpdatedSettingValues(number, 0)),
                                      QLatin1String(key));
}

// A key not in the map gives a default shared pointer and so null. The result is a plain pointer
// that does not keep the cell alive; the map's entry does.
PresetElementControl *elementOf(const QMap<int, QSharedPointer<PresetElementControl>> &map, int key)
{
    return map.value(key).data();
}

QList<QObject *> cellList(const QMap<int, QSharedPointer<PresetElementControl>> &map, int count)
{
    QList<QObject *> list;
    for (int key = 1; key <= count; ++key)
        list.append(elementOf(map, key));
    return list;
}

void createCells(QMap<int, QSharedPointer<PresetElementControl>> &map, int option, bool enabled)
{
    // Clearing gives up the old cells, so model lists must be built after this, as the constructor
    // does.
    map.clear();
    for (int key = 1; key <= PresetNumbers::Varne14Presets; ++key) {
        map.insert(key, QSharedPointer<PresetElementControl>::create(key, QString(), option, enabled,
                                                                     QLatin1String(Constants::PresetElementQml),
                                                                     false, false, nullptr));
    }
}
} // namespace

PresetSettingsControl::PresetSettingsControl(QObject *parent)
    : QObject(parent)
{
    Log::traceCreated("PresetSettingsControl", s_instances);
    // Each model copies pointers out of its cell map, so the cells must be there first; the other
    // way round the lists would hold nulls.
    createSaveElements();
    createLoadElements();
    createResetElements();
    createSaveModels();
    createLoadModels();
    createResetModels();
    m_deviceType = DeviceType::getInstance();
    // One flag per key, kept at index key - 1; onvalueChanged writes by index and needs the list
    // at full length.
    for (int i = 0; i < PresetNumbers::Varne14Presets; ++i)
        m_storedFlags.append(false);

    // Single shot, because the handlers start the timer again only while numbers remain.
    m_pollTimer.setSingleShot(true);
    connect(&m_pollTimer, &QTimer::timeout, this, &PresetSettingsControl::onTimeout);
    m_resetTimer.setSingleShot(true);
    connect(&m_resetTimer, &QTimer::timeout, this, &PresetSettingsControl::onResetTimeOut);
}

PresetSettingsControl::~PresetSettingsControl()
{
    // The page ends the subscriptions before it goes; this covers a control
    // destroyed any other way, so no key keeps counting a dead subscriber.
    if (m_pageVisible)
        subscribe(false);
    Log::traceDestroyed("PresetSettingsControl", s_instances);
}

void PresetSettingsControl::setResetButtonState(bool state)
{
    m_resetButtonState = state;
    emit resetButtonStateChanged();
}

void PresetSettingsControl::setResetEnable(bool enable)
{
    // A poll can bring many reports with the same result; the check keeps them from signalling
    // each time.
    if (enable == m_resetEnable)
        return;
    m_resetEnable = enable;
    emit resetEnableChanged();
}

void PresetSettingsControl::setLoadChannel(int key)
{
    m_loadChannel = key;
    emit loadChannelChanged();
}

QVariant PresetSettingsControl::getSaveModel() const
{
    return QVariant::fromValue(m_saveModel);
}

QVariant PresetSettingsControl::getLoadModel() const
{
    return QVariant::fromValue(m_loadModel);
}

QVariant PresetSettingsControl::getResetModel() const
{
    return QVariant::fromValue(m_resetModel);
}

QVariant PresetSettingsControl::getSave8Model() const
{
    return QVariant::fromValue(m_save8Model);
}

QVariant PresetSettingsControl::getLoad8Model() const
{
    return QVariant::fromValue(m_load8Model);
}

QVariant PresetSettingsControl::getReset8Model() const
{
    return QVariant::fromValue(m_reset8Model);
}

void PresetSettingsControl::resetClicked(int state)
{
    if (state != 0)
        return;
    setResetButtonState(true);
    startFactoryReset();
}

// Publishes 1 at once, 2 after 50 ms and 3 to 12 at steps of 100 ms. Another call begins again at
// 1, since starting a running timer restarts it.
void PresetSettingsControl::startFactoryReset()
{
    m_resetLast = PresetNumbers::LastDeviceNumber;
    m_resetNext = 1;
    publishPresetNumber(PublishKeys::FactoryReset, m_resetNext);
    m_resetNext = 2;
    m_resetTimer.start(ResetFirstStepMs);
}

void PresetSettingsControl::onResetTimeOut()
{
    if (m_resetNext <= m_resetLast)
        publishPresetNumber(PublishKeys::FactoryReset, m_resetNext);
    ++m_resetNext;
    if (m_resetNext <= m_resetLast)
        m_resetTimer.start(ResetStepMs);
}

void PresetSettingsControl::pageVisibilityChanged(bool visible)
{
    if (visible == m_pageVisible)
        return;
    m_pageVisible = visible;
    // Subscribing comes before the first request, so that the answers find a subscriber.
    subscribe(visible);
    if (visible)
        requestPresetStates(-1);
}

void PresetSettingsControl::subscribe(bool on)
{
    KeyMapper *bus = KeyMapper::getInstance();
    const QString presetValue = QLatin1String(SettingKeyMap::PresetValue);
    const QString presetStateChanged = QLatin1String(PublishKeys::PresetStateChanged);
    if (on) {
        // The key depends on the model and is stored, so unsubscribing uses the same key even if
        // the model has changed in between.
        m_loadedReportKey = QLatin1String(m_deviceType->varneVersion() ? SettingKeyMap::Varne8Preset
                                                                       : SettingKeyMap::Preset);
        bus->subscribeToKey(this, &PresetSettingsControl::onvalueChanged, presetValue);
        bus->subscribeToKey(this, &PresetSettingsControl::onPresetStateChanged, presetStateChanged);
        bus->subscribeToKey(this, &PresetSettingsControl::onPresetvalueChanged, m_loadedReportKey);
    } else {
        bus->unsubscribeFromKey(this, &PresetSettingsControl::onPresetvalueChanged, m_loadedReportKey);
        bus->unsubscribeFromKey(this, &PresetSettingsControl::onvalueChanged, presetValue);
        bus->unsubscribeFromKey(this, &PresetSettingsControl::onPresetStateChanged, presetStateChanged);
    }
}

// Asks for one preset now and leaves the rest to onTimeout. With -1 the Varne-8 is asked for 1, 3,
// 5, 7, 9 and 11, the Varne-14 for 1 to 12; from 12 nothing is left, and the stop ends a poll
// still running.
void PresetSettingsControl::requestPresetStates(int from)
{
    m_pollLast = PresetNumbers::LastDeviceNumber;
    m_pollNext = from == -1 ? 1 : from;
    publishPresetNumber(PublishKeys::GetPresetStatus, m_pollNext);
    m_pollNext += PresetNumbers::pollStep(m_deviceType->varneVersion());
    if (m_pollNext <= m_pollLast)
        m_pollTimer.start(PollStepMs);
    else
        m_pollTimer.stop();
}

void PresetSettingsControl::onTimeout()
{
    if (m_pollNext <= m_pollLast)
        publishPresetNumber(PublishKeys::GetPresetStatus, m_pollNext);
    // Advances after publishing: on the Varne-8 11 is followed by 13, which is past 12 and ends
    // the poll.
    m_pollNext += PresetNumbers::pollStep(m_deviceType->varneVersion());
    if (m_pollNext <= m_pollLast)
        m_pollTimer.start(PollStepMs);
}

void PresetSettingsControl::onPresetStateChanged(QSharedPointer<QObject> data)
{
    // The cast does not check the type: whatever is published under this key must be an
    // UpdatedSettingValues.
    const auto message = qSharedPointerCast<UpdatedSettingValues>(data);
    const int key = message->channelNumber();
    const int option = static_cast<int>(message->settingValue());
    m_lastClickedPreset = key;
    const int deviceNumber = PresetNumbers::deviceNumberForKey(key, m_deviceType->varneVersion());

    switch (option) {
    case PresetElementControl::Save:
        publishPresetNumber(PublishKeys::SavePreset, deviceNumber);
        break;
    case PresetElementControl::Load:
        if (PresetElementControl *previous = getLoadElement(m_lastLoadedPreset))
            previous->setButtonState(false);
        publishPresetNumber(PublishKeys::LoadPreset, deviceNumber);
        break;
    case PresetElementControl::Reset:
        publishPresetNumber(PublishKeys::DeletePreset, deviceNumber);
        break;
    default:
        break;
    }
}

void PresetSettingsControl::onvalueChanged(QSharedPointer<QObject> data)
{
    const auto report = qSharedPointerCast<PresetParsedData>(data);
    const std::optional<int> key =
        PresetNumbers::keyForDeviceNumber(report->presetNumber(), m_deviceType->varneVersion());
    // Past this point k is within 1 to 12, so k - 1 is a valid index into the flags.
    if (!key)
        return;
    const int k = *key;
    const bool loaded = report->presetStatus();
    const bool stored = report->configStatus();
    PresetElementControl *save = getSaveElement(k);
    PresetElementControl *load = getLoadElement(k);
    PresetElementControl *reset = getResetElement(k);

    if (loaded)
        m_lastLoadedPreset = k;
    if (save) {
        save->setButtonState(stored);
        save->setConfigState(stored);
    }
    // Load and, further down, reset are enabled only for a preset that is stored.
    if (load)
        load->setButtonEnable(stored);
    if (!stored) {
        if (reset)
            reset->setButtonState(false);
        if (load)
            load->setButtonState(false);
        m_storedFlags[k - 1] = false;
        // resetEnable goes off only when no key is known to be stored; with keys 2 and 5 stored,
        // losing 2 leaves it on.
        if (!m_storedFlags.contains(true))
            setResetEnable(false);
    }
    if (reset)
        reset->setButtonEnable(stored);
    setLoadChannel(loaded ? k : -1);
    if (load)
        load->setButtonState(loaded);
    if (stored) {
        setResetEnable(true);
        m_storedFlags[k - 1] = true;
    }
}

// Takes the loaded state of one preset and may ask for the states again. If the poll's next number
// is 3 and 7 is reported, it runs on; if it is 9, polling restarts at 7.
void PresetSettingsControl::onPresetvalueChanged(QSharedPointer<QObject> data)
{
    const auto report = qSharedPointerCast<SettingsParsedData>(data);
    const int deviceNumber = report->channelNumber();
    const bool loaded = report->settingValue() != 0;
    // The key is for the cells; the poll restarts with the device number, which on the Varne-8 is
    // odd here and stays odd in steps of 2.
    const std::optional<int> key = PresetNumbers::keyForDeviceNumber(deviceNumber, m_deviceType->varneVersion());
    if (!key)
        return;

    if (loaded)
        m_lastLoadedPreset = *key;
    // Ask again from the reported preset on, but never past presets a running
    // poll has still to ask: it reaches the reported one in its own course.
    if (!(pollRunning() && m_pollNext < deviceNumber))
        requestPresetStates(deviceNumber);
    setLoadChannel(loaded ? *key : -1);
    if (PresetElementControl *load = getLoadElement(*key))
        load->setButtonState(loaded);
}

// Null when the key has no cell, which is why callers test the result.
PresetElementControl *PresetSettingsControl::getSaveElement(int key) const
{
    return elementOf(m_saveElements, key);
}

PresetElementControl *PresetSettingsControl::getLoadElement(int key) const
{
    return elementOf(m_loadElements, key);
}

PresetElementControl *PresetSettingsControl::getResetElement(int key) const
{
    return elementOf(m_resetElements, key);
}

void PresetSettingsControl::createSaveElements()
{
    // Saving is enabled from the start; load and reset cells stay disabled until a report says the
    // preset is stored.
    createCells(m_saveElements, PresetElementControl::Save, true);
}

void PresetSettingsControl::createLoadElements()
{
    createCells(m_loadElements, PresetElementControl::Load, false);
}

void PresetSettingsControl::createResetElements()
{
    createCells(m_resetElements, PresetElementControl::Reset, false);
}

void PresetSettingsControl::createSaveModels()
{
    m_saveModel = cellList(m_saveElements, PresetNumbers::Varne14Presets);
    // The shorter list holds the first six of the same cells, so one change shows in both models.
    m_save8Model = cellList(m_saveElements, PresetNumbers::Varne8Presets);
}

void PresetSettingsControl::createLoadModels()
{
    m_loadModel = cellList(m_loadElements, PresetNumbers::Varne14Presets);
    m_load8Model = cellList(m_loadElements, PresetNumbers::Varne8Presets);
}

void PresetSettingsControl::createResetModels()
{
    m_resetModel = cellList(m_resetElements, PresetNumbers::Varne14Presets);
    m_reset8Model = cellList(m_resetElements, PresetNumbers::Varne8Presets);
}

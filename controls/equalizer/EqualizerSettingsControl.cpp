#include "controls/equalizer/EqualizerSettingsControl.h"

#include "controls/mix/ChannelMaps.h"
#include "controls/mix/ElementMessages.h"
#include "controls/mix/SettingsChannelStripControl.h"
#include "core/Constants.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"
#include "core/Log.h"
#include "core/PublishKeys.h"
#include "core/SettingsParsedData.h"
#include "core/UpdatedSettingValues.h"
#include "device/SettingKeyMap.h"

#include <QQmlEngine>
#include <algorithm>
#include <atomic>

namespace {
std::atomic<int> s_instances{0};

constexpr int EqualizerSettingType = 13;
constexpr int BandMax = 7;
constexpr int BandMin = -7;
constexpr int BandStep = 1;

// Output numbers as the Varne-14 selects them ("KV3T7EN14=1", "KV3T7EN15=1").
constexpr int Output1 = 14;
constexpr int Output2 = 15;
// Channel 13 carries the setting-type selection: no band has it.
constexpr int SelectionChannel = 13;
// The channel of the mixer's answer to the active-output query.
constexpr int ActiveOutputChannel = 14;

// Bands 1 to 6 of the Varne-8's Output 2 are the upper half of its one
// equalizer, labelled like bands 7 to 12.
QString bandLabel(int band, bool upperHalf)
{
    const int index = upperHalf && band <= EqualizerSettingsControl::BandsPerHalf
        ? band - 1 + EqualizerSettingsControl::BandsPerHalf
        : band - 1;
    return QLatin1String(Constants::BandLabels[index]);
}

int bandValue(const SettingsParsedData &data)
{
    return static_cast<int>(data.settingValue()); // truncates toward zero
}

void publish(QObject *message, const char *key)
{
    KeyMapper::getInstance()->publish(QSharedPointer<QObject>(message), QLatin1String(key));
}
} // namespace

EqualizerSettingsControl::EqualizerSettingsControl(QObject *parent)
    : QObject(parent)
{
    Log::traceCreated("EqualizerSettingsControl", s_instances);
    m_deviceType = DeviceType::getInstance();
    createOut1Bands();
    createOut2Bands();
}

EqualizerSettingsControl::~EqualizerSettingsControl()
{
    // The page ends the subscriptions before it goes; this covers a control
    // destroyed any other way, so the keys' subscriber counts stay right.
    if (m_pageVisible)
        pageVisibilityChanged(false);
    Log::traceDestroyed("EqualizerSettingsControl", s_instances);
}

void EqualizerSettingsControl::setOut1ButtonState(bool state)
{
    m_out1ButtonState = state;
    emit out1ButtonStateChanged();
}

QSharedPointer<SettingsChannelStripControl> EqualizerSettingsControl::getOut1Band(int band) const
{
    return bandOf(m_out1Bands, band);
}

QSharedPointer<SettingsChannelStripControl> EqualizerSettingsControl::getOut2Band(int band) const
{
    return bandOf(m_out2Bands, band);
}

QSharedPointer<SettingsChannelStripControl> EqualizerSettingsControl::bandOf(const BandMap &bands, int band)
{
    return qSharedPointerCast<SettingsChannelStripControl>(bands.value(band));
}

QVariant EqualizerSettingsControl::getOut1Model()
{
    return QVariant::fromValue(m_out1Model);
}

QVariant EqualizerSettingsControl::getOut2Model()
{
    return QVariant::fromValue(m_out2Model);
}

QVariant EqualizerSettingsControl::getOut1Model8()
{
    return QVariant::fromValue(m_out1Model8);
}

QVariant EqualizerSettingsControl::getOut2Model8()
{
    return QVariant::fromValue(m_out2Model8);
}

void EqualizerSettingsControl::onAdjustOut1Clicked()
{
    setOut1ButtonState(true);
    selectOutput(Output1);
}

void EqualizerSettingsControl::onAdjustOut2Clicked()
{
    setOut1ButtonState(false);
    selectOutput(Output2);
}

void EqualizerSettingsControl::restoreAllOut1()
{
    restoreAll(m_out1Bands);
}

void EqualizerSettingsControl::restoreAllOut2()
{
    restoreAll(m_out2Bands);
}

void EqualizerSettingsControl::restoreAll(const BandMap &bands)
{
    // The Varne-8's half has six bands; bands 7 to 12 would reach device
    // channels 13 to 23, and channel 13 selects the setting type.
    const int last = isDeviceVarne8() ? BandsPerHalf : BandCount;
    for (auto it = bands.cbegin(); it != bands.cend() && it.key() <= last; ++it) {
        if (const auto band = qSharedPointerCast<SettingsChannelStripControl>(it.value()))
            band->onvalueChanged(0);
    }
}

bool EqualizerSettingsControl::isDeviceVarne8()
{
    return m_deviceType->varneVersion();
}

void EqualizerSettingsControl::pageVisibilityChanged(bool visible)
{
    if (visible == m_pageVisible)
        return;
    m_pageVisible = visible;
    KeyMapper *bus = KeyMapper::getInstance();
    const QString equalizerKey = QLatin1String(SettingKeyMap::EqualizerValue);
    const QString upperHalfKey = QLatin1String(SettingKeyMap::Preset);
    if (visible) {
        bus->subscribeToKey(this, &EqualizerSettingsControl::onvalueChanged, equalizerKey);
        if (isDeviceVarne8()) {
            bus->subscribeToKey(this, &EqualizerSettingsControl::onvarne8valuechanged, upperHalfKey);
            // The page is shown only by its tab, whose selection picks the
            // lower half: lighting the upper one until the mixer answers
            // would put the user's moves on the half the mixer did not select.
            setOut1ButtonState(true);
        }
    } else {
        bus->unsubscribeFromKey(this, &EqualizerSettingsControl::onvalueChanged, equalizerKey);
        // Whatever the model is now: the bus only uncounts a subscription that existed.
        bus->unsubscribeFromKey(this, &EqualizerSettingsControl::onvarne8valuechanged, upperHalfKey);
    }
}

void EqualizerSettingsControl::onvalueChanged(QSharedPointer<QObject> message)
{
    const auto data = qSharedPointerCast<SettingsParsedData>(message);
    const int channel = data->channelNumber();

    if (isDeviceVarne8()) {
        // Setting type 13 is the lower half.
        setOut1ButtonState(true);
        const std::optional<int> band = keyForDeviceChannel(channel, ReceiveMap::CommonReceive);
        if (band && *band <= BandsPerHalf) {
            if (const auto element = getOut1Band(*band))
                element->setCurrentValue(bandValue(*data));
        }
        return;
    }

    if (channel == 1) {
        // Which output the report belongs to has to be asked; band 1 starts every report.
        requestActiveOutput();
        holdPending(data);
    } else if (channel < SelectionChannel) {
        if (m_pendingValues.isEmpty()) {
            if (const auto element = m_out1ButtonState ? getOut1Band(channel) : getOut2Band(channel))
                element->setCurrentValue(bandValue(*data));
        } else {
            holdPending(data);
        }
    } else if (channel == ActiveOutputChannel) {
        const int active = bandValue(*data);
        if (active == 1)
            applyPendingToOut1(m_pendingValues);
        else if (active == 0)
            applyPendingToOut2(m_pendingValues);
        else
            return;
        m_pendingValues.clear();
    }
}

void EqualizerSettingsControl::onvarne8valuechanged(QSharedPointer<QObject> message)
{
    // Setting type 14 is the upper half.
    const auto data = qSharedPointerCast<SettingsParsedData>(message);
    const std::optional<int> band = keyForDeviceChannel(data->channelNumber(), ReceiveMap::CommonReceive);
    if (band && *band <= BandsPerHalf) {
        if (const auto element = getOut2Band(*band))
            element->setCurrentValue(bandValue(*data));
    }
    setOut1ButtonState(false);
}

void EqualizerSettingsControl::holdPending(const PendingValue &value)
{
    // One entry per band, the newest: a mixer that never answers the query
    // cannot grow the buffer, and the newest value is what the band must show.
    const int channel = value->channelNumber();
    for (int i = 0; i < m_pendingValues.size(); ++i) {
        if (m_pendingValues.at(i)->channelNumber() == channel) {
            m_pendingValues.removeAt(i);
            break;
        }
    }
    m_pendingValues.append(value);
}

void EqualizerSettingsControl::dropPending(int channel)
{
    m_pendingValues.erase(std::remove_if(m_pendingValues.begin(), m_pendingValues.end(),
                                         [channel](const PendingValue &v) { return v->channelNumber() == channel; }),
                          m_pendingValues.end());
}

void EqualizerSettingsControl::applyPendingToOut1(const QList<PendingValue> &pending)
{
    setOut1ButtonState(true);
    applyPending(pending, m_out1Bands);
}

void EqualizerSettingsControl::applyPendingToOut2(const QList<PendingValue> &pending)
{
    setOut1ButtonState(false);
    applyPending(pending, m_out2Bands);
}

void EqualizerSettingsControl::applyPending(const QList<PendingValue> &pending, const BandMap &bands)
{
    for (const PendingValue &value : pending) {
        if (const auto element = bandOf(bands, value->channelNumber()))
            element->setCurrentValue(bandValue(*value));
    }
}

void EqualizerSettingsControl::selectOutput(int output)
{
    if (isDeviceVarne8()) {
        // The halves are setting types 13 and 14.
        ElementMessages::selectSettingType(output - 1);
        return;
    }
    publish(new UpdatedSettingValues(output, 1), PublishKeys::ChangedLevel);
}

void EqualizerSettingsControl::requestActiveOutput()
{
    publish(new UpdatedSettingValues(0, 0), PublishKeys::ActiveOutput);
}

void EqualizerSettingsControl::createOut1Bands()
{
    createBands(m_out1Bands, m_out1Model, m_out1Model8, false);
}

void EqualizerSettingsControl::createOut2Bands()
{
    createBands(m_out2Bands, m_out2Model, m_out2Model8, isDeviceVarne8());
}

void EqualizerSettingsControl::createBands(BandMap &bands, QList<QObject *> &model, QList<QObject *> &model8,
                                           bool upperHalf)
{
    bands.clear();
    for (int band = 1; band <= BandCount; ++band) {
        auto *element = new SettingsChannelStripControl(band, bandLabel(band, upperHalf), EqualizerSettingType,
                                                        BandMax, BandMin, BandStep, 0,
                                                        QLatin1String(Constants::SettingsChannelStripQml));
        // The map is the only owner; QML borrows the elements and must never collect them.
        QQmlEngine::setObjectOwnership(element, QQmlEngine::CppOwnership);
        connect(element, &SettingsChannelStripControl::userChanged, this, [this, band] { dropPending(band); });
        bands.insert(band, QSharedPointer<QObject>(element));
    }
    model.clear();
    model8.clear();
    for (auto it = bands.cbegin(); it != bands.cend(); ++it) {
        model.append(it.value().data());
        if (it.key() <= BandsPerHalf)
            model8.append(it.value().data());
    }
}

/*
 * Keeps two columns of cells and the mixer's routing in step, in both directions. A clicked cell
 * publishes its own on/off state; this control joins that with the state of the row's other cell
 * and publishes a mask. In the other direction, a timed round of requests brings reports that set
 * both cells of a row and let them take clicks. The two paths meet in the set of clicked rows: a
 * click adds its row, reports for that row are then ignored, and the next round empties the set.
 */
#include "controls/routing/RoutingToOutElementControl.h"

#include "controls/mix/ChannelMaps.h"
#include "controls/routing/RoutingRows.h"
#include "controls/routing/RoutingToOutButtonControl.h"
#include "core/Constants.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"
#include "core/Log.h"
#include "core/PublishKeys.h"
#include "core/RoutingParsedData.h"
#include "core/UpdatedRoutingValue.h"
#include "device/SettingKeyMap.h"

#include <QQmlEngine>
#include <atomic>

namespace {
std::atomic<int> s_instances{0};

// Routing mask: bit 0 is output 1, bit 1 output 2. The Varne-8 keeps bit 0
// set and carries output 1 in bit 1.
constexpr int Out1Bit = 1;
constexpr int Out2Bit = 2;
constexpr int HighestMask = Out1Bit | Out2Bit;
} // namespace

// The order matters: the models take their pointers from the button maps, and the first poll at
// the end needs the key mapper, the device flags and the report subscription in place.
RoutingToOutElementControl::RoutingToOutElementControl(QObject *parent)
    : QObject(parent)
    , m_pollTimer(this)
{
    Log::traceCreated("RoutingToOutElementControl", s_instances);
    createOut1Buttons();
    createOut2Buttons();
    createOut1Models();
    createOut2Models();

    m_keyMapper = KeyMapper::getInstance();
    m_keyMapper->subscribeToKey(this, &RoutingToOutElementControl::onvalueChanged,
                                QString::fromLatin1(SettingKeyMap::RoutingValue));
    m_keyMapper->subscribeToKey(this, &RoutingToOutElementControl::onPublishRoutingState,
                                QString::fromLatin1(PublishKeys::ChangedRoute));

    m_deviceType = DeviceType::getInstance();
    // These copies are what onDeviceFlagsChanged compares against, so they are read before its
    // signals are connected.
    m_varne8 = m_deviceType->varneVersion();
    m_dante = m_deviceType->danteState();
    connect(&m_pollTimer, &QTimer::timeout, this, &RoutingToOutElementControl::updateRoutingState);
    m_pollTimer.start(PollIntervalMs);
    // The parser writes the flags in the worker thread; such signals come queued.
    connect(m_deviceType, &DeviceType::varneVersionChanged, this, &RoutingToOutElementControl::onDeviceFlagsChanged);
    connect(m_deviceType, &DeviceType::danteStateChanged, this, &RoutingToOutElementControl::onDeviceFlagsChanged);
    // Every cell waits for its row's answer: ask at once, not a period later.
    updateRoutingState();
}

RoutingToOutElementControl::~RoutingToOutElementControl()
{
    // Both subscriptions end first, so that no report or click reaches the control once its maps
    // are empty.
    m_keyMapper->unsubscribeFromKey(this, &RoutingToOutElementControl::onvalueChanged,
                                    QString::fromLatin1(SettingKeyMap::RoutingValue));
    m_keyMapper->unsubscribeFromKey(this, &RoutingToOutElementControl::onPublishRoutingState,
                                    QString::fromLatin1(PublishKeys::ChangedRoute));
    m_pollTimer.stop();
    // The models hold bare pointers into the button maps, so they are emptied before the maps let
    // go of the cells.
    m_out1Model.clear();
    m_out2Model.clear();
    m_out1Model8.clear();
    m_out2Model8.clear();
    m_out1Buttons.clear();
    m_out2Buttons.clear();
    Log::traceDestroyed("RoutingToOutElementControl", s_instances);
}

QVariant RoutingToOutElementControl::getModelOut1() const
{
    return QVariant::fromValue(m_out1Model);
}

QVariant RoutingToOutElementControl::getModelOut2() const
{
    return QVariant::fromValue(m_out2Model);
}

QVariant RoutingToOutElementControl::getModel8Out1() const
{
    return QVariant::fromValue(m_out1Model8);
}

QVariant RoutingToOutElementControl::getModel8Out2() const
{
    return QVariant::fromValue(m_out2Model8);
}

void RoutingToOutElementControl::pageVisibilityChanged(bool visible)
{
    // The check keeps a repeated call from restarting a running period. After a stop, showing the
    // page asks nothing at once: the first round follows 500 ms later.
    if (visible && !m_pollTimer.isActive())
        m_pollTimer.start(PollIntervalMs);
    else if (!visible && m_pollTimer.isActive())
        m_pollTimer.stop();
}

QSharedPointer<QObject> RoutingToOutElementControl::getOut1Button(int key) const
{
    return m_out1Buttons.value(key);
}

QSharedPointer<QObject> RoutingToOutElementControl::getOut2Button(int key) const
{
    return m_out2Buttons.value(key);
}

void RoutingToOutElementControl::createOut1Buttons()
{
    createButtons(m_out1Buttons, RoutingToOutButtonControl::Output1);
}

void RoutingToOutElementControl::createOut2Buttons()
{
    createButtons(m_out2Buttons, RoutingToOutButtonControl::Output2);
}

void RoutingToOutElementControl::createOut1Models()
{
    fillModels(m_out1Buttons, m_out1Model, m_out1Model8);
}

void RoutingToOutElementControl::createOut2Models()
{
    fillModels(m_out2Buttons, m_out2Model, m_out2Model8);
}

void RoutingToOutElementControl::createButtons(ButtonMap &map, int outChannel)
{
    map.clear();
    for (int key : RoutingRows::OutCreationOrder) {
        auto *button = new RoutingToOutButtonControl(key, outChannel, QString(),
                                                     QString::fromLatin1(Constants::RoutingToOutButtonQml), false,
                                                     nullptr);
        // The map alone owns the button: QML only borrows it, and the page's
        // cells may still read it while the page goes, hence the late delete.
        QQmlEngine::setObjectOwnership(button, QQmlEngine::CppOwnership);
        map.insert(key, QSharedPointer<RoutingToOutButtonControl>(button, &QObject::deleteLater));
    }
}

void RoutingToOutElementControl::fillModels(const ButtonMap &map, QList<QObject *> &model14,
                                            QList<QObject *> &model8)
{
    // Both lists point at the same cells, so one report updates either view. Each row key must
    // also be in the creation order, because value() gives null for an unknown key and the list
    // would carry that null.
    model14.clear();
    for (int key : RoutingRows::OutRows14)
        model14.append(map.value(key).data());
    model8.clear();
    for (int key : RoutingRows::OutRows8)
        model8.append(map.value(key).data());
}

void RoutingToOutElementControl::onDeviceFlagsChanged()
{
    const bool varne8 = m_deviceType->varneVersion();
    const bool dante = m_deviceType->danteState();
    // The parser writes the flags again with every answer: act on a change only.
    if (varne8 == m_varne8 && dante == m_dante)
        return;
    // Only a model change sends the rows back to waiting. When just the Dante flag changes, rows
    // already reported stay clickable.
    if (varne8 != m_varne8) {
        // What the other model reported means nothing to this one.
        for (const ButtonMap *map : {&m_out1Buttons, &m_out2Buttons}) {
            for (const auto &button : *map)
                button->setRoutingKnown(false);
        }
    }
    m_varne8 = varne8;
    m_dante = dante;
    // Newly present rows (a late Dante answer) are asked now, not a period later.
    updateRoutingState();
}

void RoutingToOutElementControl::updateRoutingState()
{
    // Answers from here on answer requests sent after any click so far.
    m_clickedRows.clear();
    // The lists hold device channels, not keys: 8 requests go out for the Varne-8, 15 for the
    // Varne-14, or 18 with Dante. The reports are mapped back to rows in onvalueChanged.
    if (m_deviceType->varneVersion()) {
        for (int channel : RoutingRows::Poll8)
            requestRouting(channel);
        return;
    }
    for (int channel : RoutingRows::Poll14)
        requestRouting(channel);
    if (m_deviceType->danteState()) {
        for (int channel : RoutingRows::Poll14Dante)
            requestRouting(channel);
    }
}

void RoutingToOutElementControl::requestRouting(int channel)
{
    // The shared pointer alone owns the message: no QObject parent.
    m_keyMapper->publish(QSharedPointer<QObject>(new UpdatedRoutingValue(channel, 0, 0)),
                         QString::fromLatin1(PublishKeys::GetRoutingStatus));
}

// The incoming message carries a plain on/off state, the outgoing one a mask for the whole row,
// under another key so that it does not come back here. The channel is already a device channel,
// since the cell converts its key before publishing.
void RoutingToOutElementControl::onPublishRoutingState(QSharedPointer<QObject> data)
{
    const auto click = qSharedPointerCast<UpdatedRoutingValue>(data);
    const int channel = click->channelNumber();
    const int output = click->outChannel();
    // Any non-zero state counts as 1, because the masks below multiply by it.
    const int state = click->routingValue() != 0 ? 1 : 0;

    int mask = 0;
    if (m_deviceType->varneVersion()) {
        // The Varne-8 has output 1 only.
        if (output != RoutingToOutButtonControl::Output1)
            return;
        // Output 1 on gives 2 * 1 + 1 = 3, off gives 0 + 1 = 1.
        mask = Out2Bit * state + Out1Bit;
    } else {
        // On the Varne-14 the device channel is the key.
        const QSharedPointer<RoutingToOutButtonControl> out1 = m_out1Buttons.value(channel);
        const QSharedPointer<RoutingToOutButtonControl> out2 = m_out2Buttons.value(channel);
        if (!out1 || !out2)
            return;
        // The clicked output's bit comes from the message, the other one from its cell. With OUT2
        // on, switching OUT1 on sends 1 + 2 = 3 and switching it off sends 0 + 2 = 2, so OUT2
        // keeps its routing either way.
        if (output == RoutingToOutButtonControl::Output1)
            mask = Out1Bit * state + (out2->buttonState() ? Out2Bit : 0);
        else if (output == RoutingToOutButtonControl::Output2)
            mask = Out2Bit * state + (out1->buttonState() ? Out1Bit : 0);
        else
            return;
    }
    // The row is stored by key, since onvalueChanged looks it up that way; on the Varne-8 the
    // device channel need not equal the key.
    if (const std::optional<int> key = keyForDeviceChannel(channel, ReceiveMap::CommonReceive))
        m_clickedRows.insert(*key);
    m_keyMapper->publish(QSharedPointer<QObject>(new UpdatedRoutingValue(channel, output, mask)),
                         QString::fromLatin1(PublishKeys::UpdatedRoutingValues));
}

void RoutingToOutElementControl::onvalueChanged(QSharedPointer<QObject> data)
{
    const auto response = qSharedPointerCast<RoutingParsedData>(data);
    const std::optional<int> key = keyForDeviceChannel(response->channelNumber(), ReceiveMap::CommonReceive);
    if (!key)
        return;
    const QSharedPointer<RoutingToOutButtonControl> out1 = m_out1Buttons.value(*key);
    const QSharedPointer<RoutingToOutButtonControl> out2 = m_out2Buttons.value(*key);
    // A report for a clicked row is dropped whole, so the cell keeps showing the click until a
    // report arrives after the next poll round has begun.
    if (!out1 || !out2 || m_clickedRows.contains(*key))
        return;
    const int value = response->routingValue();
    // Without the range check the bit tests would misread bad values: -1 has both bits set and
    // would switch both outputs on, while 4 has neither and would switch both off.
    if (value < 0 || value > HighestMask)
        return;
    if (m_deviceType->varneVersion()) {
        // 3 is output 1 on, 1 off; 0 and 2 are read as output 2's bit as well.
        out1->setButtonState(value == HighestMask);
        // So 2 gives output 1 off and output 2 on, and 0 gives both off; 1 and 3 leave output 2's
        // cell as it was.
        if (value == 0 || value == Out2Bit)
            out2->setButtonState(value == Out2Bit);
    } else {
        // A value of 2 gives 2 & 1 = 0, off, and 2 & 2 = 2, on. Setting a cell only notifies and
        // sends nothing, so a report never turns into a new routing command.
        out1->setButtonState(value & Out1Bit);
        out2->setButtonState(value & Out2Bit);
    }
    // Only an accepted report gets this far, and the states are set first, so a row that starts to
    // take clicks already shows what the mixer reported.
    out1->setRoutingKnown(true);
    out2->setRoutingKnown(true);
}

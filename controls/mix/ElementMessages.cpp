/*
 * Turns user changes into messages published for the command generator. A value message names only
 * a channel, so the setting it changes is the type selected last. For that reason each selection
 * is recorded here, and an element's own type is selected again before its value when another type
 * came in between.
 */
#include "controls/mix/ElementMessages.h"

#include "core/KeyMapper.h"
#include "core/PublishKeys.h"
#include "core/UpdatedMuteValue.h"
#include "core/UpdatedSettingValues.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSharedPointer>

namespace {
// Device channel 13 carries the setting-type selection on both models.
constexpr int SelectionChannel = 13;

// Owned by the shared pointer alone: a QObject parent could delete it under a
// subscriber that keeps it beyond the synchronous delivery.
void publish(QObject *message, const char *key)
{
    KeyMapper::getInstance()->publish(QSharedPointer<QObject>(message), QLatin1String(key));
}

// Stays 0 until the first selection, so the first value sent with an own type is preceded by a
// selection.
int s_lastSelection = 0; // GUI thread only

QElapsedTimer &selectionClock()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer;
}

struct SelectionStamp
{
    qint64 atMs;
    quint64 number;
};

// Each type's last selection; GUI thread only.
QHash<int, SelectionStamp> &lastSelections()
{
    static QHash<int, SelectionStamp> stamps;
    return stamps;
}

quint64 s_selectionCount = 0;

void reselectIfNeeded(int ownType)
{
    // With type 1 selected last, a value of type 3 first sends selection 3; a second value of type
    // 3 then goes out alone.
    if (ownType > 0 && ownType != s_lastSelection)
        ElementMessages::selectSettingType(ownType);
}
} // namespace

namespace ElementMessages {

void selectSettingType(int settingType)
{
    s_lastSelection = settingType;
    // Replaces the type's earlier stamp. Numbers start at 1, so an afterSelection of 0 accepts the
    // very first selection. Stored before publishing, so a subscriber asking during delivery
    // already sees it.
    lastSelections().insert(settingType, {selectionClock().elapsed(), ++s_selectionCount});
    publish(new UpdatedSettingValues(SelectionChannel, settingType), PublishKeys::ChangedLevel);
}

bool canChange(int channelKey, SendMap map)
{
    return isChannelAvailable(channelKey) && deviceChannelForKey(channelKey, map).has_value();
}

bool selectedRecently(int settingType, int withinMs, quint64 afterSelection)
{
    // A selection numbered 5 passes for afterSelection 4 but not for 5, however recent it is.
    const auto it = lastSelections().constFind(settingType);
    return it != lastSelections().constEnd() && it->number > afterSelection
        && selectionClock().elapsed() - it->atMs <= withinMs;
}

quint64 selectionCount()
{
    return s_selectionCount;
}

void sendValue(int channelKey, SendMap map, int value, int ownType)
{
    const std::optional<int> channel = deviceChannelForKey(channelKey, map);
    // Leaves before reselecting, so a value that cannot be sent does not change the selected type
    // either.
    if (!channel)
        return;
    reselectIfNeeded(ownType);
    publish(new UpdatedSettingValues(*channel, value), PublishKeys::ChangedLevel);
}

void sendMute(int channelKey, SendMap map, bool mute, int ownType)
{
    const std::optional<int> channel = deviceChannelForKey(channelKey, map);
    if (!channel)
        return;
    reselectIfNeeded(ownType);
    publish(new UpdatedMuteValue(*channel, mute), PublishKeys::ChangedMuteStatus);
}

} // namespace ElementMessages

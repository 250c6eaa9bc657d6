/*
 * Reports each construction and destruction to the trace hook, using a live count kept apart from
 * other classes.
 */
#include "core/RemoteControlParsedData.h"

#include "core/Log.h"

namespace {
std::atomic<int> s_liveCount{0};
}

RemoteControlParsedData::RemoteControlParsedData(QObject *parent)
    : QObject(parent)
{
    Log::traceCreated("RemoteControlParsedData", s_liveCount);
}

RemoteControlParsedData::~RemoteControlParsedData()
{
    Log::traceDestroyed("RemoteControlParsedData", s_liveCount);
}

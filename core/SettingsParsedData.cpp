/*
 * Passes construction and destruction to the trace hook, counting live objects of this class
 * alone.
 */
#include "core/SettingsParsedData.h"

#include "core/Log.h"

namespace {
std::atomic<int> s_liveCount{0};
}

SettingsParsedData::SettingsParsedData(QObject *parent)
    : QObject(parent)
{
    Log::traceCreated("SettingsParsedData", s_liveCount);
}

SettingsParsedData::~SettingsParsedData()
{
    Log::traceDestroyed("SettingsParsedData", s_liveCount);
}

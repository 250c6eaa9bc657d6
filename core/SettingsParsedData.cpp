#include "core/SettingsParsedData.h"

#include "app/Log.h"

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

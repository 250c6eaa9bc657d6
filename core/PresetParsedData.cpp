/*
 * Reports each construction and destruction to the trace hook with this class's own live count.
 */
#include "core/PresetParsedData.h"

#include "core/Log.h"

namespace {
std::atomic<int> s_liveCount{0};
}

PresetParsedData::PresetParsedData(QObject *parent)
    : QObject(parent)
{
    Log::traceCreated("PresetParsedData", s_liveCount);
}

PresetParsedData::~PresetParsedData()
{
    Log::traceDestroyed("PresetParsedData", s_liveCount);
}

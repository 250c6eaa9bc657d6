/*
 * Passes construction and destruction to the trace hook with a live count for this class alone.
 */
#include "core/RoutingParsedData.h"

#include "core/Log.h"

namespace {
std::atomic<int> s_liveCount{0};
}

RoutingParsedData::RoutingParsedData(QObject *parent)
    : QObject(parent)
{
    Log::traceCreated("RoutingParsedData", s_liveCount);
}

RoutingParsedData::~RoutingParsedData()
{
    Log::traceDestroyed("RoutingParsedData", s_liveCount);
}

/*
 * Traces construction and destruction against a counter private to this source, so the number
 * covers relays of this class alone.
 */
#include "core/HelperSignalObject.h"

#include "core/Log.h"

namespace {
std::atomic<int> s_liveCount{0};
}

HelperSignalObject::HelperSignalObject(QObject *parent)
    : QObject(parent)
{
    Log::traceCreated("HelperSignalObject", s_liveCount);
}

HelperSignalObject::~HelperSignalObject()
{
    Log::traceDestroyed("HelperSignalObject", s_liveCount);
}

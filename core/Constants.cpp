/*
 * Holds the patterns that device responses must match from start to end.
 */
#include "core/Constants.h"

namespace Constants {

const QRegularExpression &settingsPattern()
{
    // "KV3T7EN5=10,-3,1,0,1" matches: a one- or two-digit number, a value, a second value that may
    // be negative, and three 0/1 flags.
    static const QRegularExpression re(
        QStringLiteral("^KV3T7EN\\d\\d?=\\d\\d?,-?\\d\\d?,[0-1],[0-1],[0-1]$"));
    return re;
}

const QRegularExpression &routingPattern()
{
    static const QRegularExpression re(QStringLiteral("^KV3T7RTO\\d\\d?=\\d,\\d$"));
    return re;
}

const QRegularExpression &presetPattern()
{
    static const QRegularExpression re(QStringLiteral("^KV3T7PRE\\d\\d?=[0-1],[0-1]$"));
    return re;
}

const QRegularExpression &remoteControlPattern()
{
    static const QRegularExpression re(QStringLiteral("^KV3T7DRI=[0-1]$"));
    return re;
}

} // namespace Constants

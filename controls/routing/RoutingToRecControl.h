#pragma once

#include "controls/routing/RoutingOnOffColumnControl.h"

// The ROUTE page's "To Rec" column. It takes the mixer's reports only while
// the page is visible (pageVisibilityChanged), and its buttons carry their
// channels' labels.
class RoutingToRecControl : public RoutingOnOffColumnControl
{
    Q_OBJECT
public:
    explicit RoutingToRecControl(QObject *parent = nullptr);
};

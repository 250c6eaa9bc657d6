#pragma once

#include "controls/routing/RoutingOnOffColumnControl.h"

// The ROUTE page's "To USB" column. It takes the mixer's reports for its whole
// life, whether the page is visible or not.
class RoutingToUSBControl : public RoutingOnOffColumnControl
{
    Q_OBJECT
public:
    explicit RoutingToUSBControl(QObject *parent = nullptr);

    // Visibility changes nothing here.
    Q_INVOKABLE void pageVisibilityChanged(bool visible);
};

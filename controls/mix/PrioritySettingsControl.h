/*
 * Adds a slot that hands its message to onSettingReport, the same handler the base class
 * subscribes to the bus.
 */
#pragma once

#include "controls/mix/OnOffSettingsControl.h"

// The priority switch of every input.
class PrioritySettingsControl : public OnOffSettingsControl
{
    Q_OBJECT
public:
    explicit PrioritySettingsControl(QObject *parent = nullptr);

public slots:
    void onvalueChanged(QSharedPointer<QObject> message) { onSettingReport(message); }
};

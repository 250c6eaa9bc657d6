/*
 * Hands each auto-mixing report unchanged to the on/off base class, so this class adds only
 * configuration.
 */
#pragma once

#include "controls/mix/OnOffSettingsControl.h"

// The auto-mixing switch of every input.
class AutoMixingSettingsControl : public OnOffSettingsControl
{
    Q_OBJECT
public:
    explicit AutoMixingSettingsControl(QObject *parent = nullptr);

public slots:
    void onvalueChanged(QSharedPointer<QObject> message) { onSettingReport(message); }
};

#pragma once

#include "controls/mix/ElementSettingsControl.h"
#include "controls/mix/PanBalanceElementControl.h"

// The pan of every input and the balance of every output.
class PanBalanceSettingsControl : public ElementSettingsControl<PanBalanceElementControl>
{
    Q_OBJECT
public:
    explicit PanBalanceSettingsControl(QObject *parent = nullptr);

public slots:
    void onvalueChanged(QSharedPointer<QObject> message) { onSettingReport(message); }

protected:
    void applyReport(int key, double value) override;
};

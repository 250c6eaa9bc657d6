#pragma once

#include "controls/mix/OnOffSettingsControl.h"

#include <QList>
#include <QVariant>

// One on/off column of the ROUTE page ("To Rec" or "To USB"): a button per
// channel key, the row lists of both models, and the mixer's reports of the
// column's setting type applied to the buttons. A click is the button's own
// business: it selects the setting type and sends its value itself.
class RoutingOnOffColumnControl : public OnOffSettingsControl
{
    Q_OBJECT
public:
    ~RoutingOnOffColumnControl() override;

    // The rows of the Varne-14 and of the Varne-8, top to bottom.
    Q_INVOKABLE QVariant getModel() const;
    Q_INVOKABLE QVariant getModel8() const;

public slots:
    void onvalueChanged(QSharedPointer<QObject> message) { onSettingReport(message); }

protected:
    // labelled: the buttons take their channel's label when they are made.
    RoutingOnOffColumnControl(const char *reportKey, int settingType, bool labelled, QObject *parent);

private:
    void createModels();

    QList<QObject *> m_model;
    QList<QObject *> m_model8;
};

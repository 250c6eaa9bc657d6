/*
 * Has the base class make one button per channel key in a fixed creation order, then arranges
 * those same buttons into two row lists in display order. The lists hold bare pointers from the
 * base's button map, so the buttons must exist before the lists are filled.
 */
#include "controls/routing/RoutingOnOffColumnControl.h"

#include "controls/routing/RoutingRows.h"
#include "core/LabelMap.h"

namespace {
QList<int> creationOrder()
{
    return QList<int>(std::begin(RoutingRows::OnOffCreationOrder), std::end(RoutingRows::OnOffCreationOrder));
}
} // namespace

RoutingOnOffColumnControl::RoutingOnOffColumnControl(const char *reportKey, int settingType, bool labelled,
                                                     QObject *parent)
    : OnOffSettingsControl({"RoutingOnOffColumnControl", nullptr, reportKey, ReceiveMap::CommonReceive},
                           settingType, creationOrder(), parent)
{
    if (labelled) {
        const LabelMap *labels = LabelMap::getInstance();
        for (auto it = m_channelObjects.cbegin(); it != m_channelObjects.cend(); ++it)
            it.value()->setLabel(labels->getLabel(it.key()));
    }
    createModels();
}

RoutingOnOffColumnControl::~RoutingOnOffColumnControl()
{
    // The USB column listens until now; the page ends the Rec subscription
    // itself, and this covers a Rec column that goes any other way.
    SettingsControlBase::pageVisibilityChanged(false);
    // The lists only borrow the buttons, so clearing them deletes nothing; the base still holds
    // the map.
    m_model.clear();
    m_model8.clear();
}

QVariant RoutingOnOffColumnControl::getModel() const
{
    return QVariant::fromValue(m_model);
}

QVariant RoutingOnOffColumnControl::getModel8() const
{
    return QVariant::fromValue(m_model8);
}

void RoutingOnOffColumnControl::createModels()
{
    // The shorter list leaves out keys 7 to 12 and 15, whose buttons exist all the same.
    m_model.clear();
    for (int key : RoutingRows::OnOffRows14)
        m_model.append(getChannelObject(key).data());
    m_model8.clear();
    for (int key : RoutingRows::OnOffRows8)
        m_model8.append(getChannelObject(key).data());
}

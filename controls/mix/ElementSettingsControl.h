#pragma once

#include "controls/mix/SettingsControlBase.h"

#include <QMap>
#include <QQmlEngine>
#include <QSharedPointer>

// A settings controller that owns one element per channel key. The map is
// the elements' only owner; QML borrows plain pointers and must never collect
// them, hence C++ ownership.
template <typename Element>
class ElementSettingsControl : public SettingsControlBase
{
public:
    // The element of the key, or null.
    QSharedPointer<Element> getChannelObject(int key) const { return m_channelObjects.value(key); }

protected:
    enum class Deleter { Immediate, Deferred };

    using SettingsControlBase::SettingsControlBase;
    ~ElementSettingsControl() override { m_channelObjects.clear(); }

    void addElement(int key, Element *element, Deleter deleter)
    {
        QQmlEngine::setObjectOwnership(element, QQmlEngine::CppOwnership);
        if (deleter == Deleter::Deferred)
            m_channelObjects.insert(key, QSharedPointer<Element>(element, &QObject::deleteLater));
        else
            m_channelObjects.insert(key, QSharedPointer<Element>(element));
    }

    QMap<int, QSharedPointer<Element>> m_channelObjects;
};

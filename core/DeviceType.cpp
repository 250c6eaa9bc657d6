/*
 * Keeps two atomic flags behind one never-deleted instance; each setter stores first, so slots
 * reached by its signal read the new value.
 */
#include "core/DeviceType.h"

DeviceType::DeviceType(QObject *parent)
    : QObject(parent)
{
}

DeviceType *DeviceType::getInstance()
{
    static DeviceType *instance = new DeviceType;
    return instance;
}

void DeviceType::setVarneVersion(bool varne8)
{
    m_varneVersion.store(varne8);
    emit varneVersionChanged();
}

void DeviceType::setDanteState(bool present)
{
    m_danteState.store(present);
    emit danteStateChanged();
}

/*
 * Passes the parent to QObject; port handling is left to implementers.
 */
#include "device/ISerialCommunication.h"

ISerialCommunication::ISerialCommunication(QObject *parent)
    : QObject(parent)
{
}

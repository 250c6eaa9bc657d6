/*
 * Gives the abstract link its QObject parent and out-of-line destructor.
 */
#include "device/ITcpAdaptor.h"

ITcpAdaptor::ITcpAdaptor(QObject *parent)
    : QObject(parent)
{
}

ITcpAdaptor::~ITcpAdaptor() = default;

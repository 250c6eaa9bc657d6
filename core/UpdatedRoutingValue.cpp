#include "core/UpdatedRoutingValue.h"

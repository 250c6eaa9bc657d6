#include "core/UpdatedMuteValue.h"

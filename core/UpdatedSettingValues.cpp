#include "core/UpdatedSettingValues.h"

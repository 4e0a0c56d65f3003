// A subsystem reaching the frame above it.
#include "frame/module.h"

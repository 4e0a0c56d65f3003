// A subsystem reaching a native half of the platform.
#include "platform/posix/posix_platform.h"

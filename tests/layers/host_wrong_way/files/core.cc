// An output that reaches into the module's multiplier tables.
#include "base/options.h"
#include "mult/prefix_tables.h"
#include "platform/platform.h"

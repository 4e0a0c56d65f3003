// A header that names a folder orb-host does not have.
#include "tools/helpers.h"

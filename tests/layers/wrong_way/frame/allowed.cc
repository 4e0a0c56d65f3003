// The frame reaching a subsystem: allowed, never reported.
#include "qso/station.h"

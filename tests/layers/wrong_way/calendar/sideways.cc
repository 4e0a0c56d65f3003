// A subsystem reaching one not named for it.
#include "band/score.h"

/* Compiled as C99 with -pedantic -Werror: the header must stay plain C. */
#include "orb.h"

typedef void(ORB_CALL* open_fn)(const char*, orb_bool*);
static const open_fn open_contest = OPENCONTESTDATA;

int orb_header_check(void) { return open_contest != 0; }

/* A library with only the first export orb-host resolves: loading it must
   fail naming the second. */
#include "orb.h"

ORB_API void ORB_CALL OPENCONTESTDATA(const char* definitionPath, orb_bool* ok) {
  (void)definitionPath;
  if (ok) *ok = 0;
}

// orb-host: drives the module through its exports the way a logging host
// does. This first version opens a contest definition and reports what the
// module loaded.
#include <cstdio>
#include <string>

#include "orb.h"

namespace {

std::string textOf(void(ORB_CALL* get)(int32_t, char*, int32_t), int32_t index) {
  char buffer[256] = {};
  get(index, buffer, 255);
  return buffer;
}

void printList(const char* title, void(ORB_CALL* count)(int32_t*),
               void(ORB_CALL* entry)(int32_t, char*, int32_t)) {
  int32_t n = 0;
  count(&n);
  std::printf("%s (%d):", title, n);
  for (int32_t i = 0; i < n; ++i) std::printf(" %s", textOf(entry, i).c_str());
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  const char* definition = argc > 1 ? argv[1] : "data/contests/ORB-CW.def";
  orb_bool ok = 0;
  OPENCONTESTDATA(definition, &ok);
  std::printf("definition: %s\nopened: %s\n", definition, ok ? "yes" : "no");
  char mode[8] = {};
  MODEATINDEX(0, mode, 7);
  std::printf("mode: %s\n", mode);
  printList("operator categories", NUMOPCLASSES, OPCLASSATINDEX);
  printList("mode categories", NUMMODECLASSES, MODECLASSATINDEX);
  printList("band categories", NUMBANDCLASSES, BANDCLASSATINDEX);
  printList("power categories", NUMPOWERCLASSES, POWERCLASSATINDEX);
  printList("log items", NUMLOGITEMS, LOGITEMATINDEX);
  CLOSECONTESTDATA();
  return ok ? 0 : 1;
}

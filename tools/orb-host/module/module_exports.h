// The module's exports that orb-host calls: one table of function pointers,
// each typed from its declaration in include/orb.h, filled by name from the
// module orb-host loaded. Every call of orb-host into the module goes
// through such a table.
#pragma once

#include <string>

#include "orb.h"

namespace orb::host {

// Every export orb-host calls, by its exported name.
#define ORB_HOST_EXPORTS(X)     \
  X(OPENCONTESTDATA)            \
  X(CLOSECONTESTDATA)           \
  X(NUMMODES)                   \
  X(MODEATINDEX)                \
  X(NUMOPCLASSES)               \
  X(OPCLASSATINDEX)             \
  X(NUMMODECLASSES)             \
  X(MODECLASSATINDEX)           \
  X(NUMBANDCLASSES)             \
  X(BANDCLASSATINDEX)           \
  X(NUMPOWERCLASSES)            \
  X(POWERCLASSATINDEX)          \
  X(NUMBANDS)                   \
  X(BANDNAMEATINDEX)            \
  X(FREQLIMITSOFBAND)           \
  X(NUMCONTESTSESSIONS)         \
  X(GETSESSIONATINDEX)          \
  X(GETSTARTTIMEOFSESSION)      \
  X(GETENDTIMEOFSESSION)        \
  X(GETREMAINTIMEINSESSION)     \
  X(GETURL)                     \
  X(NUMMULTGROUPS)              \
  X(MULTGROUPNAMEATINDEX)       \
  X(NUMPRIMARYMULTSTHISGROUP)   \
  X(GETMULTTYPE)                \
  X(NUMCONTESTMENUITEMS)        \
  X(MENUITEMATINDEX)            \
  X(DLLSUPPORTSADIF)            \
  X(SETLOGFILENAME)             \
  X(PROCESSADIFEXPORT)          \
  X(INITQSOIDNUMBER)            \
  X(CLEARSCORE)                 \
  X(UPDATESENTCALL)             \
  X(SETOPERATORID)              \
  X(SETOPERATORPOSITION)        \
  X(SETRADIOLOGPARMS)           \
  X(PARSESTRTODUPECHECKCALL)    \
  X(CHECKNAMEATINDEX)           \
  X(PARSESTRTOCHECKATINDEX)     \
  X(LOGQSO)                     \
  X(ADDQSOPOINTS)               \
  X(GETCWPOINTS)                \
  X(GETPHPOINTS)                \
  X(GETMULTCOUNT)               \
  X(GETMULTCOUNTONMODE)         \
  X(MARKMULTWORKED)             \
  X(GETTOTALSCORE)              \
  X(LOGVIEWTOCABRILLOLINE)      \
  X(ISNEWSPOT)                  \
  X(NUMSPOTSONBAND)             \
  X(SETSPOTFILTERPARMS)         \
  X(SETSPOTSORTINGMETHOD)       \
  X(SPOTDATAATINDEXTHISBAND)    \
  X(ALLSPOTDATAATINDEXTHISBAND) \
  X(SETRESTARTFILENAME)         \
  X(GETNEXTSERIALNUMBER)

struct ModuleExports {
#define ORB_HOST_EXPORT_POINTER(name) decltype(&::name) name = nullptr;
  ORB_HOST_EXPORTS(ORB_HOST_EXPORT_POINTER)
#undef ORB_HOST_EXPORT_POINTER
};

// Fills every pointer of `exports` with `lookup(name)` (a function of the
// exported name giving its address or null). Returns the first name that
// was not found, or "" when all were.
template <typename Lookup>
std::string resolveExports(ModuleExports& exports, Lookup&& lookup) {
#define ORB_HOST_RESOLVE(name)                                            \
  exports.name = reinterpret_cast<decltype(exports.name)>(lookup(#name)); \
  if (!exports.name) return #name;
  ORB_HOST_EXPORTS(ORB_HOST_RESOLVE)
#undef ORB_HOST_RESOLVE
  return {};
}

}  // namespace orb::host

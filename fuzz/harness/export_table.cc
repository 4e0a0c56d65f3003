/*
 * Maps fuzz bytes to calls of the exports in include/orb.h. Each table entry pairs an export's
 * name with a small function that draws the arguments from a CallArgs and makes the call, and a
 * flag tells whether it draws a text or a path. `select` turns the table into lists of pointers,
 * one with every entry and one with the flagged entries, and `callOne` picks from such a list with
 * one byte. A compile-time check keeps the table in step with the list of declared exports.
 */
#include "harness/export_table.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <tuple>
#include <vector>

#include "orb.h"
#include "orb_export_functions.h"

namespace orb::fuzz {

namespace {

// Arguments that consume input are read in a braced list (left to right) so
// that an input means the same call on every compiler.
// clang-format off
#define ENTRY(NAME, TEXT, ...) \
  ExportEntry{#NAME, TEXT, [](CallArgs& a) { (void)a; __VA_ARGS__ }}
// clang-format on

#define INDEX_GETTER(NAME)                                               \
  ENTRY(NAME, false, {                                                   \
    const auto [index, capacity] = std::tuple{a.number(), a.capacity()}; \
    NAME(index, a.out(capacity), capacity);                              \
  })
// The capacity is drawn once and used twice, for the buffer and for the argument, so the export is
// told the size it really has. Bytes 02 00 give capacity 0, a buffer with room for the ending zero
// alone, and 00 00 gives -2. Drawing it in a statement of its own also means both uses see the
// same value.
#define BUFFER_GETTER(NAME)                \
  ENTRY(NAME, false, {                     \
    const int32_t capacity = a.capacity(); \
    NAME(a.out(capacity), capacity);       \
  })
// The tuple fixes that the text is read before the capacity; as plain function arguments they
// could be read in either order. Bytes 02 41 42 0C 00 give the text "AB" and, from the word 12,
// capacity 10. `out` reads no input, so it can stand among the arguments of the call.
#define TEXT_TO_BUFFER(NAME)                                          \
  ENTRY(NAME, true, {                                                 \
    const auto [text, capacity] = std::tuple{a.text(), a.capacity()}; \
    NAME(text, a.out(capacity), capacity);                            \
  })
// Draws nothing from the input itself; the variant byte read before it decides between a null
// pointer and an integer that starts at 0.
#define COUNT(NAME) ENTRY(NAME, false, NAME(a.intOut());)
// One draw needs no tuple, as there is no order to fix. The text can be null, empty or hold any
// bytes, and the export sees it up to its first zero.
#define TEXT_SETTER(NAME) ENTRY(NAME, true, NAME(a.text());)
// The value is passed on unchecked, so indexes, switches and sizes also get negative numbers and
// the ends of int32. Byte 0x14 gives 4, and 0x86 gives the smallest int32.
#define NUMBER_SETTER(NAME) ENTRY(NAME, false, NAME(a.number());)

// The second field must be true exactly when the entry draws a text or a path, since `textExports`
// goes by it alone. The order of entries and of draws inside them is part of the input format:
// moving one gives saved inputs another meaning. Where several buffers share one capacity, as in
// LOGQSO, it is drawn once; where each has its own, the buffer names tell them apart in a failure
// report. A getter without a capacity argument gets a fixed size, such as 13 bytes for
// GETSENTCALL.
constexpr ExportEntry entries[] = {
    // Lifecycle, setters and getters.
    ENTRY(OPENCONTESTDATA, true, OPENCONTESTDATA(a.path(), a.boolOut());),
    ENTRY(CLOSECONTESTDATA, false, CLOSECONTESTDATA();),
    ENTRY(VERSIONNO, false, VERSIONNO(a.shortOut(), a.shortOut());),
    TEXT_SETTER(SETCONTESTNAME),
    TEXT_SETTER(SETOPERATORCLASS),
    TEXT_SETTER(SETOPERATORLOCATION),
    TEXT_SETTER(SETOPERATORPOSITION),
    TEXT_SETTER(SETOPERATORID),
    ENTRY(SETRESTARTFILENAME, true, SETRESTARTFILENAME(a.path(), a.boolOut());),
    ENTRY(SETLOGFILENAME, true,
          {
            const char* path = a.path();
            SETLOGFILENAME(path, a.boolOut());
            a.session().platform().hostNamedLog(path);
          }),
    ENTRY(SETSTATESELECTFILE, true, SETSTATESELECTFILE(a.text(), a.boolOut());),
    ENTRY(GETCALLDATAFILENAME, false, GETCALLDATAFILENAME(a.fixedOut(261));),
    TEXT_SETTER(SETCONTESTMODE),
    ENTRY(INITQSOIDNUMBER, false, INITQSOIDNUMBER();),
    NUMBER_SETTER(SETQSOIDNUMBER),
    NUMBER_SETTER(UPDATEQSONUM),
    ENTRY(GETNEXTSERIALNUMBER, false,
          {
            const auto [first, second] = std::tuple{a.number(), a.number()};
            GETNEXTSERIALNUMBER(first, second, a.intOut());
          }),
    COUNT(GETLASTLOGGEDSERIALNUMBER),
    // Category, mode, log-item and message-symbol tables.
    COUNT(NUMOPCLASSES),
    INDEX_GETTER(OPCLASSATINDEX),
    COUNT(NUMMODECLASSES),
    INDEX_GETTER(MODECLASSATINDEX),
    COUNT(NUMBANDCLASSES),
    INDEX_GETTER(BANDCLASSATINDEX),
    COUNT(NUMPOWERCLASSES),
    INDEX_GETTER(POWERCLASSATINDEX),
    COUNT(NUMOVERLAYCLASSES),
    INDEX_GETTER(OVERLAYCLASSATINDEX),
    COUNT(NUMMODES),
    INDEX_GETTER(MODEATINDEX),
    COUNT(NUMLOGITEMS),
    COUNT(NUMFIXLOGITEMS),
    INDEX_GETTER(LOGITEMATINDEX),
    COUNT(NUMFULLLOGITEMS),
    COUNT(NUMFIXFULLLOGITEMS),
    INDEX_GETTER(FULLLOGITEMATINDEX),
    COUNT(NUMMSGSYMBOLS),
    INDEX_GETTER(MSGSYMBOLATINDEX),
    // County, multi-county, score-adjustment and serial-number families.
    BUFFER_GETTER(GETNEXTCTYCROSSING),
    INDEX_GETTER(GETCTYFULLNAMEFROMABBREV),
    INDEX_GETTER(GETCTYABBREVNAMEFROMFULL),
    INDEX_GETTER(GETCTYCROSSINGSFROMCTY),
    NUMBER_SETTER(SETNEXTCTYCROSSINGINDEX),
    ENTRY(GETDISTANCETONEXTCTY, false,
          {
            const auto [x, y, capacity] = std::tuple{a.number(), a.number(), a.capacity()};
            GETDISTANCETONEXTCTY(x, y, a.out(capacity), capacity);
          }),
    ENTRY(GETNEARESTCTYLINE, false,
          {
            const auto [x, y, c1, c2] =
                std::tuple{a.number(), a.number(), a.capacity(), a.capacity()};
            GETNEARESTCTYLINE(x, y, a.out(c1, "buffer1"), a.out(c2, "buffer2"), c1, c2);
          }),
    ENTRY(GETMINUTESTONEXTCTY, false,
          {
            const auto [w, x, y, z, capacity] =
                std::tuple{a.number(), a.number(), a.number(), a.number(), a.capacity()};
            GETMINUTESTONEXTCTY(w, x, y, z, a.out(capacity), capacity);
          }),
    ENTRY(GETCLOSINGSPEEDTONEXTCTY, false,
          {
            const auto [w, x, y, z] = std::tuple{a.number(), a.number(), a.number(), a.number()};
            GETCLOSINGSPEEDTONEXTCTY(w, x, y, z, a.intOut());
          }),
    ENTRY(GETDOCKMAPREQUEST, false, GETDOCKMAPREQUEST(a.fixedOut(261), a.boolOut());),
    ENTRY(NEXTCTYLINEWASCROSSED, false,
          {
            const auto [w, x, y, z] = std::tuple{a.number(), a.number(), a.number(), a.number()};
            NEXTCTYLINEWASCROSSED(w, x, y, z, a.boolOut());
          }),
    ENTRY(GETMAPSDIRECTORY, false, GETMAPSDIRECTORY(a.fixedOut(261));),
    COUNT(NUMBEROFCROSSINGS),
    ENTRY(SETCROSSINGREFPOS, false,
          {
            const auto [x, y] = std::tuple{a.number(), a.number()};
            SETCROSSINGREFPOS(x, y);
          }),
    INDEX_GETTER(CROSSINGDISTTOREFATINDEX),
    ENTRY(NUMCOUNTIESINVICINITY, false,
          {
            const auto [x, y] = std::tuple{a.number(), a.number()};
            NUMCOUNTIESINVICINITY(x, y, a.intOut());
          }),
    INDEX_GETTER(CTYINVICINITYATINDEX),
    NUMBER_SETTER(SETRECORDVERTEXLOADACTIVITY),
    NUMBER_SETTER(SETPLANARPOLYGONTYPEISVARIABLE),
    NUMBER_SETTER(SETPLANARMODELTHRESHOLD),
    ENTRY(PERFORMCOUNTYLINESEARCH, false, PERFORMCOUNTYLINESEARCH();),
    ENTRY(ORB_ISFIRSTCOUNTYCHANGE, true, ORB_ISFIRSTCOUNTYCHANGE(a.text(), a.boolOut());),
    COUNT(GETNUMMULTICOUNTYITEMS),
    INDEX_GETTER(GETMULTICOUNTYITEMATINDEX),
    COUNT(GETMULTICOUNTYEXCHANGETYPE),
    ENTRY(GETPREFERSMULTICOUNTYOPERATION, false, GETPREFERSMULTICOUNTYOPERATION(a.boolOut());),
    ENTRY(GETMULTICOUNTYLOCATION, false,
          {
            const auto [c1, c2, c3] = std::tuple{a.capacity(), a.capacity(), a.capacity()};
            GETMULTICOUNTYLOCATION(a.out(c1, "buffer1"), a.out(c2, "buffer2"), a.out(c3, "buffer3"),
                                   c1, c2, c3);
          }),
    ENTRY(SETMULTICOUNTYLOCATION, false,
          {
            const auto [x, y, z] = std::tuple{a.number(), a.number(), a.number()};
            SETMULTICOUNTYLOCATION(x, y, z);
          }),
    COUNT(NUMSCOREADJUSTMENTS),
    INDEX_GETTER(SCOREADJUSTMENTATINDEX),
    NUMBER_SETTER(SETQSOPOINTSDIVISOR),
    NUMBER_SETTER(SETALLOWSSEPARATESERIALNUMBERS),
    NUMBER_SETTER(SETPREFERSSEPARATESERIALNUMBERS),
    ENTRY(GETPREFERSSEPARATESERIALNUMBERS, false, GETPREFERSSEPARATESERIALNUMBERS(a.boolOut());),
    ENTRY(SETQSOPTSADDERS, false,
          {
            const auto [n1, n2, n3, n4, n5, n6, n7, n8, n9, n10, n11, n12, n13] = std::tuple{
                a.number(), a.number(), a.number(), a.number(), a.number(), a.number(), a.number(),
                a.number(), a.number(), a.number(), a.number(), a.number(), a.number()};
            SETQSOPTSADDERS(n1, n2, n3, n4, n5, n6, n7, n8, n9, n10, n11, n12, n13);
          }),
    // Exchange checks, own call and sent exchange.
    COUNT(NUMCHECKS),
    INDEX_GETTER(CHECKNAMEATINDEX),
    COUNT(MULTCHECKINDEX),
    ENTRY(PARSESTRTOCHECKATINDEX, true,
          {
            const auto [index, text, capacity, ignored] =
                std::tuple{a.number(), a.text(), a.capacity(), a.number()};
            PARSESTRTOCHECKATINDEX(index, text, a.out(capacity), capacity, ignored);
          }),
    TEXT_SETTER(UPDATESENTCALL),
    ENTRY(GETSENTCALL, false, GETSENTCALL(a.fixedOut(13));),
    TEXT_SETTER(UPDATESENTEXCHANGE),
    ENTRY(VALIDATESENTEXCHANGE, true, VALIDATESENTEXCHANGE(a.text(), a.boolOut());),
    // QSO logging.
    ENTRY(LOGQSO, true,
          {
            const auto [sent, received, skip, capacity, ignored1, ignored2] =
                std::tuple{a.text(), a.text(), a.flag(), a.capacity(), a.number(), a.number()};
            LOGQSO(sent, received, a.out(capacity, "qsoLine"), a.out(capacity, "dupeInfoLine"),
                   a.out(capacity, "logFileLine"), skip, a.boolOut(), capacity, ignored1,
                   a.intOut(), ignored2);
          }),
    // Dupe keys and rules.
    TEXT_TO_BUFFER(PARSESTRTODUPECHECKCALL),
    ENTRY(FORMDUPECHECKCALL, true,
          {
            const auto [call, ignored, capacity] = std::tuple{a.text(), a.number(), a.capacity()};
            FORMDUPECHECKCALL(call, ignored, a.out(capacity), capacity);
          }),
    TEXT_TO_BUFFER(PARSELOGSTRTODUPEINFO),
    BUFFER_GETTER(GETDUPETYPE),
    BUFFER_GETTER(GETMULTTYPE),
    TEXT_SETTER(SETDUPETYPE),
    // Cabrillo and restart lines, radio parameters.
    TEXT_TO_BUFFER(LOGVIEWTOCABRILLOLINE),
    TEXT_TO_BUFFER(LOGVIEWTORESTARTLINE),
    ENTRY(SETRADIOLOGPARMS, true,
          {
            const auto [radio, mode, hz] = std::tuple{a.number(), a.text(), a.number()};
            SETRADIOLOGPARMS(radio, mode, hz);
          }),
    // Multipliers.
    COUNT(NUMMULTGROUPS),
    INDEX_GETTER(MULTGROUPNAMEATINDEX),
    ENTRY(NUMPRIMARYMULTSTHISGROUP, false, NUMPRIMARYMULTSTHISGROUP(a.number(), a.intOut());),
    ENTRY(PRIMARYMULTNAMEATINDEXTHISGROUP, false,
          {
            const auto [group, index, capacity] = std::tuple{a.number(), a.number(), a.capacity()};
            PRIMARYMULTNAMEATINDEXTHISGROUP(group, index, a.out(capacity), capacity);
          }),
    ENTRY(PRIMARYMULTSTATUS, true,
          {
            const auto [name, mode] = std::tuple{a.text(), a.text()};
            PRIMARYMULTSTATUS(name, mode, a.byteOut());
          }),
    ENTRY(WRITEMULTDATATOFILE, true, WRITEMULTDATATOFILE(a.path());),
    ENTRY(STRHASNEWMULT, true,
          {
            const auto [text, mode, band] = std::tuple{a.text(), a.text(), a.number()};
            STRHASNEWMULT(text, mode, band, a.boolOut());
          }),
    ENTRY(MARKMULTWORKED, true,
          {
            const auto [text, mode, band] = std::tuple{a.text(), a.text(), a.number()};
            MARKMULTWORKED(text, mode, band);
          }),
    TEXT_SETTER(MARKMULTFROMCSV),
    ENTRY(GETMULTCOUNTONBANDMODE, true,
          {
            const auto [band, mode] = std::tuple{a.number(), a.text()};
            GETMULTCOUNTONBANDMODE(band, mode, a.intOut());
          }),
    ENTRY(GETMULTCOUNTONMODE, true, GETMULTCOUNTONMODE(a.text(), a.intOut());),
    COUNT(GETMULTCOUNT),
    ENTRY(MULTBANDNEEDSONMODE, true,
          {
            const auto [name, mode] = std::tuple{a.text(), a.text()};
            MULTBANDNEEDSONMODE(name, mode, a.byteOut());
          }),
    // Points and score.
    ENTRY(
        ADDQSOPOINTS, true,
        {
          const auto [call, band, mode, skip] = std::tuple{a.text(), a.text(), a.text(), a.flag()};
          ADDQSOPOINTS(call, band, mode, skip);
        }),
    COUNT(GETTOTALSCORE),
    COUNT(GETCWPOINTS),
    COUNT(GETPHPOINTS),
    ENTRY(CLEARSCORE, false, CLEARSCORE();),
    // Band plan.
    COUNT(NUMBANDS),
    INDEX_GETTER(BANDNAMEATINDEX),
    ENTRY(FREQLIMITSOFBAND, true, FREQLIMITSOFBAND(a.text(), a.intOut(), a.intOut());),
    // DX spots.
    ENTRY(ISNEWSPOT, true, ISNEWSPOT(a.text(), a.boolOut());),
    ENTRY(NUMSPOTSONBAND, true, NUMSPOTSONBAND(a.text(), a.intOut());),
    ENTRY(SETSPOTFILTERPARMS, true,
          {
            const auto [age, upper, lower, spotted, spotter, source] =
                std::tuple{a.number(), a.number(), a.number(), a.text(), a.text(), a.text()};
            SETSPOTFILTERPARMS(age, upper, lower, spotted, spotter, source);
          }),
    NUMBER_SETTER(SETSPOTSORTINGMETHOD),
    ENTRY(SPOTDATAATINDEXTHISBAND, true,
          {
            const auto [index, band, capacity] = std::tuple{a.number(), a.text(), a.capacity()};
            SPOTDATAATINDEXTHISBAND(index, band, a.out(capacity), capacity);
          }),
    ENTRY(ALLSPOTDATAATINDEXTHISBAND, true,
          {
            const auto [index, band, capacity] = std::tuple{a.number(), a.text(), a.capacity()};
            ALLSPOTDATAATINDEXTHISBAND(index, band, a.out(capacity), capacity);
          }),
    // Contest sessions and countdown.
    COUNT(NUMCONTESTSESSIONS),
    ENTRY(GETSESSIONATINDEX, false,
          {
            const auto [index, definitionCapacity, firstDayCapacity] =
                std::tuple{a.number(), a.capacity(), a.capacity()};
            GETSESSIONATINDEX(index, a.out(firstDayCapacity, "firstDayBuffer"),
                              a.out(definitionCapacity, "definitionBuffer"), definitionCapacity,
                              firstDayCapacity);
          }),
    ENTRY(APPLYSESSIONDEFNATINDEX, true,
          {
            const auto [index, firstDay, definition] = std::tuple{a.number(), a.text(), a.text()};
            APPLYSESSIONDEFNATINDEX(index, firstDay, definition);
          }),
    BUFFER_GETTER(GETSTARTDAYASSTR),
    BUFFER_GETTER(GETREMAINTIMEINSESSION),
    BUFFER_GETTER(GETSTARTTIMEOFSESSION),
    BUFFER_GETTER(GETENDTIMEOFSESSION),
    ENTRY(SETPREVIEWSESSIONATINDEX, true,
          {
            const auto [index, firstDay, definition] = std::tuple{a.number(), a.text(), a.text()};
            SETPREVIEWSESSIONATINDEX(index, firstDay, definition);
          }),
    ENTRY(GETPREVIEWSESSIONATINDEX, false,
          {
            const auto [index, lengthCapacity, startEndCapacity] =
                std::tuple{a.number(), a.capacity(), a.capacity()};
            GETPREVIEWSESSIONATINDEX(index, a.out(lengthCapacity, "lengthBuffer"),
                                     a.out(startEndCapacity, "startBuffer"),
                                     a.out(startEndCapacity, "endBuffer"), lengthCapacity,
                                     startEndCapacity);
          }),
    ENTRY(SHOWCOUNTDOWN, false, SHOWCOUNTDOWN();),
    // ADIF export, contest menu, About window, web addresses.
    ENTRY(DLLSUPPORTSADIF, false, DLLSUPPORTSADIF(a.boolOut());),
    ENTRY(PROCESSADIFEXPORT, false, PROCESSADIFEXPORT();),
    COUNT(NUMCONTESTMENUITEMS),
    INDEX_GETTER(MENUITEMATINDEX),
    ENTRY(PROCESSMENUITEM, true,
          {
            PROCESSMENUITEM(a.text(), a.fixedOut(2, "buffer1"), a.fixedOut(2, "buffer2"),
                            a.fixedOut(2, "buffer3"), a.fixedOut(2, "buffer4"),
                            a.fixedOut(2, "buffer5"), a.intOut());
          }),
    ENTRY(GETURL, true,
          {
            const auto [kind, mode, ignored] = std::tuple{a.text(), a.text(), a.number()};
            GETURL(kind, mode, a.fixedOut(101), ignored);
          }),
    ENTRY(SETCENTEREDFORMSINFO, false,
          {
            const auto [centre, left, right, top, bottom] =
                std::tuple{a.flag(), a.number(), a.number(), a.number(), a.number()};
            SETCENTEREDFORMSINFO(centre, left, right, top, bottom);
          }),
};

// Every function the header declares has its entry, once.
constexpr bool holdsEveryExportOnce() {
  // Sized from the table, so a new entry is included without a change here.
  std::array<std::string_view, std::size(entries)> names{};
  for (size_t i = 0; i < names.size(); ++i) names[i] = entries[i].name;
  // Sorting a copy of the names leaves the table free to group its entries by subject. The list it
  // is compared with has to be in the same ascending order, or the comparison fails even for a
  // complete table.
  std::sort(names.begin(), names.end());
  // With both ends given for both ranges, different lengths count as unequal, so a missing or an
  // extra entry is found. An export listed twice in place of another keeps the length right but
  // puts two equal names side by side, and the comparison fails there.
  return std::equal(names.begin(), names.end(), exportFunctions.begin(), exportFunctions.end());
}
// An export added to the list without an entry here stops the build, rather than staying uncalled
// unnoticed.
static_assert(holdsEveryExportOnce(),
              "the table needs one entry for every export of include/orb.h");

// Collects pointers in table order. They stay valid for the whole run because the table has static
// storage, so the entries need no copying.
std::vector<const ExportEntry*> select(bool textOnly) {
  std::vector<const ExportEntry*> chosen;
  // With `textOnly` false the flag is not consulted and the result covers the whole table.
  for (const ExportEntry& entry : entries)
    if (!textOnly || entry.takesText) chosen.push_back(&entry);
  return chosen;
}

}  // namespace

// The span looks straight at the static table, so callers may keep it.
std::span<const ExportEntry> exportTable() { return entries; }

std::span<const ExportEntry* const> allExports() {
  // Built on the first call and kept, since the returned span only refers to the vector; with an
  // ordinary local it would dangle on return. The local name hides the table, but `select` still
  // reads the table itself.
  static const std::vector<const ExportEntry*> entries = select(false);
  return entries;
}

// Shares the entries of `allExports` but not their positions: byte 1 picks CLOSECONTESTDATA there
// and SETCONTESTNAME here. An input kept for a target that uses one list therefore means other
// calls with the other.
std::span<const ExportEntry* const> textExports() {
  static const std::vector<const ExportEntry*> entries = select(true);
  return entries;
}

// Reads in a fixed order: one byte for the export, one for the variant, then whatever the entry
// draws. An exhausted reader still makes a complete call, since its reads give zeros: with
// `allExports` that is OPENCONTESTDATA on the contest's CW definition. Callers that want to stop
// at the end of the input have to test for it themselves.
void callOne(ByteReader& reader, FuzzSession& session,
             std::span<const ExportEntry* const> entries) {
  // An empty list would make the remainder below divide by zero. No byte is consumed in this case.
  if (entries.empty()) return;
  // The table has fewer than 256 entries, so one byte can reach each of them; beyond that, later
  // entries would need a wider read. The remainder wraps, which makes the first entries of a list
  // somewhat more frequent than the last.
  const ExportEntry& entry = *entries[reader.byte() % entries.size()];
  // Owns the texts, out values and buffers of this call, so it has to outlive it. Its destruction
  // at the end of the function checks the buffers, and a bad write is thus reported under the name
  // of the export that made it, before another call runs.
  CallArgs args(reader, session, entry.name);
  // What the export returns through its out pointers is not looked at here; beyond the buffer
  // checks, a call counts as passed when it comes back.
  entry.call(args);
}

}  // namespace orb::fuzz

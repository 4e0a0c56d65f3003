/*
 * orb.h - the C interface of the ORB contest module (ORB.dll / libORB.so).
 *
 * Every function is exported under its upper-case name. On 32-bit Windows the
 * functions use __stdcall and are exported undecorated; on other systems they
 * use the default calling convention.
 *
 * Conventions shared by every function:
 *  - text in:  a zero-terminated 8-bit text; a null pointer reads as "".
 *  - text out: a caller-owned buffer plus a capacity n; the module writes at
 *    most n characters and a zero at position n at the latest, so the buffer
 *    must hold n + 1 bytes. A negative capacity writes nothing.
 *  - integers out: pointers to 32-bit signed integers; booleans out: pointers
 *    to one byte (0 false, 1 true). Null out-pointers are skipped.
 *  - booleans in: one byte by value, non-zero is true.
 *  - nothing is returned through the function result.
 *
 * One export carries a name that is no C identifier: the module exports
 * ORB_ISFIRSTCOUNTYCHANGE under "@ISFIRSTCOUNTYCHANGE$QPCPO" on Windows and
 * "ISFIRSTCOUNTYCHANGE$QPCPO" on ELF systems (where "@" would mark a symbol
 * version). Hosts look it up by that name.
 */
#ifndef ORB_H
#define ORB_H

#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define ORB_CALL __stdcall
#else
#define ORB_CALL
#endif

#if !defined(_WIN32) && defined(__GNUC__)
#define ORB_API __attribute__((visibility("default")))
#define ORB_EXPORT_NAME(name) __asm__(name)
#else
#define ORB_API
#define ORB_EXPORT_NAME(name)
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned char orb_bool;

/* ---- Lifecycle, setters and getters ---------------------------------- */
ORB_API void ORB_CALL OPENCONTESTDATA(const char* definitionPath, orb_bool* ok);
ORB_API void ORB_CALL CLOSECONTESTDATA(void);
ORB_API void ORB_CALL VERSIONNO(int16_t* major, int16_t* minor);
ORB_API void ORB_CALL SETCONTESTNAME(const char* name);
ORB_API void ORB_CALL SETOPERATORCLASS(const char* operatorClass);
ORB_API void ORB_CALL SETOPERATORLOCATION(const char* location);
ORB_API void ORB_CALL SETOPERATORPOSITION(const char* position);
ORB_API void ORB_CALL SETOPERATORID(const char* id);
ORB_API void ORB_CALL SETRESTARTFILENAME(const char* path, orb_bool* exists);
ORB_API void ORB_CALL SETLOGFILENAME(const char* path, orb_bool* exists);
ORB_API void ORB_CALL SETSTATESELECTFILE(const char* fileName, orb_bool* ok);
ORB_API void ORB_CALL GETCALLDATAFILENAME(char* buffer /* 261 bytes */);
ORB_API void ORB_CALL SETCONTESTMODE(const char* mode);
ORB_API void ORB_CALL INITQSOIDNUMBER(void);
ORB_API void ORB_CALL SETQSOIDNUMBER(int32_t n);
ORB_API void ORB_CALL UPDATEQSONUM(int32_t n);
ORB_API void ORB_CALL GETNEXTSERIALNUMBER(int32_t ignored1, int32_t ignored2, int32_t* serial);
ORB_API void ORB_CALL GETLASTLOGGEDSERIALNUMBER(int32_t* serial);

/* ---- Category, mode, log-item and message-symbol tables --------------- */
ORB_API void ORB_CALL NUMOPCLASSES(int32_t* count);
ORB_API void ORB_CALL OPCLASSATINDEX(int32_t index, char* buffer, int32_t capacity);
ORB_API void ORB_CALL NUMMODECLASSES(int32_t* count);
ORB_API void ORB_CALL MODECLASSATINDEX(int32_t index, char* buffer, int32_t capacity);
ORB_API void ORB_CALL NUMBANDCLASSES(int32_t* count);
ORB_API void ORB_CALL BANDCLASSATINDEX(int32_t index, char* buffer, int32_t capacity);
ORB_API void ORB_CALL NUMPOWERCLASSES(int32_t* count);
ORB_API void ORB_CALL POWERCLASSATINDEX(int32_t index, char* buffer, int32_t capacity);
ORB_API void ORB_CALL NUMOVERLAYCLASSES(int32_t* count);
ORB_API void ORB_CALL OVERLAYCLASSATINDEX(int32_t index, char* buffer, int32_t capacity);
ORB_API void ORB_CALL NUMMODES(int32_t* count);
ORB_API void ORB_CALL MODEATINDEX(int32_t index, char* buffer, int32_t capacity);
ORB_API void ORB_CALL NUMLOGITEMS(int32_t* count);
ORB_API void ORB_CALL NUMFIXLOGITEMS(int32_t* count);
ORB_API void ORB_CALL LOGITEMATINDEX(int32_t index, char* buffer, int32_t capacity);
ORB_API void ORB_CALL NUMFULLLOGITEMS(int32_t* count);
ORB_API void ORB_CALL NUMFIXFULLLOGITEMS(int32_t* count);
ORB_API void ORB_CALL FULLLOGITEMATINDEX(int32_t index, char* buffer, int32_t capacity);
ORB_API void ORB_CALL NUMMSGSYMBOLS(int32_t* count);
ORB_API void ORB_CALL MSGSYMBOLATINDEX(int32_t index, char* buffer, int32_t capacity);

/* ---- County, multi-county, score-adjustment and serial-number families -
 * This contest has none of these features; the functions answer with fixed
 * neutral values. Parameters named "ignored" are not read; the numbered
 * buffers are only emptied, and are named by their place as what a host
 * passes in them is not known. */
ORB_API void ORB_CALL GETNEXTCTYCROSSING(char* buffer, int32_t capacity);
ORB_API void ORB_CALL GETCTYFULLNAMEFROMABBREV(int32_t ignored, char* buffer, int32_t capacity);
ORB_API void ORB_CALL GETCTYABBREVNAMEFROMFULL(int32_t ignored, char* buffer, int32_t capacity);
ORB_API void ORB_CALL GETCTYCROSSINGSFROMCTY(int32_t ignored, char* buffer, int32_t capacity);
ORB_API void ORB_CALL SETNEXTCTYCROSSINGINDEX(int32_t ignored);
ORB_API void ORB_CALL GETDISTANCETONEXTCTY(int32_t ignored1, int32_t ignored2, char* buffer,
                                           int32_t capacity);
ORB_API void ORB_CALL GETNEARESTCTYLINE(int32_t ignored1, int32_t ignored2, char* buffer1,
                                        char* buffer2, int32_t capacity1, int32_t capacity2);
ORB_API void ORB_CALL GETMINUTESTONEXTCTY(int32_t ignored1, int32_t ignored2, int32_t ignored3,
                                          int32_t ignored4, char* buffer, int32_t capacity);
ORB_API void ORB_CALL GETCLOSINGSPEEDTONEXTCTY(int32_t ignored1, int32_t ignored2, int32_t ignored3,
                                               int32_t ignored4, int32_t* speed);
ORB_API void ORB_CALL GETDOCKMAPREQUEST(char* buffer /* 261 bytes */, orb_bool* requested);
ORB_API void ORB_CALL NEXTCTYLINEWASCROSSED(int32_t ignored1, int32_t ignored2, int32_t ignored3,
                                            int32_t ignored4, orb_bool* crossed);
ORB_API void ORB_CALL GETMAPSDIRECTORY(char* buffer /* 261 bytes */);
ORB_API void ORB_CALL NUMBEROFCROSSINGS(int32_t* count);
ORB_API void ORB_CALL SETCROSSINGREFPOS(int32_t ignored1, int32_t ignored2);
ORB_API void ORB_CALL CROSSINGDISTTOREFATINDEX(int32_t ignored, char* buffer, int32_t capacity);
ORB_API void ORB_CALL NUMCOUNTIESINVICINITY(int32_t ignored1, int32_t ignored2, int32_t* count);
ORB_API void ORB_CALL CTYINVICINITYATINDEX(int32_t ignored, char* buffer, int32_t capacity);
ORB_API void ORB_CALL SETRECORDVERTEXLOADACTIVITY(int32_t ignored);
ORB_API void ORB_CALL SETPLANARPOLYGONTYPEISVARIABLE(int32_t ignored);
ORB_API void ORB_CALL SETPLANARMODELTHRESHOLD(int32_t ignored);
ORB_API void ORB_CALL PERFORMCOUNTYLINESEARCH(void);
ORB_API void ORB_CALL ORB_ISFIRSTCOUNTYCHANGE(const char* ignored, orb_bool* firstChange)
    ORB_EXPORT_NAME("ISFIRSTCOUNTYCHANGE$QPCPO");
ORB_API void ORB_CALL GETNUMMULTICOUNTYITEMS(int32_t* count);
ORB_API void ORB_CALL GETMULTICOUNTYITEMATINDEX(int32_t ignored, char* buffer, int32_t capacity);
ORB_API void ORB_CALL GETMULTICOUNTYEXCHANGETYPE(int32_t* type);
ORB_API void ORB_CALL GETPREFERSMULTICOUNTYOPERATION(orb_bool* prefers);
ORB_API void ORB_CALL GETMULTICOUNTYLOCATION(char* buffer1, char* buffer2, char* buffer3,
                                             int32_t capacity1, int32_t capacity2,
                                             int32_t capacity3);
ORB_API void ORB_CALL SETMULTICOUNTYLOCATION(int32_t ignored1, int32_t ignored2, int32_t ignored3);
ORB_API void ORB_CALL NUMSCOREADJUSTMENTS(int32_t* count);
ORB_API void ORB_CALL SCOREADJUSTMENTATINDEX(int32_t ignored, char* buffer, int32_t capacity);
ORB_API void ORB_CALL SETQSOPOINTSDIVISOR(int32_t ignored);
ORB_API void ORB_CALL SETALLOWSSEPARATESERIALNUMBERS(int32_t ignored);
ORB_API void ORB_CALL SETPREFERSSEPARATESERIALNUMBERS(int32_t ignored);
ORB_API void ORB_CALL GETPREFERSSEPARATESERIALNUMBERS(orb_bool* prefers);
ORB_API void ORB_CALL SETQSOPTSADDERS(int32_t ignored1, int32_t ignored2, int32_t ignored3,
                                      int32_t ignored4, int32_t ignored5, int32_t ignored6,
                                      int32_t ignored7, int32_t ignored8, int32_t ignored9,
                                      int32_t ignored10, int32_t ignored11, int32_t ignored12,
                                      int32_t ignored13);

/* ---- Exchange checks, own call and sent exchange ---------------------- */
ORB_API void ORB_CALL NUMCHECKS(int32_t* count);
ORB_API void ORB_CALL CHECKNAMEATINDEX(int32_t index, char* buffer, int32_t capacity);
ORB_API void ORB_CALL MULTCHECKINDEX(int32_t* index);
ORB_API void ORB_CALL PARSESTRTOCHECKATINDEX(int32_t index, const char* text, char* buffer,
                                             int32_t capacity, int32_t ignored);
ORB_API void ORB_CALL UPDATESENTCALL(const char* text);
ORB_API void ORB_CALL GETSENTCALL(char* buffer /* 13 bytes */);
ORB_API void ORB_CALL UPDATESENTEXCHANGE(const char* text);
ORB_API void ORB_CALL VALIDATESENTEXCHANGE(const char* text, orb_bool* ok);

/* ---- QSO logging ------------------------------------------------------ */
ORB_API void ORB_CALL LOGQSO(const char* sentText, const char* receivedText, char* qsoLine,
                             char* dupeInfoLine, char* logFileLine, orb_bool skipMultCheck,
                             orb_bool* ok, int32_t capacity, int32_t ignored1, int32_t* logged,
                             int32_t ignored2);

/* ---- Dupe keys and rules ---------------------------------------------- */
ORB_API void ORB_CALL PARSESTRTODUPECHECKCALL(const char* text, char* buffer, int32_t capacity);
ORB_API void ORB_CALL FORMDUPECHECKCALL(const char* call, int32_t ignored, char* buffer,
                                        int32_t capacity);
ORB_API void ORB_CALL PARSELOGSTRTODUPEINFO(const char* line, char* buffer, int32_t capacity);
ORB_API void ORB_CALL GETDUPETYPE(char* buffer, int32_t capacity);
ORB_API void ORB_CALL GETMULTTYPE(char* buffer, int32_t capacity);
ORB_API void ORB_CALL SETDUPETYPE(const char* type);

/* ---- Cabrillo and restart lines, radio parameters --------------------- */
ORB_API void ORB_CALL LOGVIEWTOCABRILLOLINE(const char* line, char* buffer, int32_t capacity);
ORB_API void ORB_CALL LOGVIEWTORESTARTLINE(const char* line, char* buffer, int32_t capacity);
ORB_API void ORB_CALL SETRADIOLOGPARMS(int32_t radio, const char* mode, int32_t frequencyHz);

/* ---- Multipliers ------------------------------------------------------ */
ORB_API void ORB_CALL NUMMULTGROUPS(int32_t* count);
ORB_API void ORB_CALL MULTGROUPNAMEATINDEX(int32_t index, char* buffer, int32_t capacity);
ORB_API void ORB_CALL NUMPRIMARYMULTSTHISGROUP(int32_t groupIndex, int32_t* count);
ORB_API void ORB_CALL PRIMARYMULTNAMEATINDEXTHISGROUP(int32_t groupIndex, int32_t multIndex,
                                                      char* buffer, int32_t capacity);
ORB_API void ORB_CALL PRIMARYMULTSTATUS(const char* name, const char* mode, uint8_t* status);
ORB_API void ORB_CALL WRITEMULTDATATOFILE(const char* path);
ORB_API void ORB_CALL STRHASNEWMULT(const char* text, const char* mode, int32_t band,
                                    orb_bool* isNew);
ORB_API void ORB_CALL MARKMULTWORKED(const char* text, const char* mode, int32_t band);
ORB_API void ORB_CALL MARKMULTFROMCSV(const char* line);
ORB_API void ORB_CALL GETMULTCOUNTONBANDMODE(int32_t band, const char* mode, int32_t* count);
ORB_API void ORB_CALL GETMULTCOUNTONMODE(const char* mode, int32_t* count);
ORB_API void ORB_CALL GETMULTCOUNT(int32_t* count);
ORB_API void ORB_CALL MULTBANDNEEDSONMODE(const char* name, const char* mode, uint8_t* needs);

/* ---- Points and score ------------------------------------------------- */
ORB_API void ORB_CALL ADDQSOPOINTS(const char* callKey, const char* bandName, const char* mode,
                                   orb_bool skip);
ORB_API void ORB_CALL GETTOTALSCORE(int32_t* score);
ORB_API void ORB_CALL GETCWPOINTS(int32_t* points);
ORB_API void ORB_CALL GETPHPOINTS(int32_t* points);
ORB_API void ORB_CALL CLEARSCORE(void);

/* ---- Band plan -------------------------------------------------------- */
ORB_API void ORB_CALL NUMBANDS(int32_t* count);
ORB_API void ORB_CALL BANDNAMEATINDEX(int32_t index, char* buffer, int32_t capacity);
ORB_API void ORB_CALL FREQLIMITSOFBAND(const char* bandName, int32_t* lower, int32_t* upper);

/* ---- DX spots --------------------------------------------------------- */
ORB_API void ORB_CALL ISNEWSPOT(const char* spotLine, orb_bool* isNew);
ORB_API void ORB_CALL NUMSPOTSONBAND(const char* bandName, int32_t* count);
ORB_API void ORB_CALL SETSPOTFILTERPARMS(int32_t maximumAge, int32_t upperFrequency,
                                         int32_t lowerFrequency, const char* spottedContinent,
                                         const char* spotterContinent, const char* source);
ORB_API void ORB_CALL SETSPOTSORTINGMETHOD(int32_t method);
ORB_API void ORB_CALL SPOTDATAATINDEXTHISBAND(int32_t index, const char* bandName, char* buffer,
                                              int32_t capacity);
ORB_API void ORB_CALL ALLSPOTDATAATINDEXTHISBAND(int32_t index, const char* bandName, char* buffer,
                                                 int32_t capacity);

/* ---- Contest sessions and countdown ----------------------------------- */
ORB_API void ORB_CALL NUMCONTESTSESSIONS(int32_t* count);
ORB_API void ORB_CALL GETSESSIONATINDEX(int32_t index, char* firstDayBuffer, char* definitionBuffer,
                                        int32_t definitionCapacity, int32_t firstDayCapacity);
ORB_API void ORB_CALL APPLYSESSIONDEFNATINDEX(int32_t index, const char* firstDayText,
                                              const char* definitionText);
ORB_API void ORB_CALL GETSTARTDAYASSTR(char* buffer, int32_t capacity);
ORB_API void ORB_CALL GETREMAINTIMEINSESSION(char* buffer, int32_t capacity);
ORB_API void ORB_CALL GETSTARTTIMEOFSESSION(char* buffer, int32_t capacity);
ORB_API void ORB_CALL GETENDTIMEOFSESSION(char* buffer, int32_t capacity);
ORB_API void ORB_CALL SETPREVIEWSESSIONATINDEX(int32_t index, const char* firstDayText,
                                               const char* definitionText);
ORB_API void ORB_CALL GETPREVIEWSESSIONATINDEX(int32_t index, char* lengthBuffer, char* startBuffer,
                                               char* endBuffer, int32_t lengthCapacity,
                                               int32_t startEndCapacity);
ORB_API void ORB_CALL SHOWCOUNTDOWN(void);

/* ---- ADIF export, contest menu, About window, web addresses ----------- */
ORB_API void ORB_CALL DLLSUPPORTSADIF(orb_bool* supported);
ORB_API void ORB_CALL PROCESSADIFEXPORT(void);
ORB_API void ORB_CALL NUMCONTESTMENUITEMS(int32_t* count);
ORB_API void ORB_CALL MENUITEMATINDEX(int32_t index, char* buffer, int32_t capacity);
/* PROCESSMENUITEM empties each of its five buffers (two bytes each at the
 * least) and sets result to 0; what a host passes them for is not known, so
 * they are named by their place. */
ORB_API void ORB_CALL PROCESSMENUITEM(const char* entry, char* buffer1, char* buffer2,
                                      char* buffer3, char* buffer4, char* buffer5, int32_t* result);
ORB_API void ORB_CALL GETURL(const char* kind, const char* mode, char* buffer /* 101 bytes */,
                             int32_t ignored);
ORB_API void ORB_CALL SETCENTEREDFORMSINFO(orb_bool centre, int32_t left, int32_t right,
                                           int32_t top, int32_t bottom);

#ifdef __cplusplus
}
#endif

#endif /* ORB_H */

// Every export with a way to call it from fuzz input. The order of the
// table is the meaning of the selector byte in the interpreted inputs
// (fuzz/make_corpus.py reads it from export_table.cc): only append.
#pragma once

#include <cstddef>
#include <span>

#include "harness/call_args.h"

namespace orb::fuzz {

struct ExportEntry {
  const char* name;
  bool takesText;  // has at least one text parameter
  bool linked;     // built into the core library yet
  void (*call)(CallArgs& args);
};

std::span<const ExportEntry> exportTable();

// All entries, and the entries that take a text, in table order. The
// selector byte picks from one of these lists whether or not the export is
// linked yet, so a seed keeps its meaning as exports are added.
std::span<const ExportEntry* const> allExports();
std::span<const ExportEntry* const> textExports();
size_t linkedCount();

// Reads one call from `reader` (selector byte, variant byte, arguments) and
// makes it, choosing among `entries`; an export not linked yet is skipped.
void callOne(ByteReader& reader, FuzzSession& session, std::span<const ExportEntry* const> entries);

}  // namespace orb::fuzz

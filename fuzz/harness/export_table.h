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
  void (*call)(CallArgs& args);
};

std::span<const ExportEntry> exportTable();

// All entries, and the entries that take a text, in table order. The
// selector byte picks from one of these lists.
std::span<const ExportEntry* const> allExports();
std::span<const ExportEntry* const> textExports();

// Reads one call from `reader` (selector byte, variant byte, arguments) and
// makes it, choosing among `entries`.
void callOne(ByteReader& reader, FuzzSession& session, std::span<const ExportEntry* const> entries);

}  // namespace orb::fuzz

#include "check/crosscheck_match.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <tuple>

#include "check/crosscheck_jobs.h"
#include "logs/qso_minute.h"

namespace orb::host {

uint32_t NameTable::id(std::string_view text) {
  if (text.empty()) return 0;
  const auto found = ids_.find(text);
  if (found != ids_.end()) return found->second;
  const uint32_t id = static_cast<uint32_t>(texts_.size());
  texts_.emplace_back(text);
  ids_.emplace(texts_.back(), id);
  return id;
}

uint32_t NameTable::find(std::string_view text) const {
  const auto found = ids_.find(text);
  return found == ids_.end() ? 0 : found->second;
}

const char* statusName(QsoStatus status) {
  switch (status) {
    case QsoStatus::Ok:
      return "ok";
    case QsoStatus::BustedExchange:
      return "busted-exchange";
    case QsoStatus::Nil:
      return "nil";
    case QsoStatus::BustedCall:
      return "busted-call";
    case QsoStatus::Unique:
      return "unique";
    case QsoStatus::Unchecked:
      return "unchecked";
    case QsoStatus::Dupe:
      return "dupe";
    case QsoStatus::OutsidePeriod:
      return "outside-period";
    case QsoStatus::Refused:
      return "refused";
  }
  return "refused";
}

bool keepsCredit(QsoStatus status) {
  return status == QsoStatus::Ok || status == QsoStatus::Unique || status == QsoStatus::Unchecked;
}

bool isPenalised(QsoStatus status) {
  return status == QsoStatus::Nil || status == QsoStatus::BustedCall;
}

bool withinEdits(std::string_view a, std::string_view b, int limit) {
  const int la = static_cast<int>(a.size()), lb = static_cast<int>(b.size());
  if (std::abs(la - lb) > limit) return false;
  // Levenshtein distance over one row, given up once every cell is over.
  std::vector<int> row(static_cast<size_t>(lb) + 1);
  for (int j = 0; j <= lb; ++j) row[j] = j;
  for (int i = 1; i <= la; ++i) {
    int diagonal = row[0];
    row[0] = i;
    int best = row[0];
    for (int j = 1; j <= lb; ++j) {
      const int up = row[j];
      row[j] = std::min({up + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
      best = std::min(best, row[j]);
    }
    if (best > limit) return false;
  }
  return row[lb] <= limit;
}

std::string normalSerial(std::string_view serial) {
  size_t start = 0;
  while (start + 1 < serial.size() && serial[start] == '0') ++start;
  std::string out(serial.substr(start));
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool minuteOf(std::string_view date, std::string_view time, int32_t& minute) {
  // Minutes from 1970-01-01 to 2000-01-01: 10957 days.
  constexpr int64_t minutesBefore2000 = int64_t{10957} * 1440;
  const std::optional<int64_t> since1970 = minuteOfQso(std::string(date), std::string(time));
  if (!since1970) return false;
  minute = static_cast<int32_t>(*since1970 - minutesBefore2000);
  return true;
}

namespace {

struct Ref {
  int32_t log = 0, qso = 0;
};

// The QSOs between two calls on one band and mode, from both logs.
struct PairKey {
  uint32_t band = 0, mode = 0, low = 0, high = 0;
  bool operator==(const PairKey&) const = default;
};

uint64_t mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  return h ^ (h >> 33);
}

uint64_t hashOf(const PairKey& k) {
  return mix((static_cast<uint64_t>(k.low) << 32 | k.high) ^
             mix(static_cast<uint64_t>(k.band) << 32 | k.mode));
}

// Numbers the distinct keys in the order first seen: an open-addressing
// table sized once for every key that can come.
class GroupTable {
 public:
  explicit GroupTable(size_t most) {
    size_t size = 16;
    while (size < most * 2) size *= 2;
    slots_.assign(size, Slot{});
    mask_ = size - 1;
  }
  uint32_t groupOf(const PairKey& key) {
    for (size_t i = hashOf(key) & mask_;; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.group == 0) {
        slot.key = key;
        slot.group = ++groups_;
        return slot.group - 1;
      }
      if (slot.key == key) return slot.group - 1;
    }
  }
  uint32_t groups() const { return groups_; }

 private:
  struct Slot {
    PairKey key;
    uint32_t group = 0;  // group + 1, 0 for a free slot
  };
  std::vector<Slot> slots_;
  size_t mask_ = 0;
  uint32_t groups_ = 0;
};

// The groups of QSOs of one part of the pairs' keys.
struct Part {
  std::vector<uint32_t> groupStart;  // where each group begins in `grouped`, and the end
  std::vector<Ref> grouped;
};

class Matcher {
 public:
  Matcher(std::vector<CheckLog>& logs, const NameTable& names, const MatchRules& rules, int threads)
      : logs_(logs), names_(names), rules_(rules), threads_(threads), ownerOf_(names.size(), -1) {
    for (size_t i = 0; i < logs_.size(); ++i)
      if (logs_[i].call != 0 && ownerOf_[logs_[i].call] < 0)
        ownerOf_[logs_[i].call] = static_cast<int32_t>(i);
  }

  void run() {
    forEachLog([&](size_t i) {
      CheckLog& log = logs_[i];
      log.clockOffset = 0;
      for (CheckQso& q : log.qsos) {
        q.otherLog = q.otherQso = -1;
        q.correctCall = 0;
        q.status = q.kind == ReplayKind::Dupe            ? QsoStatus::Dupe
                   : q.kind == ReplayKind::OutsidePeriod ? QsoStatus::OutsidePeriod
                   : q.kind == ReplayKind::Refused       ? QsoStatus::Refused
                                                         : QsoStatus::Unique;
      }
    });
    groupPairs();
    // First pass on the clocks as logged. A log's offset is then the median
    // of its matched QSOs' differences from the other side's times as
    // corrected so far, the logs taken in turn, twice over: a log whose
    // clock alone is off takes the whole difference, its partners none.
    struct Matched {
      int32_t a, b, d;
    };
    std::vector<std::vector<Matched>> matched(parts_.size());
    matchGroups([&](size_t chunk, const Ref& a, const Ref& b) {
      matched[chunk].push_back({a.log, b.log, qso(a).minute - qso(b).minute});
    });
    // Each thread gathers the partners of a run of logs from every pair.
    std::vector<std::vector<std::pair<int32_t, int32_t>>> partners(logs_.size());
    const size_t runs =
        std::min(static_cast<size_t>(std::max(threads_, 1)), std::max<size_t>(logs_.size(), 1));
    forEachInThreads(runs, threads_, [&](size_t run) {
      const int32_t first = static_cast<int32_t>(run * logs_.size() / runs);
      const int32_t last = static_cast<int32_t>((run + 1) * logs_.size() / runs);
      for (const std::vector<Matched>& pairs : matched)
        for (const Matched& m : pairs) {
          if (m.a >= first && m.a < last) partners[static_cast<size_t>(m.a)].push_back({m.b, m.d});
          if (m.b >= first && m.b < last) partners[static_cast<size_t>(m.b)].push_back({m.a, -m.d});
        }
    });
    std::vector<int32_t> differences;
    for (int sweep = 0; sweep < 2; ++sweep)
      for (size_t i = 0; i < logs_.size(); ++i) {
        differences.clear();
        for (const auto& [other, d] : partners[i])
          differences.push_back(d + logs_[static_cast<size_t>(other)].clockOffset);
        logs_[i].clockOffset = median(differences);
      }
    // Each pair is two QSOs of one group: the groups are matched side by side.
    matchGroups([&](size_t, const Ref& a, const Ref& b) { pair(a, b); });
    pairNearForms();
    judgeUnmatched();
  }

 private:
  CheckQso& qso(const Ref& r) { return logs_[r.log].qsos[r.qso]; }
  int32_t timeOf(const Ref& r) { return qso(r).minute - logs_[r.log].clockOffset; }
  int32_t ownerLog(uint32_t call) const { return call < ownerOf_.size() ? ownerOf_[call] : -1; }
  bool isOwner(size_t log) const { return ownerLog(logs_[log].call) == static_cast<int32_t>(log); }
  bool matchable(const Ref& r) {
    const CheckQso& q = qso(r);
    return q.kind == ReplayKind::Counted && q.otherQso < 0;
  }

  static int32_t median(std::vector<int32_t>& values) {
    if (values.empty()) return 0;
    const size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle),
                     values.end());
    return values[middle];
  }

  // The logs in this many runs of consecutive logs, and the QSO pairs in
  // as many parts (by the hash of their key), for the threads to share.
  size_t chunks() const { return threads_ <= 1 ? 1 : static_cast<size_t>(threads_) * 16; }

  size_t logRuns() const { return std::min(chunks(), std::max<size_t>(logs_.size(), 1)); }

  // Runs `work(run, i)` for every log i, the runs of logs side by side.
  template <typename Work>
  void forEachLogInRuns(Work work) {
    const size_t runs = logRuns();
    forEachInThreads(runs, threads_, [&](size_t run) {
      for (size_t i = run * logs_.size() / runs; i < (run + 1) * logs_.size() / runs; ++i)
        work(run, i);
    });
  }
  template <typename Work>
  void forEachLog(Work work) {
    forEachLogInRuns([&](size_t, size_t i) { work(i); });
  }

  // The key of a QSO that takes part in matching, false for one that does
  // not: counted, in a log that counts, with a station that sent a log.
  bool keyOf(size_t log, const CheckQso& q, PairKey& key) const {
    const uint32_t own = logs_[log].call;
    if (q.kind != ReplayKind::Counted || q.worked == own || ownerLog(q.worked) < 0) return false;
    key = PairKey{q.band, q.mode, std::min(own, q.worked), std::max(own, q.worked)};
    return true;
  }

  // The part of a key: the hash's upper half, its lower half places the
  // key in its part's table.
  static size_t partOf(const PairKey& key, size_t parts) { return (hashOf(key) >> 32) % parts; }

  // Every counted QSO with a station that sent a log, grouped by its key:
  // each part's groups apart, each group's QSOs in log and line order.
  void groupPairs() {
    const size_t partCount = chunks();
    parts_.assign(partCount, Part{});
    std::vector<std::vector<std::vector<Ref>>> found(logRuns());  // by run of logs, then part
    for (auto& run : found) run.resize(partCount);
    forEachLogInRuns([&](size_t run, size_t i) {
      if (!isOwner(i)) return;
      PairKey key;
      for (size_t j = 0; j < logs_[i].qsos.size(); ++j)
        if (keyOf(i, logs_[i].qsos[j], key))
          found[run][partOf(key, partCount)].push_back(
              {static_cast<int32_t>(i), static_cast<int32_t>(j)});
    });
    forEachInThreads(partCount, threads_, [&](size_t p) {
      size_t count = 0;
      for (const auto& run : found) count += run[p].size();
      GroupTable table(count);
      std::vector<uint32_t> groups;
      groups.reserve(count);
      std::vector<Ref> refs;
      refs.reserve(count);
      for (auto& run : found) {
        PairKey key;
        for (const Ref& r : run[p]) {
          keyOf(static_cast<size_t>(r.log), qso(r), key);
          groups.push_back(table.groupOf(key));
          refs.push_back(r);
        }
        std::vector<Ref>().swap(run[p]);
      }
      // A counting sort by group.
      Part& part = parts_[p];
      part.groupStart.assign(table.groups() + 1, 0);
      for (uint32_t g : groups) ++part.groupStart[g + 1];
      for (size_t g = 1; g < part.groupStart.size(); ++g)
        part.groupStart[g] += part.groupStart[g - 1];
      std::vector<uint32_t> fill(part.groupStart.begin(), part.groupStart.end() - 1);
      part.grouped.assign(refs.size(), Ref{});
      for (size_t k = 0; k < refs.size(); ++k) part.grouped[fill[groups[k]]++] = refs[k];
    });
  }

  // Within each group, the QSOs of one log paired with those of the other,
  // nearest in time first, each at most once; `take` hears of each pair
  // (the QSO of the lower call first) with the number of its run.
  template <typename Take>
  void matchGroups(Take take) {
    forEachInThreads(parts_.size(), threads_, [&](size_t p) {
      matchPart(parts_[p], [&](const Ref& a, const Ref& b) { take(p, a, b); });
    });
  }

  template <typename Take>
  void matchPart(const Part& part, Take take) {
    struct Candidate {
      int32_t gap, time;
      size_t a, b;
    };
    std::vector<Ref> low, high;
    std::vector<Candidate> candidates;
    std::vector<char> lowUsed, highUsed;
    for (size_t g = 0; g + 1 < part.groupStart.size(); ++g) {
      low.clear();
      high.clear();
      for (uint32_t i = part.groupStart[g]; i < part.groupStart[g + 1]; ++i) {
        const Ref& r = part.grouped[i];
        const CheckQso& q = qso(r);
        (logs_[r.log].call < q.worked ? low : high).push_back(r);
      }
      if (low.empty() || high.empty()) continue;
      candidates.clear();
      for (size_t a = 0; a < low.size(); ++a)
        for (size_t b = 0; b < high.size(); ++b) {
          const int32_t gap = std::abs(timeOf(low[a]) - timeOf(high[b]));
          if (gap <= rules_.window) candidates.push_back({gap, timeOf(low[a]), a, b});
        }
      std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
        return std::tie(x.gap, x.time, x.a, x.b) < std::tie(y.gap, y.time, y.a, y.b);
      });
      lowUsed.assign(low.size(), 0);
      highUsed.assign(high.size(), 0);
      for (const Candidate& c : candidates) {
        if (lowUsed[c.a] || highUsed[c.b]) continue;
        lowUsed[c.a] = highUsed[c.b] = 1;
        take(low[c.a], high[c.b]);
      }
    }
  }

  // Two QSOs of one contact: each side keeps it when what it received is
  // what the other sent.
  void pair(const Ref& a, const Ref& b) {
    CheckQso& x = qso(a);
    CheckQso& y = qso(b);
    x.otherLog = b.log;
    x.otherQso = b.qso;
    y.otherLog = a.log;
    y.otherQso = a.qso;
    x.status = x.received == y.sent ? QsoStatus::Ok : QsoStatus::BustedExchange;
    y.status = y.received == x.sent ? QsoStatus::Ok : QsoStatus::BustedExchange;
  }

  // An unmatched QSO of A with W, and an unmatched QSO of station S with A,
  // where S is W but for at most two characters: A miscopied S's call. S
  // keeps the contact (its exchange checked as for a match), A's QSO is a
  // busted call whose correct call is S. Nearest in time first, then the
  // closest call.
  void pairNearForms() {
    struct Key {
      uint32_t band, mode, worked;
      bool operator==(const Key&) const = default;
    };
    struct KeyHash {
      size_t operator()(const Key& k) const {
        return static_cast<size_t>(mix(static_cast<uint64_t>(k.band) << 40 ^
                                       static_cast<uint64_t>(k.mode) << 32 ^ k.worked));
      }
    };
    // The unmatched QSOs with a station that sent a log, by band, mode and
    // the station worked.
    std::vector<std::vector<std::pair<Key, Ref>>> unmatched(logRuns());
    forEachLogInRuns([&](size_t run, size_t i) {
      if (!isOwner(i)) return;
      for (size_t j = 0; j < logs_[i].qsos.size(); ++j) {
        const Ref r{static_cast<int32_t>(i), static_cast<int32_t>(j)};
        const CheckQso& q = qso(r);
        if (matchable(r) && q.worked != logs_[i].call && ownerLog(q.worked) >= 0)
          unmatched[run].push_back({Key{q.band, q.mode, q.worked}, r});
      }
    });
    std::unordered_map<Key, std::vector<Ref>, KeyHash> waiting;
    for (const auto& run : unmatched)
      for (const auto& [key, r] : run) waiting[key].push_back(r);
    struct Candidate {
      int32_t gap, edits;
      Ref x, y;
    };
    std::vector<std::vector<Candidate>> found(logRuns());
    forEachLogInRuns([&](size_t run, size_t i) {
      if (!isOwner(i)) return;
      const uint32_t own = logs_[i].call;
      for (size_t j = 0; j < logs_[i].qsos.size(); ++j) {
        const Ref x{static_cast<int32_t>(i), static_cast<int32_t>(j)};
        const CheckQso& q = qso(x);
        if (!matchable(x) || q.worked == own) continue;
        const auto near = waiting.find(Key{q.band, q.mode, own});
        if (near == waiting.end()) continue;
        const std::string& logged = names_.text(q.worked);
        for (const Ref& y : near->second) {
          const uint32_t station = logs_[y.log].call;
          const int32_t gap = std::abs(timeOf(x) - timeOf(y));
          if (station == q.worked || gap > rules_.window) continue;
          const std::string& real = names_.text(station);
          const int edits = withinEdits(logged, real, 1) ? 1 : 2;
          if (withinEdits(logged, real, 2)) found[run].push_back({gap, edits, x, y});
        }
      }
    });
    std::vector<Candidate> candidates;
    for (const auto& run : found) candidates.insert(candidates.end(), run.begin(), run.end());
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
      return std::tie(a.gap, a.edits, a.x.log, a.x.qso, a.y.log, a.y.qso) <
             std::tie(b.gap, b.edits, b.x.log, b.x.qso, b.y.log, b.y.qso);
    });
    for (const Candidate& c : candidates) {
      if (!matchable(c.x) || !matchable(c.y)) continue;
      pair(c.x, c.y);
      CheckQso& x = qso(c.x);
      x.status = QsoStatus::BustedCall;
      x.correctCall = logs_[c.y.log].call;
    }
  }

  // A counted QSO left without a match: a nil when the station worked sent
  // a log, else unchecked when other logs worked it too, else unique.
  void judgeUnmatched() {
    // How many logs worked each call, counted in one run of logs a thread
    // (a table of every text each) and summed.
    const size_t runs =
        std::min(static_cast<size_t>(std::max(threads_, 1)), std::max<size_t>(logs_.size(), 1));
    std::vector<std::vector<uint32_t>> counted(runs);
    forEachInThreads(runs, threads_, [&](size_t run) {
      std::vector<uint32_t>& workedBy = counted[run];
      workedBy.assign(names_.size(), 0);
      std::vector<int32_t> lastLog(names_.size(), -1);
      for (size_t i = run * logs_.size() / runs; i < (run + 1) * logs_.size() / runs; ++i)
        for (const CheckQso& q : logs_[i].qsos)
          if (q.worked < workedBy.size() && lastLog[q.worked] != static_cast<int32_t>(i)) {
            lastLog[q.worked] = static_cast<int32_t>(i);
            ++workedBy[q.worked];
          }
    });
    std::vector<uint32_t> workedBy(names_.size(), 0);
    for (const std::vector<uint32_t>& run : counted)
      for (size_t id = 0; id < run.size(); ++id) workedBy[id] += run[id];
    forEachLog([&](size_t i) {
      for (size_t j = 0; j < logs_[i].qsos.size(); ++j) {
        const Ref r{static_cast<int32_t>(i), static_cast<int32_t>(j)};
        if (!matchable(r)) continue;
        CheckQso& q = qso(r);
        const int32_t owner = ownerLog(q.worked);
        if (owner >= 0 && q.worked != logs_[i].call) {
          q.status = QsoStatus::Nil;
          q.otherLog = owner;
        } else {
          q.status = workedBy[q.worked] > 1 ? QsoStatus::Unchecked : QsoStatus::Unique;
        }
      }
    });
  }

  std::vector<CheckLog>& logs_;
  const NameTable& names_;
  const MatchRules& rules_;
  int threads_;
  std::vector<int32_t> ownerOf_;  // the log of each call, -1 when it sent none
  std::vector<Part> parts_;
};

}  // namespace

void matchLogs(std::vector<CheckLog>& logs, const NameTable& names, const MatchRules& rules,
               int threads) {
  Matcher(logs, names, rules, threads).run();
}

}  // namespace orb::host

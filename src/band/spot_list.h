// The spots of one band: at most one per call, kept in the order of the
// band's sort method, with the band's case-insensitive call index.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "calendar/date_time.h"

namespace orb::band {

inline constexpr int spotCallCapacity = 12;

enum SpotSource : int32_t { LocalSource = 1, RemoteSource = 2 };

// Spot sort methods.
enum SortMethod : int32_t {
  FrequencyAscending = 0,
  FrequencyDescending = 1,
  NewestFirst = 2,
  OldestFirst = 3,
};

struct Spot {
  std::string call;     // at most spotCallCapacity characters
  std::string spotter;  // at most spotCallCapacity characters, without its "-" suffix
  int32_t frequency = 0;
  calendar::DateTime time = 0;  // zero when the line gives none
  int32_t spottedContinent = 0;
  int32_t spotterContinent = 0;
  int32_t source = RemoteSource;
};

// The list owns its spots; the call index maps each upper-cased call to its
// spot. After every added spot the list is in the order of the sort method
// again; spots with equal keys stand in the order of their calls (ASCII,
// without regard to case), on every system alike. A refresh leaves
// the refreshed spot where it stands until the next added spot.
//
// Ordering by age uses the spots' times: the display age falls as the time
// rises, so an order by time is an order by age at any moment.
//
// The order is kept lazily: filing only notes what changed, and the next
// read of a position puts the noted spots in place at once. Each spot is
// then ordered under its standing key, the key it had at the last added
// spot (or sort), which is its present key unless it was refreshed since;
// that is the order filing one spot at a time would give.
class SpotList {
 public:
  SpotList() = default;
  SpotList(SpotList&&) noexcept = default;
  SpotList& operator=(SpotList&&) noexcept = default;
  SpotList(const SpotList&) = delete;
  SpotList& operator=(const SpotList&) = delete;

  size_t size() const { return index_.size(); }
  bool empty() const { return index_.empty(); }
  // The spot at a position of the current order, below size().
  const Spot& at(size_t position) const;

  // The spot of `call` (without regard to case), or null.
  const Spot* find(std::string_view call) const;

  enum class Filed { Added, Refreshed, NotLater };
  // Adds the spot when its call has none yet, after `prepareNew` has
  // completed it. Otherwise, when `report` is later, the stored spot takes
  // its time, frequency and spotter and keeps its position until the list
  // is next ordered (Refreshed); else nothing changes (NotLater).
  Filed file(Spot report, int32_t method, const std::function<void(Spot&)>& prepareNew);
  // Orders the whole list by `method` at once.
  void sortBy(int32_t method);

 private:
  struct Stored {
    Spot spot;
    double standingKey = 0;  // its key at the last ordering, while refreshedIn is current
    uint64_t refreshedIn = ~uint64_t{0};  // ordering count at its first refresh since
    // Bookkeeping of the order, updated when a read puts it in place.
    mutable double orderedKey = 0;  // key under which it stands in `order_`
    mutable bool inOrder = false;   // stands in `order_`
    mutable bool noted = false;     // in `refreshed_`
  };

  static double keyOf(const Spot& spot, int32_t method);
  double standingKeyOf(const Stored& stored) const;
  const std::vector<const Stored*>& ordered() const {
    if (unsettled_) putInOrder();
    return order_;
  }
  void putInOrder() const;
  void refresh(Stored& stored, const Spot& report);

  // Looked up with views of upper-cased calls, so a lookup allocates nothing.
  struct CallHash {
    using is_transparent = void;
    size_t operator()(std::string_view call) const { return std::hash<std::string_view>{}(call); }
  };
  std::unordered_map<std::string, Stored, CallHash, std::equal_to<>> index_;  // owns the spots
  int32_t method_ = 0;                                                        // method of the order
  uint64_t orderings_ = 0;  // added spots and sorts so far
  // The order as last put in place, ascending by orderedKey, and what has
  // changed since: added spots, refreshed spots that stand in it (a refresh
  // alone moves nothing), or a new method that orders everything afresh.
  mutable std::vector<const Stored*> order_;
  mutable std::vector<const Stored*> added_;
  mutable std::vector<const Stored*> refreshed_;
  mutable bool resortAll_ = false;
  mutable bool unsettled_ = false;  // a spot was added or the list sorted since
};

}  // namespace orb::band

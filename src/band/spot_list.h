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

struct TSpot {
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
// again; spots with equal keys come in no defined order.
//
// Ordering by age uses the spots' times: the display age falls as the time
// rises, so an order by time is an order by age at any moment. A refresh
// leaves the refreshed spot where it stands; the next added spot first moves
// the refreshed ones to their places, so no full sort is needed unless many
// have piled up.
class TSpotList {
 public:
  TSpotList() = default;
  TSpotList(TSpotList&&) noexcept = default;
  TSpotList& operator=(TSpotList&&) noexcept = default;
  TSpotList(const TSpotList&) = delete;
  TSpotList& operator=(const TSpotList&) = delete;

  size_t size() const { return order_.size(); }
  bool empty() const { return order_.empty(); }
  // The spot at a position of the current order.
  const TSpot& at(size_t position) const { return order_[position].stored->spot; }

  // The spot of `call` (without regard to case), or null.
  const TSpot* find(std::string_view call) const;

  enum class Filed { Added, Refreshed, NotLater };
  // Adds the spot when its call has none yet, after `prepareNew` has
  // completed it; otherwise refreshes the stored spot when `report` is later.
  Filed file(TSpot report, int32_t method, const std::function<void(TSpot&)>& prepareNew);
  // A report of the call of a stored spot. When its time is later, the
  // stored spot takes its time, frequency and spotter, keeps its position
  // until the list is next ordered, and the result is true.
  bool refreshIfLater(const TSpot& report);
  // Orders the whole list by `method` at once.
  void sortBy(int32_t method);

 private:
  struct Stored {
    TSpot spot;
    double orderedKey = 0;  // key under which it stands in `order_`
    bool moved = false;     // refreshed since the list was ordered
  };
  struct Entry {
    double key;
    Stored* stored;
  };

  static double keyOf(const TSpot& spot, int32_t method);
  void insertOrdered(Stored& stored);
  void placeRefreshedSpots();
  void refresh(Stored& stored, const TSpot& report);

  std::unordered_map<std::string, Stored> index_;  // owns the spots
  std::vector<Entry> order_;                       // ascending by key
  std::vector<Stored*> refreshed_;
  int32_t method_ = 0;  // method of the current order
};

}  // namespace orb::band

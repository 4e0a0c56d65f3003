#include "band/spot_list.h"

#include <algorithm>

#include "mult/text_utils.h"

namespace orb::band {

namespace {
// Beyond this share of refreshed spots a full sort is cheaper than moving
// them one by one.
constexpr size_t fullSortDivisor = 8;
}  // namespace

double TSpotList::keyOf(const TSpot& spot, int32_t method) {
  switch (method) {
    case 1:
      return -static_cast<double>(spot.frequency);
    case 2:
      return -spot.time;  // newest first
    case 3:
      return spot.time;  // oldest first
    default:
      return static_cast<double>(spot.frequency);
  }
}

const TSpot* TSpotList::find(std::string_view call) const {
  const auto it = index_.find(mult::toUpperAscii(call));
  return it == index_.end() ? nullptr : &it->second.spot;
}

void TSpotList::insertOrdered(Stored& stored) {
  stored.orderedKey = keyOf(stored.spot, method_);
  stored.moved = false;
  const auto place =
      std::upper_bound(order_.begin(), order_.end(), stored.orderedKey,
                       [](double key, const Entry& entry) { return key < entry.key; });
  order_.insert(place, Entry{stored.orderedKey, &stored});
}

void TSpotList::placeRefreshedSpots() {
  for (Stored* stored : refreshed_) {
    auto it = std::lower_bound(order_.begin(), order_.end(), stored->orderedKey,
                               [](const Entry& entry, double key) { return entry.key < key; });
    while (it != order_.end() && it->stored != stored) ++it;
    if (it != order_.end()) order_.erase(it);
  }
  for (Stored* stored : refreshed_) insertOrdered(*stored);
  refreshed_.clear();
}

TSpotList::Filed TSpotList::file(TSpot report, int32_t method,
                                 const std::function<void(TSpot&)>& prepareNew) {
  const auto [it, inserted] = index_.try_emplace(mult::toUpperAscii(report.call));
  Stored& stored = it->second;
  if (!inserted) {
    if (!(report.time > stored.spot.time)) return Filed::NotLater;
    refresh(stored, report);
    return Filed::Refreshed;
  }
  stored.spot = std::move(report);
  prepareNew(stored.spot);
  if (method != method_ || refreshed_.size() > order_.size() / fullSortDivisor) {
    order_.push_back(Entry{0, &stored});
    sortBy(method);
  } else {
    placeRefreshedSpots();
    insertOrdered(stored);
  }
  return Filed::Added;
}

bool TSpotList::refreshIfLater(const TSpot& report) {
  const auto it = index_.find(mult::toUpperAscii(report.call));
  if (it == index_.end() || !(report.time > it->second.spot.time)) return false;
  refresh(it->second, report);
  return true;
}

void TSpotList::refresh(Stored& stored, const TSpot& report) {
  stored.spot.time = report.time;
  stored.spot.frequency = report.frequency;
  stored.spot.spotter = report.spotter;
  if (!stored.moved && keyOf(stored.spot, method_) != stored.orderedKey) {
    stored.moved = true;
    refreshed_.push_back(&stored);
  }
}

void TSpotList::sortBy(int32_t method) {
  method_ = method;
  for (Entry& entry : order_) {
    entry.key = keyOf(entry.stored->spot, method);
    entry.stored->orderedKey = entry.key;
    entry.stored->moved = false;
  }
  refreshed_.clear();
  std::sort(order_.begin(), order_.end(),
            [](const Entry& a, const Entry& b) { return a.key < b.key; });
}

}  // namespace orb::band

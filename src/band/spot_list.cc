#include "band/spot_list.h"

#include <algorithm>

#include "text/ascii.h"
#include "text/invariant.h"

namespace orb::band {

namespace {

// A call upper-cased for the index, in a buffer of its own when it is of
// usual length.
class IndexKey {
 public:
  explicit IndexKey(std::string_view call) {
    if (call.size() <= sizeof buffer_) {
      std::transform(call.begin(), call.end(), buffer_, text::upperAscii);
      view_ = std::string_view(buffer_, call.size());
    } else {
      long_ = text::toUpperAscii(call);
      view_ = long_;
    }
  }
  IndexKey(const IndexKey&) = delete;
  IndexKey& operator=(const IndexKey&) = delete;
  std::string_view view() const { return view_; }

 private:
  char buffer_[32];
  std::string long_;
  std::string_view view_;
};

}  // namespace

double SpotList::keyOf(const Spot& spot, int32_t method) {
  switch (method) {
    case FrequencyDescending:
      return -static_cast<double>(spot.frequency);
    case NewestFirst:
      return -spot.time;
    case OldestFirst:
      return spot.time;
    default:  // FrequencyAscending and any other number
      return static_cast<double>(spot.frequency);
  }
}

double SpotList::standingKeyOf(const Stored& stored) const {
  return stored.refreshedIn == orderings_ ? stored.standingKey : keyOf(stored.spot, method_);
}

const Spot& SpotList::at(size_t position) const {
  const std::vector<const Stored*>& order = ordered();
  // The order holds every spot of the index once: a lost or doubled entry
  // would shift every position after it.
  ORB_INVARIANT(order.size() == index_.size());
  ORB_INVARIANT(position < order.size());
  return order[position]->spot;
}

const Spot* SpotList::find(std::string_view call) const {
  const IndexKey key(call);
  const auto it = index_.find(key.view());
  return it == index_.end() ? nullptr : &it->second.spot;
}

SpotList::Filed SpotList::file(Spot report, int32_t method,
                               const std::function<void(Spot&)>& prepareNew) {
  const IndexKey key(report.call);
  if (const auto found = index_.find(key.view()); found != index_.end()) {
    if (!(report.time > found->second.spot.time)) return Filed::NotLater;
    refresh(found->second, report);
    return Filed::Refreshed;
  }
  Stored& stored = index_.try_emplace(std::string(key.view())).first->second;
  stored.spot = std::move(report);
  prepareNew(stored.spot);
  if (method != method_) {
    sortBy(method);  // the new spot is among those it orders
  } else {
    ++orderings_;
    added_.push_back(&stored);
    unsettled_ = true;
  }
  return Filed::Added;
}

void SpotList::refresh(Stored& stored, const Spot& report) {
  if (stored.refreshedIn != orderings_) {
    stored.standingKey = keyOf(stored.spot, method_);
    stored.refreshedIn = orderings_;
  }
  stored.spot.time = report.time;
  stored.spot.frequency = report.frequency;
  stored.spot.spotter = report.spotter;
  if (stored.inOrder && !stored.noted) {
    stored.noted = true;
    refreshed_.push_back(&stored);
  }
}

void SpotList::sortBy(int32_t method) {
  method_ = method;
  ++orderings_;
  resortAll_ = true;
  unsettled_ = true;
}

void SpotList::putInOrder() const {
  // Equal keys are ordered by call, so that the order never depends on the
  // walk of the call index: a band holds one spot per call (without regard
  // to case), so the call settles every tie.
  const auto byKey = [](const Stored* a, const Stored* b) {
    if (a->orderedKey != b->orderedKey) return a->orderedKey < b->orderedKey;
    return text::compareIgnoreCase(a->spot.call, b->spot.call) < 0;
  };
  if (resortAll_) {
    order_.clear();
    order_.reserve(index_.size());
    added_.clear();
    refreshed_.clear();
    for (const auto& [call, stored] : index_) {
      stored.orderedKey = standingKeyOf(stored);
      stored.inOrder = true;
      // Refreshed since the sort: in place now, to be moved by the next one.
      stored.noted = keyOf(stored.spot, method_) != stored.orderedKey;
      if (stored.noted) refreshed_.push_back(&stored);
      order_.push_back(&stored);
    }
    std::sort(order_.begin(), order_.end(), byKey);
    resortAll_ = false;
    unsettled_ = false;
    return;
  }
  // The refreshed spots whose standing key differs from the one they stand
  // under leave the order and come back with the added ones; those that
  // keep their place but not their key stay noted for the next ordering.
  std::vector<const Stored*>& batch = added_;
  bool anyLeft = false;
  size_t kept = 0;
  for (const Stored* stored : refreshed_) {
    if (standingKeyOf(*stored) != stored->orderedKey) {
      stored->inOrder = false;
      stored->noted = false;
      batch.push_back(stored);
      anyLeft = true;
    } else if (keyOf(stored->spot, method_) != stored->orderedKey) {
      refreshed_[kept++] = stored;
    } else {
      stored->noted = false;
    }
  }
  refreshed_.resize(kept);
  if (anyLeft) std::erase_if(order_, [](const Stored* stored) { return !stored->inOrder; });
  for (const Stored* stored : batch) {
    stored->orderedKey = standingKeyOf(*stored);
    stored->inOrder = true;
    stored->noted = keyOf(stored->spot, method_) != stored->orderedKey;  // refreshed since
    if (stored->noted) refreshed_.push_back(stored);
  }
  std::sort(batch.begin(), batch.end(), byKey);
  const auto middle = static_cast<std::ptrdiff_t>(order_.size());
  order_.insert(order_.end(), batch.begin(), batch.end());
  std::inplace_merge(order_.begin(), order_.begin() + middle, order_.end(), byKey);
  batch.clear();
  unsettled_ = false;
}

}  // namespace orb::band

// The decimal text of an integer, held in place: no allocation, for the
// lines composed many times a second.
#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orb::text {

class DecimalText {
 public:
  template <std::integral Integer>
  explicit DecimalText(Integer value)
      : size_(static_cast<size_t>(std::to_chars(digits_, digits_ + sizeof digits_, value).ptr -
                                  digits_)) {
    static_assert(sizeof(Integer) <= sizeof(int64_t));
  }

  std::string_view view() const { return {digits_, size_}; }
  operator std::string_view() const { return view(); }

 private:
  char digits_[20];  // "-9223372036854775808", the longest
  size_t size_;
};

}  // namespace orb::text

/*
 * Takes over when a line outgrows its inline storage, and changes case in whichever storage is
 * current.
 */
#include "qso/composed_line.h"

#include "mult/text_utils.h"

namespace orb::qso {

ComposedLine& ComposedLine::appendLong(std::string_view piece) {
  if (!onHeap_) {
    // Done once: size_ then stops counting and heap_ holds the length.
    heap_.assign(inline_.data(), size_);
    onHeap_ = true;
  }
  heap_.append(piece);
  return *this;
}

void ComposedLine::upperCaseFrom(size_t start) {
  char* begin = onHeap_ ? heap_.data() : inline_.data();
  const size_t size = onHeap_ ? heap_.size() : size_;
  for (size_t i = start; i < size; ++i) begin[i] = mult::upperAscii(begin[i]);
}

}  // namespace orb::qso

/*
 * Accepts an address by its scheme and refuses it if it holds a control byte, so both tests must
 * pass.
 */
#include "forms/web_address.h"

#include <algorithm>

#include "text/ascii.h"

namespace orb::forms {

namespace {

bool beginsWithIgnoreCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && text::equalsIgnoreCase(text.substr(0, start.size()), start);
}

bool isControlByte(char c) {
  // As a signed char, bytes from 128 up would be negative and wrongly count as below 32.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 32 || byte == 127;
}

}  // namespace

bool isWebPageAddress(std::string_view address) {
  return (beginsWithIgnoreCase(address, "http://") || beginsWithIgnoreCase(address, "https://")) &&
         std::none_of(address.begin(), address.end(), isControlByte);
}

}  // namespace orb::forms

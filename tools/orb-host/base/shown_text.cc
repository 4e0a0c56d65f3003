#include "base/shown_text.h"

#include <cstdint>
#include <cstdio>

namespace orb::host {

namespace {

// The length of the UTF-8 sequence at the start of `text` and its code
// point; 0 when it is no well-formed sequence.
size_t sequenceAt(std::string_view text, uint32_t& codePoint) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  size_t length = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates and code points beyond Unicode are no UTF-8.
  const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < least[length] || (codePoint >= 0xD800 && codePoint <= 0xDFFF) ||
      codePoint > 0x10FFFF)
    return 0;
  return length;
}

// Characters that change how the text around them is laid out or seen
// without being seen themselves.
bool isHiddenOrControl(uint32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) ||  // C0, DEL, C1
         c == 0x061C ||                           // Arabic letter mark
         (c >= 0x200B && c <= 0x200F) ||          // zero widths, LRM, RLM
         (c >= 0x2028 && c <= 0x202E) ||          // line and paragraph separators, embeddings
         (c >= 0x2060 && c <= 0x206F) ||          // word joiner, isolates, deprecated formats
         c == 0xFEFF;                             // zero-width no-break space
}

void appendEscaped(std::string& out, std::string_view bytes) {
  for (const char c : bytes) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
    out += escaped;
  }
}

}  // namespace

std::string shownText(std::string_view text, bool keepLineEnds) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    uint32_t codePoint = 0;
    const size_t length = sequenceAt(text, codePoint);
    if (length == 0) {
      appendEscaped(out, text.substr(0, 1));
      text.remove_prefix(1);
      continue;
    }
    const std::string_view character = text.substr(0, length);
    if (isHiddenOrControl(codePoint) && !(keepLineEnds && codePoint == '\n'))
      appendEscaped(out, character);
    else
      out += character;
    text.remove_prefix(length);
  }
  return out;
}

}  // namespace orb::host

/*
 * Converts between UTF-16 and 8-bit text, asking the system for the length before filling a buffer
 * of that size. Path conversion builds on this: it tries the path, its short form, or its folder's
 * short form with the name, and accepts only a result that converts back unchanged.
 */
#include "platform/win32/win32_paths.h"

#include <windows.h>

#include <algorithm>

namespace orb::platform {

namespace {

std::wstring wideFrom(UINT codePage, std::string_view text) {
  if (text.empty()) return {};
  const int n =
      MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  // A failed sizing call gives 0, so unconvertible text comes out empty, as empty input does.
  std::wstring wide(static_cast<size_t>(std::max(n, 0)), L'\0');
  if (n > 0)
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string narrowTo(UINT codePage, std::wstring_view text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(std::max(n, 0)), '\0');
  if (n > 0)
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), narrow.data(), n,
                        nullptr, nullptr);
  return narrow;
}

// The ANSI text of `text` when it turns back into the same letters (no
// letter replaced by "?" or a look-alike) and holds a "\" byte only where
// the text has a "\": a double-byte letter may end in that byte.
std::optional<std::string> exactAnsi(std::wstring_view text) {
  std::string ansi = narrowTo(CP_ACP, text);
  if (wideFrom(CP_ACP, ansi) != text) return std::nullopt;
  // The round trip misses this case: in code page 932, U+30BD is the bytes 83 5C, adding a "\" the
  // wide text lacks.
  if (std::count(ansi.begin(), ansi.end(), '\\') != std::count(text.begin(), text.end(), L'\\'))
    return std::nullopt;
  return ansi;
}

std::optional<std::wstring> shortForm(const std::wstring& path) {
  const DWORD n = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (n == 0) return std::nullopt;
  std::wstring form(n, L'\0');
  const DWORD written = GetShortPathNameW(path.c_str(), form.data(), n);
  // The sizing call counts the final zero, this one does not: "C:\A" gives n = 5, then written =
  // 4.
  if (written == 0 || written >= n) return std::nullopt;
  form.resize(written);
  return form;
}

}  // namespace

std::wstring wideFromUtf8(std::string_view text) { return wideFrom(CP_UTF8, text); }

std::string utf8FromWide(std::wstring_view text) { return narrowTo(CP_UTF8, text); }

std::optional<std::string> ansiPathOf(const std::wstring& path) {
  if (auto ansi = exactAnsi(path)) return ansi;
  // A short form that is not exact ends the search with none; the folder is tried only when there
  // is no short form.
  if (const auto form = shortForm(path)) return exactAnsi(*form);
  const size_t cut = path.find_last_of(L"\\/");
  if (cut == std::wstring::npos || cut == 0) return std::nullopt;
  const auto folder = shortForm(path.substr(0, cut));
  if (!folder) return std::nullopt;
  return exactAnsi(*folder + L"\\" + path.substr(cut + 1));
}

}  // namespace orb::platform

// The terminal under ncurses: draws a laid-out Screen, writing only the rows
// that changed since the last draw, and hands over the keys typed.
#pragma once

#include <string>
#include <vector>

#include "live/screen_layout.h"

namespace orb::host::live {

class CursesScreen {
 public:
  CursesScreen();
  ~CursesScreen();
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;

  int width() const;
  int height() const;
  // Draws the rows that differ from the last draw; a new terminal size
  // draws everything.
  void draw(const Screen& screen);
  // Draws one line alone (the terminal is too small for the screen).
  void drawNotice(const std::string& text);
  // The keys typed since the last call, as ncurses names them.
  std::vector<int> keys();

 private:
  std::vector<std::string> drawn_;
  int drawnWidth_ = 0, drawnHeight_ = 0;
};

}  // namespace orb::host::live

#include "live/curses_screen.h"

#include <curses.h>

namespace orb::host::live {

CursesScreen::CursesScreen() {
  // Esc clears the entry line: it must not wait a second for a sequence.
  set_escdelay(25);
  initscr();
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
}

CursesScreen::~CursesScreen() { endwin(); }

int CursesScreen::width() const { return COLS; }
int CursesScreen::height() const { return LINES; }

void CursesScreen::draw(const Screen& screen) {
  const int rows = std::min(static_cast<int>(screen.rows.size()), LINES);
  if (COLS != drawnWidth_ || LINES != drawnHeight_) {
    clear();
    drawn_.clear();
    drawnWidth_ = COLS;
    drawnHeight_ = LINES;
  }
  for (const int row : changedRows(drawn_, screen)) {
    if (row >= rows) break;
    const std::string& text = screen.rows[static_cast<size_t>(row)];
    // The last cell of the screen is left alone: writing it would scroll.
    const int length = std::min(static_cast<int>(text.size()), COLS - (row == LINES - 1 ? 1 : 0));
    mvaddnstr(row, 0, text.c_str(), length);
  }
  drawn_.assign(screen.rows.begin(), screen.rows.begin() + rows);
  move(screen.cursorRow, screen.cursorColumn);
  refresh();
}

void CursesScreen::drawNotice(const std::string& text) {
  clear();
  drawn_.clear();
  mvaddnstr(0, 0, text.c_str(), COLS - 1);
  refresh();
}

std::vector<int> CursesScreen::keys() {
  std::vector<int> keys;
  for (int key = getch(); key != ERR; key = getch()) keys.push_back(key);
  return keys;
}

}  // namespace orb::host::live

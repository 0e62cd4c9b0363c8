// Reads what `tmux capture-pane -p -e` printed and writes, for each of the
// 25 rows, the 80 cells as PC attributes: background digit, foreground
// digit ("?" for a blank, whose colour the terminal does not keep), then
// "r" for reverse video, "u" for underline and "b" for bold in the
// terminal's default colour (a terminal without colours). A cell the capture
// left out (an erased run at the end of a line) is "..". Colours the PC does
// not have are "d" (the terminal's default) or "x".
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int Columns = 80;
constexpr int Rows = 25;

// ANSI colour number -> PC colour number.
constexpr int PcColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct Pen {
  int Fg = -1;  // PC colour 0..15, -1 default, -2 not a PC colour
  int Bg = -1;
  bool Bold = false;
  bool Blink = false;
  bool Reverse = false;
  bool Underline = false;
};

int FromIndexed(int n) {
  if (n < 8)
    return PcColor[n];
  if (n < 16)
    return PcColor[n - 8] + 8;
  return -2;
}

void ApplySgr(Pen& pen, const std::vector<int>& params) {
  for (std::size_t i = 0; i < params.size(); ++i) {
    int p = params[i];
    if (p == 0) {
      pen = Pen{};
    } else if (p == 1) {
      pen.Bold = true;
    } else if (p == 22) {
      pen.Bold = false;
    } else if (p == 4) {
      pen.Underline = true;
    } else if (p == 24) {
      pen.Underline = false;
    } else if (p == 5) {
      pen.Blink = true;
    } else if (p == 25) {
      pen.Blink = false;
    } else if (p == 7) {
      pen.Reverse = true;
    } else if (p == 27) {
      pen.Reverse = false;
    } else if (p >= 30 && p <= 37) {
      pen.Fg = PcColor[p - 30];
    } else if (p >= 90 && p <= 97) {
      pen.Fg = PcColor[p - 90] + 8;
    } else if (p == 39) {
      pen.Fg = -1;
    } else if (p >= 40 && p <= 47) {
      pen.Bg = PcColor[p - 40];
    } else if (p >= 100 && p <= 107) {
      pen.Bg = PcColor[p - 100] + 8;
    } else if (p == 49) {
      pen.Bg = -1;
    } else if ((p == 38 || p == 48) && i + 1 < params.size()) {
      int color = -2;
      if (params[i + 1] == 5 && i + 2 < params.size()) {
        color = FromIndexed(params[i + 2]);
        i += 2;
      } else if (params[i + 1] == 2) {
        i += 4;
      }
      (p == 38 ? pen.Fg : pen.Bg) = color;
    }
  }
}

char Digit(int color) {
  if (color == -1)
    return 'd';
  if (color < 0)
    return 'x';
  return "0123456789ABCDEF"[color];
}

std::string Token(const Pen& pen, bool blank) {
  int fg = pen.Fg;
  if (pen.Bold && fg >= 0 && fg < 8)
    fg += 8;
  int bg = pen.Bg;
  if (pen.Blink && bg >= 0)
    bg |= 8;
  std::string token;
  token += Digit(bg);
  token += blank ? '?' : Digit(fg);
  if (pen.Reverse)
    token += 'r';
  if (pen.Bold && pen.Fg == -1 && !blank)
    token += 'b';
  if (pen.Underline)
    token += 'u';
  return token;
}

}  // namespace

int main() {
  std::vector<std::vector<std::string>> cells(
      Rows, std::vector<std::string>(Columns, ".."));
  Pen pen;
  std::string line;
  for (int row = 0; row < Rows && std::getline(std::cin, line); ++row) {
    int col = 0;
    for (std::size_t i = 0; i < line.size();) {
      unsigned char c = static_cast<unsigned char>(line[i]);
      if (c == 0x1B && i + 1 < line.size() && line[i + 1] == '[') {
        std::size_t end = line.find_first_of("ABCDEFGHJKSTfmhlsu", i + 2);
        if (end == std::string::npos)
          break;
        if (line[end] == 'm') {
          std::vector<int> params;
          int value = 0;
          for (std::size_t k = i + 2; k <= end; ++k) {
            if (line[k] >= '0' && line[k] <= '9') {
              value = value * 10 + (line[k] - '0');
            } else {
              params.push_back(value);
              value = 0;
            }
          }
          ApplySgr(pen, params);
        }
        i = end + 1;
        continue;
      }
      // One character, in UTF-8, is one cell.
      std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      if (col < Columns)
        cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] =
            Token(pen, c == ' ');
      ++col;
      i += length;
    }
  }
  for (const auto& row : cells) {
    for (int col = 0; col < Columns; ++col) {
      std::cout << (col == 0 ? "" : " ") << row[static_cast<std::size_t>(col)];
    }
    std::cout << '\n';
  }
  return std::cout.good() ? 0 : 1;
}

#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/KeyWords.h"
#include "platform/Platform.h"
#include "screen/Screen.h"

/// One scripted input: a key word, or a mouse event at a cell.
struct ScriptedInput {
  KeyWord Key = 0;
  int Col = 0;
  int Row = 0;
  bool DoubleClick = false;
};
inline ScriptedInput Click(int col, int row, bool doubleClick = false) {
  return {KeyMouse, col, row, doubleClick};
}
/// A key script of plain key words.
inline std::vector<ScriptedInput> Keys(std::initializer_list<KeyWord> keys) {
  std::vector<ScriptedInput> inputs;
  for (KeyWord key : keys)
    inputs.push_back({key});
  return inputs;
}
/// The key words of the characters of `text`, scan codes left 0.
inline std::vector<ScriptedInput> Typed(const std::string& text) {
  std::vector<ScriptedInput> keys;
  for (char c : text)
    keys.push_back({static_cast<KeyWord>(static_cast<unsigned char>(c))});
  return keys;
}

/// Feeds Platform.ReadKey from a script for the life of the object and keeps
/// the screen as it stood at every wait for a key. When the script runs out,
/// the test fails and Esc is returned, which leaves every dialog.
struct KeyScript {
  explicit KeyScript(std::vector<ScriptedInput> inputs) : Saved(Platform) {
    Inputs = std::move(inputs);
    Next = 0;
    Shown.clear();
    EchoRowWhenDone = 0;
    Platform.ReadKey = ReadScripted;
    Platform.Present = [] {};
    Platform.Suspend = [] {};
    Platform.Resume = [] {};
    Platform.Tone = [](int, int) {};
  }
  ~KeyScript() { Platform = Saved; }
  KeyScript(const KeyScript&) = delete;
  KeyScript& operator=(const KeyScript&) = delete;

  /// True when every scripted input was read.
  static bool AllRead() { return Next == Inputs.size(); }
  /// The screen at the last wait for a key.
  static const ScreenImage& LastShown() { return Shown.back(); }

  static KeyWord ReadScripted() {
    Shown.push_back(Screen);
    if (Next >= Inputs.size() && EchoRowWhenDone > 0) {
      std::string_view text = RowText(EchoRowWhenDone);
      std::fprintf(stderr, "[%.*s]\n", static_cast<int>(text.size()),
                   text.data());
      return KeyEnter;
    }
    if (Next >= Inputs.size()) {
      ADD_FAILURE() << "the key script ran out";
      return KeyEsc;
    }
    const ScriptedInput& input = Inputs[Next++];
    if (input.Key == KeyMouse)
      LastMouse = {input.Col, input.Row, input.DoubleClick};
    return input.Key;
  }

  PlatformHooksRecord Saved;
  static inline std::vector<ScriptedInput> Inputs;
  static inline std::size_t Next = 0;
  static inline std::vector<ScreenImage> Shown;
  /// For death tests: once the script is read, every further wait writes
  /// this screen row to stderr (so a box's message can be matched) and
  /// returns Enter. 0: fail instead.
  static inline int EchoRowWhenDone = 0;
};

/// Text of `width` cells of the screen image from `col`, `row`.
inline std::string TextAt(const ScreenImage& image, int col, int row,
                          int width) {
  std::string text;
  for (int c = col; c < col + width && c <= ScreenWidth; ++c) {
    text += static_cast<char>(
        image[static_cast<std::size_t>((row - 1) * ScreenWidth + c - 1)].Char);
  }
  return text;
}
/// The attribute of one cell of the screen image.
inline unsigned char AttrAt(const ScreenImage& image, int col, int row) {
  return image[static_cast<std::size_t>((row - 1) * ScreenWidth + col - 1)]
      .Attr;
}

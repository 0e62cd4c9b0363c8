#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp/LspFraming.h"

namespace {

// Every step NextFrame takes on `input`, with the bodies of the messages.
std::vector<std::string> Steps(const std::string& input,
                               std::size_t pieceSize) {
  FrameReaderRecord reader;
  std::vector<std::string> steps;
  for (std::size_t at = 0; at < input.size(); at += pieceSize) {
    AddFrameBytes(reader, std::string_view(input).substr(at, pieceSize));
    std::string body;
    for (FrameStep step = NextFrame(reader, body); step != FrameStep::NeedMore;
         step = NextFrame(reader, body)) {
      if (step == FrameStep::Message)
        steps.push_back("message " + body);
      else
        steps.push_back(step == FrameStep::BadHeader ? "bad header"
                                                     : "too long");
    }
  }
  return steps;
}

}  // namespace

TEST(LspFraming, TakesEachMessageWhateverPiecesItArrivesIn) {
  struct Case {
    const char* Name;
    std::string Input;
    std::vector<std::string> Want;
  };
  const std::string tooLong =
      "Content-Length: " + std::to_string(MaxMessageSize + 1) + "\r\n\r\n";
  const Case cases[] = {
      {"one message", "Content-Length: 2\r\n\r\n{}", {"message {}"}},
      {"two at once",
       "Content-Length: 1\r\n\r\naContent-Length: 1\r\n\r\nb",
       {"message a", "message b"}},
      {"other fields, any case, blanks around the number",
       "Content-Type: x; charset=utf-8\r\ncontent-LENGTH:  3 \r\n\r\nabc",
       {"message abc"}},
      {"an empty body", "Content-Length: 0\r\n\r\n", {"message "}},
      {"no length, then a message",
       "Content-Type: x\r\n\r\nContent-Length: 1\r\n\r\nz",
       {"bad header", "message z"}},
      {"two lengths",
       "Content-Length: 1\r\nContent-Length: 1\r\n\r\nx",
       {"bad header"}},
      {"a negative length", "Content-Length: -1\r\n\r\n", {"bad header"}},
      {"a body beyond the limit is skipped",
       tooLong + "Content-Length: 1\r\n\r\nq",
       {"too long"}},
  };
  for (const Case& c : cases) {
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, c.Input.size()})
      EXPECT_EQ(Steps(c.Input, piece), c.Want)
          << c.Name << ", pieces of " << piece;
  }
}

TEST(LspFraming, AHeaderThatNeverEndsIsDropped) {
  FrameReaderRecord reader;
  std::string body;
  AddFrameBytes(reader, std::string(MaxHeaderSize, 'x'));
  EXPECT_EQ(NextFrame(reader, body), FrameStep::NeedMore);
  AddFrameBytes(reader, "x");
  EXPECT_EQ(NextFrame(reader, body), FrameStep::BadHeader);
  AddFrameBytes(reader, "Content-Length: 1\r\n\r\nk");
  EXPECT_EQ(NextFrame(reader, body), FrameStep::Message);
  EXPECT_EQ(body, "k");
}

TEST(LspFraming, FramedMessageCarriesTheLength) {
  EXPECT_EQ(FramedMessage("{\"a\":1}"), "Content-Length: 7\r\n\r\n{\"a\":1}");
}

// A body framed where it was written is the same message, whatever the
// number of digits of its length.
TEST(LspFraming, FramedInPlaceAsFramedMessage) {
  for (std::size_t size : {0, 7, 10, 99999, 1234567}) {
    std::string body(size, 'b');
    std::string buffer(FrameHeaderRoom, ' ');
    buffer += body;
    EXPECT_EQ(FrameInPlace(buffer), FramedMessage(body)) << size;
  }
}

// Runs arbitrary bytes through the language server as a client would send
// them, with its output captured: the framing and message reader take
// whatever arrives, and every document opened is checked. The first byte
// picks how: odd, the bytes go to the server as they are, cut in two at a
// place the second byte gives; even, they are bodies separated by bytes
// FFh (which UTF-8 text never holds), each framed with its true length
// after an initialize, so that the fuzzer reaches the methods. Whatever
// the input, every message the server sends must be framed and be a
// JSON-RPC 2.0 object. A broken invariant aborts with its name.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lsp/LspFraming.h"
#include "lsp/LspMessages.h"
#include "lsp/LspServer.h"

namespace {

std::string Output;

void TakeOutput(std::string_view bytes) {
  Output += bytes;
}

void Expect(bool holds, const char* invariant) {
  if (holds)
    return;
  std::fprintf(stderr, "invariant broken: %s\n", invariant);
  std::abort();
}

constexpr std::string_view Initialize =
    R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":)"
    R"({"capabilities":{"general":{"positionEncodings":["utf-8"]}}}})";

void CheckOutput() {
  FrameReaderRecord reader;
  AddFrameBytes(reader, Output);
  std::string body;
  for (;;) {
    FrameStep step = NextFrame(reader, body);
    if (step == FrameStep::NeedMore)
      break;
    Expect(step == FrameStep::Message, "every message sent is framed");
    Json value = Json::parse(body, nullptr, false);
    Expect(value.is_object(), "every message sent is a JSON object");
    Expect(Member(value, "jsonrpc") == "2.0", "every message is JSON-RPC 2.0");
  }
  Expect(reader.Pending.empty(), "nothing is sent half");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size < 2)
    return 0;
  std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
  Output.clear();
  WriteServerOutput = TakeOutput;
  StartServer();
  if ((data[0] & 1) != 0) {
    std::size_t cut = input.empty() ? 0 : data[1] % (input.size() + 1);
    if (ServerTakeBytes(input.substr(0, cut)))
      ServerTakeBytes(input.substr(cut));
  } else {
    bool going = ServerTakeBytes(FramedMessage(Initialize));
    while (going && !input.empty()) {
      std::size_t end = input.find('\xff');
      std::string_view body = input.substr(0, end);
      going = ServerTakeBytes(FramedMessage(body));
      input.remove_prefix(end == std::string_view::npos ? input.size()
                                                        : end + 1);
    }
  }
  Expect(ServerExitStatus() == 0 || ServerExitStatus() == 1,
         "the exit status is 0 or 1");
  CheckOutput();
  return 0;
}

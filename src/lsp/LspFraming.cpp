/*
 * Cuts the client's byte stream into message bodies and puts headers on outgoing ones. Received
 * bytes gather in the reader, and one NextFrame call takes at most one message or one refusal off
 * their front, so a caller repeats it until NeedMore. An unfinished message stays in Pending and
 * its header is read afresh on the next call; the one thing carried over besides is the count of
 * refused bytes still to drop.
 */
#include "lsp/LspFraming.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::string_view LengthName = "content-length";

bool IsLengthName(std::string_view name) {
  if (name.size() != LengthName.size())
    return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
    if (c != LengthName[i])
      return false;
  }
  return true;
}

// Digits alone, within MaxMessageSize's reach; anything else is no length.
bool ReadLength(std::string_view text, std::size_t& length) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  // Eighteen digits keep the value below 10^18, so the sum below cannot overflow 64 bits.
  if (text.empty() || text.size() > 18)
    return false;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  length = static_cast<std::size_t>(value);
  return true;
}

// The header of the pending bytes, read line by line up to its blank
// line: where the body starts and its length.
struct HeaderRecord {
  bool Complete = false;  ///< The blank line has arrived.
  bool Valid = false;     ///< Every line well formed, one Content-Length.
  std::size_t BodyStart = 0;
  std::size_t Length = 0;
};

HeaderRecord ReadHeader(std::string_view pending) {
  HeaderRecord header;
  bool lengthSeen = false;
  bool wellFormed = true;
  std::size_t at = 0;
  for (;;) {
    std::size_t end = pending.find('\n', at);
    if (end == std::string_view::npos)
      return header;
    std::string_view line = pending.substr(at, end - at);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    at = end + 1;
    if (line.empty())
      break;
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      // Reading goes on to the blank line, so that BodyStart tells NextFrame how much of the bad
      // header to drop.
      wellFormed = false;
      continue;
    }
    if (IsLengthName(line.substr(0, colon))) {
      std::size_t length = 0;
      // A second Content-Length spoils the header even when both agree.
      if (lengthSeen || !ReadLength(line.substr(colon + 1), length))
        wellFormed = false;
      lengthSeen = true;
      header.Length = length;
    }
  }
  header.Complete = true;
  header.Valid = wellFormed && lengthSeen;
  header.BodyStart = at;
  return header;
}

}  // namespace

void AddFrameBytes(FrameReaderRecord& reader, std::string_view bytes) {
  // Skip is above zero only once NextFrame has emptied Pending, so these bytes belong to the
  // refused body: with 300 MiB announced and 1 MiB received, the next 299 MiB are dropped here.
  std::size_t dropped = std::min(reader.Skip, bytes.size());
  reader.Skip -= dropped;
  bytes.remove_prefix(dropped);
  reader.Pending.append(bytes);
}

FrameStep NextFrame(FrameReaderRecord& reader, std::string& body) {
  // Blank lines between messages are not headers.
  std::size_t blanks = reader.Pending.find_first_not_of("\r\n");
  // When there are line ends alone, `blanks` is npos and the whole buffer goes.
  reader.Pending.erase(0, blanks);
  if (reader.Pending.empty())
    return FrameStep::NeedMore;
  HeaderRecord header = ReadHeader(reader.Pending);
  if (!header.Complete) {
    if (reader.Pending.size() <= MaxHeaderSize)
      return FrameStep::NeedMore;
    reader.Pending.clear();
    return FrameStep::BadHeader;
  }
  if (!header.Valid) {
    reader.Pending.erase(0, header.BodyStart);
    return FrameStep::BadHeader;
  }
  if (header.Length > MaxMessageSize) {
    std::size_t have = reader.Pending.size() - header.BodyStart;
    std::size_t dropped = std::min(have, header.Length);
    reader.Pending.erase(0, header.BodyStart + dropped);
    reader.Skip = header.Length - dropped;
    return FrameStep::TooLong;
  }
  if (reader.Pending.size() - header.BodyStart < header.Length)
    return FrameStep::NeedMore;
  body.assign(reader.Pending, header.BodyStart, header.Length);
  reader.Pending.erase(0, header.BodyStart + header.Length);
  return FrameStep::Message;
}

namespace {

std::string FrameHeader(std::size_t length) {
  return "Content-Length: " + std::to_string(length) + "\r\n\r\n";
}

}  // namespace

std::string FramedMessage(std::string_view body) {
  return FrameHeader(body.size()) += body;
}

std::string_view FrameInPlace(std::string& buffer) {
  std::string header = FrameHeader(buffer.size() - FrameHeaderRoom);
  std::size_t start = FrameHeaderRoom - header.size();
  // The header goes right-aligned into the room and replaces as many bytes as it has, so the body
  // does not move: for a 5-byte body it takes 21 bytes and starts at 19. Even a 20-digit length
  // fits, as 16 + 20 + 4 = 40.
  buffer.replace(start, header.size(), header);
  return std::string_view(buffer).substr(start);
}

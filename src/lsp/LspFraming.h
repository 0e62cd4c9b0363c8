#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The base protocol's framing: each message is a header of
// "Name: value" lines ended by CR LF, a blank line, then Content-Length
// bytes of body.

/// Largest body taken; a longer one is refused and its bytes skipped.
constexpr std::size_t MaxMessageSize = std::size_t{256} << 20;
/// Longest header taken; one that has not ended by then is refused.
constexpr std::size_t MaxHeaderSize = 8192;

/// The bytes the client has sent that are not yet taken as messages.
struct FrameReaderRecord {
  std::string Pending;   ///< Received, not yet taken.
  std::size_t Skip = 0;  ///< Bytes of a refused body still to drop.
};

/// What NextFrame found.
enum class FrameStep {
  Message,    ///< A whole message: `body` holds it.
  NeedMore,   ///< The next message has not arrived in full.
  BadHeader,  ///< A header without a valid Content-Length, dropped.
  TooLong,    ///< A body longer than MaxMessageSize, being skipped.
};

/// Appends `bytes` from the client to `reader`, dropping those of a
/// refused body.
void AddFrameBytes(FrameReaderRecord& reader, std::string_view bytes);

/// Takes the next message out of `reader`. A bad header is dropped up to
/// its blank line (or all of it once it outgrows MaxHeaderSize), so the
/// next call reads what follows it. On return with Message, `body` holds
/// exactly the announced bytes.
FrameStep NextFrame(FrameReaderRecord& reader, std::string& body);

/// `body` with its header, ready to send.
std::string FramedMessage(std::string_view body);

/// The most bytes the header of a body takes.
constexpr std::size_t FrameHeaderRoom = 40;
/// Frames a body where it is written, without a copy: `buffer` holds
/// FrameHeaderRoom bytes of room, then the body. Writes the header that
/// FramedMessage gives it just before the body and returns the framed
/// message, a view of `buffer`.
/// REQUIRES: buffer.size() at least FrameHeaderRoom.
std::string_view FrameInPlace(std::string& buffer);

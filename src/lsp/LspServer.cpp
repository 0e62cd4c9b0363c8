/*
 * Runs the language server over a byte stream: input is cut into frames, each body is read as a
 * message, and its method name picks a handler. Request handlers return an answer that is sent
 * back; notification handlers change the open documents, and a new text is checked and its
 * diagnostics published. The session lives in variables of this file, so there is one at a time,
 * and StartServer must run before the first bytes are taken. The client has to send initialize
 * first, and shutdown before exit for a status of 0.
 */
#include "lsp/LspServer.h"

#include <string>

#include "lsp/LspDocuments.h"
#include "lsp/LspFeatures.h"
#include "lsp/LspFraming.h"
#include "lsp/LspMessages.h"
#include "lsp/LspPositions.h"
#include "media/MediaSet.h"
#include "platform/IoFailure.h"
#include "platform/StreamInput.h"

#ifndef INICHECK_VERSION
// Reported in serverInfo when the build defines no version.
#define INICHECK_VERSION "0"
#endif

// Output goes through this pointer, so a caller can send it elsewhere. A replacement must use or
// copy the bytes before it returns: they lie in a temporary string or in Outgoing, which the next
// diagnostics overwrite.
void (*WriteServerOutput)(std::string_view bytes) = WriteStandardOutput;

namespace {

// The state of one session. The flags go from false to true and back only when StartServer
// replaces the whole record; Encoding is settled by Initialize and read by the later handlers.
struct ServerStateRecord {
  bool Initialized = false;  ///< initialize has been answered.
  bool ShutDown = false;     ///< shutdown has been answered.
  bool Exited = false;       ///< exit has arrived.
  PositionEncoding Encoding = PositionEncoding::Utf16;
  FrameReaderRecord Reader;
};
ServerStateRecord Server;

void Send(const std::string& body) {
  WriteServerOutput(FramedMessage(body));
}

// What a request handler answers: a result, or an error.
struct AnswerRecord {
  Json Result;
  bool Failed = false;
  RpcError Error = RpcError::InvalidParams;
  std::string Text;
};

AnswerRecord Refusal(RpcError error, std::string_view text) {
  AnswerRecord answer;
  answer.Failed = true;
  answer.Error = error;
  answer.Text = text;
  return answer;
}

AnswerRecord Result(Json result) {
  AnswerRecord answer;
  answer.Result = std::move(result);
  return answer;
}

// A capability the client leaves out arrives as null, which is no array and so counts as not
// offered.
bool Offers(const Json& list, std::string_view name) {
  if (!list.is_array())
    return false;
  for (const Json& item : list) {
    if (item == name)
      return true;
  }
  return false;
}

AnswerRecord Initialize(const Json& params) {
  const Json& capabilities = Member(params, "capabilities");
  bool general = Offers(
      Member(Member(capabilities, "general"), "positionEncodings"), "utf-8");
  // Clients older than protocol 3.17 offer it under this name instead.
  bool offset = Offers(Member(capabilities, "offsetEncoding"), "utf-8");
  Server.Encoding =
      general || offset ? PositionEncoding::Utf8 : PositionEncoding::Utf16;
  // Set before the media set is tried, since a set that cannot be opened does not fail the
  // request.
  Server.Initialized = true;
  // The distribution set to check against, as --media= names it.
  const Json& media = Member(Member(params, "initializationOptions"), "media");
  ServerMediaDirectory = media.is_string() ? media.get<std::string>() : "";
  if (!ServerMediaDirectory.empty()) {
    // The set is opened here to learn at once whether it can be. If not, the directory is cleared
    // and the client is told, and the session goes on without it. That message leaves before the
    // answer to initialize, which is sent after this handler returns.
    std::string problem = OpenMediaSet(ServerMediaDirectory);
    ResetMediaSet();
    if (!problem.empty()) {
      ServerMediaDirectory.clear();
      Send(
          NotificationBody("window/showMessage",
                           {{"type", 1}, {"message", "inicheck: " + problem}}));
    }
  }
  // In the protocol's numbering, change 1 asks for the full text with each change. Having the text
  // included in a save lets DidSave compare it with the one held.
  Json result = {
      {"capabilities",
       {{"positionEncoding", EncodingName(Server.Encoding)},
        {"textDocumentSync",
         {{"openClose", true},
          {"change", 1},
          {"save", {{"includeText", true}}}}},
        {"hoverProvider", true},
        {"completionProvider", {{"triggerCharacters", {"["}}}},
        {"documentSymbolProvider", true},
        {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}}}},
      {"serverInfo", {{"name", "inicheck"}, {"version", INICHECK_VERSION}}}};
  // A client that offered the encoding under the older name looks for the answer there too.
  if (offset)
    result["offsetEncoding"] = EncodingName(Server.Encoding);
  return Result(result);
}

AnswerRecord Shutdown(const Json& /*params*/) {
  Server.ShutDown = true;
  return Result(nullptr);
}

// The notification of a document's diagnostics as it is written, framed
// where it stands: kept from one to the next, so that a document with a
// finding on every line gets the room it took the last time at once; but
// the room of a huge one is given back.
std::string Outgoing;
constexpr std::size_t OutgoingKept = std::size_t{16} << 20;

// The diagnostics of the document's findings.
void Publish(const DocumentRecord& document) {
  // The spaces are room for the header, whose length is unknown until the body is written;
  // FrameInPlace writes over the last of them and leaves the unused ones out of its view.
  Outgoing.assign(FrameHeaderRoom, ' ');
  Outgoing += R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics",)"
              R"("params":{"uri":)";
  AppendJsonString(Outgoing, document.Uri);
  // Without a version the member is left out, not sent as null.
  if (!document.Version.is_null())
    Outgoing += ",\"version\":" + JsonText(document.Version);
  Outgoing += ",\"diagnostics\":";
  AppendDiagnostics(Outgoing, document, Server.Encoding);
  Outgoing += "}}";
  WriteServerOutput(FrameInPlace(Outgoing));
  // Clearing the string would keep its capacity, so a new one takes its place.
  if (Outgoing.capacity() > OutgoingKept)
    Outgoing = std::string();
}

// The text and version must be set before this call: the check reads the document as it stands,
// and Publish sends its version along.
void CheckAndPublish(DocumentRecord& document) {
  CheckDocument(document);
  Publish(document);
}

std::string UriOf(const Json& params) {
  return StringOf(Member(Member(params, "textDocument"), "uri"));
}

Json VersionOf(const Json& params) {
  const Json& version = Member(Member(params, "textDocument"), "version");
  return version.is_number_integer() ? version : Json(nullptr);
}

void DidOpen(const Json& params) {
  const Json& item = Member(params, "textDocument");
  std::string uri = UriOf(params);
  const Json& text = Member(item, "text");
  // A malformed notification is dropped in silence, as there is no answer to carry an error.
  if (uri.empty() || !text.is_string())
    return;
  // Opening a URI that is already open reuses its record and replaces the text.
  DocumentRecord& document = Documents[uri];
  document.Uri = uri;
  document.Name = DocumentName(uri);
  document.Version = VersionOf(params);
  SetDocumentText(document, text.get<std::string>());
  CheckAndPublish(document);
}

void DidChange(const Json& params) {
  auto found = Documents.find(UriOf(params));
  const Json& changes = Member(params, "contentChanges");
  if (found == Documents.end() || !changes.is_array())
    return;
  DocumentRecord& document = found->second;
  // The changes are applied in order, each to the text the one before it left; the check waits
  // until the last, so a batch costs one check.
  for (const Json& change : changes)
    ApplyDocumentChange(document, change, Server.Encoding);
  document.Version = VersionOf(params);
  CheckAndPublish(document);
}

// The text saved is the text the client holds: a check is due only when
// the save brings a text that differs from it.
void DidSave(const Json& params) {
  auto found = Documents.find(UriOf(params));
  const Json& text = Member(params, "text");
  if (found == Documents.end() || !text.is_string() ||
      text == found->second.Text)
    return;
  // The version stays that of the last open or change, as a save brings none.
  SetDocumentText(found->second, text.get<std::string>());
  CheckAndPublish(found->second);
}

void DidClose(const Json& params) {
  auto found = Documents.find(UriOf(params));
  if (found == Documents.end())
    return;
  // Publishing an empty list makes the client take down the diagnostics it still shows. This has
  // to come before the erase, which destroys the record.
  found->second.Version = nullptr;
  found->second.Findings.clear();
  Publish(found->second);
  Documents.erase(found);
}

// The document and position of a request about a place in a document.
struct PlaceRecord {
  // Null when the URI is not open. It points into Documents, so it holds only while that entry
  // does.
  const DocumentRecord* Document = nullptr;
  std::size_t Line = 0;
  std::uint32_t Character = 0;
};

// Returns false, with `failure` filled, for malformed params only. A document that is not open
// still gives true with a null Document, so that the handlers answer with an empty result and not
// an error.
bool ReadPlace(const Json& params, PlaceRecord& place, AnswerRecord& failure) {
  std::string uri = UriOf(params);
  const Json& position = Member(params, "position");
  const Json& line = Member(position, "line");
  const Json& character = Member(position, "character");
  // A negative or fractional number is not unsigned and is refused like a missing one.
  if (uri.empty() || !line.is_number_unsigned() ||
      !character.is_number_unsigned()) {
    failure = Refusal(RpcError::InvalidParams,
                      "textDocument.uri and position are required");
    return false;
  }
  auto found = Documents.find(uri);
  place.Document = found == Documents.end() ? nullptr : &found->second;
  place.Line = line.get<std::size_t>();
  place.Character = character.get<std::uint32_t>();
  return true;
}

AnswerRecord Hover(const Json& params) {
  PlaceRecord place;
  AnswerRecord failure;
  if (!ReadPlace(params, place, failure))
    return failure;
  if (place.Document == nullptr)
    return Result(nullptr);
  return Result(
      HoverAt(*place.Document, place.Line, place.Character, Server.Encoding));
}

AnswerRecord Completion(const Json& params) {
  PlaceRecord place;
  AnswerRecord failure;
  if (!ReadPlace(params, place, failure))
    return failure;
  if (place.Document == nullptr)
    return Result(Json::array());
  return Result(CompletionAt(*place.Document, place.Line, place.Character,
                             Server.Encoding));
}

const DocumentRecord* DocumentOf(const Json& params) {
  auto found = Documents.find(UriOf(params));
  return found == Documents.end() ? nullptr : &found->second;
}

AnswerRecord DocumentSymbol(const Json& params) {
  if (UriOf(params).empty())
    return Refusal(RpcError::InvalidParams, "textDocument.uri is required");
  const DocumentRecord* document = DocumentOf(params);
  if (document == nullptr)
    return Result(Json::array());
  return Result(SymbolsOf(*document, Server.Encoding));
}

// Of the range only the two line numbers are used; the characters in it do not matter.
AnswerRecord CodeAction(const Json& params) {
  const Json& range = Member(params, "range");
  const Json& first = Member(Member(range, "start"), "line");
  const Json& last = Member(Member(range, "end"), "line");
  if (UriOf(params).empty() || !first.is_number_unsigned() ||
      !last.is_number_unsigned())
    return Refusal(RpcError::InvalidParams,
                   "textDocument.uri and range are required");
  const DocumentRecord* document = DocumentOf(params);
  if (document == nullptr)
    return Result(Json::array());
  return Result(CodeActionsFor(*document, first.get<std::size_t>(),
                               last.get<std::size_t>(), Server.Encoding));
}

// The methods the server knows, each a request or a notification.
struct MethodRecord {
  // One of the two pointers is set and the other null, which tells the kinds apart: didOpen sent
  // as a request gets MethodNotFound, and hover sent as a notification is ignored. A new method
  // needs just a row in the table; exit has none because Notice handles it itself.
  std::string_view Name;
  AnswerRecord (*Request)(const Json& params);
  void (*Notification)(const Json& params);
};
constexpr MethodRecord Methods[] = {
    {"initialize", Initialize, nullptr},
    {"shutdown", Shutdown, nullptr},
    {"textDocument/didOpen", nullptr, DidOpen},
    {"textDocument/didChange", nullptr, DidChange},
    {"textDocument/didSave", nullptr, DidSave},
    {"textDocument/didClose", nullptr, DidClose},
    {"textDocument/hover", Hover, nullptr},
    {"textDocument/completion", Completion, nullptr},
    {"textDocument/documentSymbol", DocumentSymbol, nullptr},
    {"textDocument/codeAction", CodeAction, nullptr},
};

const MethodRecord* FindMethod(std::string_view name) {
  for (const MethodRecord& method : Methods) {
    if (method.Name == name)
      return &method;
  }
  return nullptr;
}

// The order of the checks decides the error. Before initialize even an unknown method gets
// ServerNotInitialized, and a shutdown sent then is refused too, so it does not count towards the
// exit status. A second initialize is refused as such even after shutdown.
AnswerRecord Answer(const MessageRecord& message) {
  bool initialize = message.Method == "initialize";
  if (initialize && Server.Initialized)
    return Refusal(RpcError::InvalidRequest, "initialize was sent before");
  if (!initialize && !Server.Initialized)
    return Refusal(RpcError::ServerNotInitialized,
                   "initialize must come first");
  if (Server.ShutDown)
    return Refusal(RpcError::InvalidRequest, "the server has shut down");
  const MethodRecord* method = FindMethod(message.Method);
  if (method == nullptr || method->Request == nullptr)
    return Refusal(RpcError::MethodNotFound,
                   "unknown method " + message.Method);
  return method->Request(message.Params);
}

// Notifications are never answered; before initialize and after shutdown
// only exit counts.
void Notice(const MessageRecord& message) {
  // Tested ahead of the state, so that a client can end a session it never initialized.
  if (message.Method == "exit") {
    Server.Exited = true;
    return;
  }
  if (!Server.Initialized || Server.ShutDown)
    return;
  const MethodRecord* method = FindMethod(message.Method);
  if (method != nullptr && method->Notification != nullptr)
    method->Notification(message.Params);
}

void Handle(const std::string& body) {
  MessageRecord message = ReadMessage(body);
  switch (message.Kind) {
  case MessageKind::Request: {
    AnswerRecord answer = Answer(message);
    Send(answer.Failed ? ErrorBody(message.Id, answer.Error, answer.Text)
                       : ResultBody(message.Id, answer.Result));
    break;
  }
  case MessageKind::Notification:
    Notice(message);
    break;
  // The server sends notifications and answers but no requests, so there is nothing a response
  // could belong to.
  case MessageKind::Response:
    break;
  case MessageKind::Invalid:
    Send(ErrorBody(message.Id, message.Error, message.ErrorText));
    break;
  }
}

}  // namespace

void StartServer() {
  // The printer is opened once per process, while the rest is reset at each start. The new record
  // also drops unread bytes of the last session; the media directory is left as it is, since
  // Initialize sets it.
  static bool printerOpen = false;
  if (!printerOpen)
    OpenServerPrinter();
  printerOpen = true;
  Server = ServerStateRecord();
  Documents.clear();
}

bool ServerTakeBytes(std::string_view bytes) {
  AddFrameBytes(Server.Reader, bytes);
  std::string body;
  // One read may bring several messages or a part of one, so frames are taken until NeedMore. A
  // refused frame has its bytes removed from the reader, so the loop moves on. After exit the
  // remaining bytes are not looked at.
  while (!Server.Exited) {
    FrameStep step = NextFrame(Server.Reader, body);
    if (step == FrameStep::NeedMore)
      break;
    if (step == FrameStep::BadHeader) {
      // The id is null because the body that would name it was not read.
      Send(ErrorBody(nullptr, RpcError::ParseError,
                     "the header has no valid Content-Length"));
    } else if (step == FrameStep::TooLong) {
      Send(ErrorBody(nullptr, RpcError::InvalidRequest,
                     "the message is too long"));
    } else {
      Handle(body);
    }
  }
  return !Server.Exited;
}

// Ending without an answered shutdown gives 1, whether exit came or the input just stopped.
int ServerExitStatus() {
  return Server.ShutDown ? 0 : 1;
}

int RunLanguageServer() {
  StartServer();
  // Static, to keep 64 KiB off the stack. A message larger than this is put together in the reader
  // over several rounds.
  static char buffer[64 * 1024];
  for (;;) {
    Failure failure;
    long got = ReadArrived(0, buffer, sizeof buffer, "standard input", failure);
    if (got < 0) {
      TellIoFailure(failure);
      return IoFailureStatus(failure.Errnum);
    }
    // Zero bytes mean the input has ended, which closes the session like exit does.
    if (got == 0 || !ServerTakeBytes({buffer, static_cast<std::size_t>(got)}))
      break;
  }
  return ServerExitStatus();
}

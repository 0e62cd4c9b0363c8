#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// JSON-RPC 2.0 messages as the protocol uses them: requests, notifications
// and the answers to requests.

/// A JSON value as the messages hold it.
using Json = nlohmann::json;

/// The error codes of the protocol's error answers.
enum class RpcError : int {
  ParseError = -32700,
  InvalidRequest = -32600,
  MethodNotFound = -32601,
  InvalidParams = -32602,
  ServerNotInitialized = -32002,
};

/// What a message from the client is.
enum class MessageKind {
  Request,       ///< Has a method and an id: it is answered.
  Notification,  ///< Has a method, no id.
  Response,      ///< An answer to a request of the server's.
  Invalid,       ///< Not a message: answered with Error, id Id.
};

/// One message from the client, as ReadMessage takes it apart.
struct MessageRecord {
  MessageKind Kind = MessageKind::Invalid;
  Json Id;             ///< A request's id (a number or a string), else null.
  std::string Method;  ///< Request, Notification: the method.
  Json Params;         ///< An object or an array; null when there is none.
  RpcError Error = RpcError::InvalidRequest;  ///< Invalid: why.
  std::string ErrorText;                      ///< Invalid: in words.
};

/// Reads the body of one message. Never fails: text that is not JSON is
/// Invalid with ParseError, JSON that is not a message Invalid with
/// InvalidRequest (its id kept when it has a usable one).
MessageRecord ReadMessage(std::string_view body);

/// The compact text of `value`; a string that is not UTF-8 has its bad
/// bytes replaced, so writing cannot fail.
std::string JsonText(const Json& value);
/// Appends `text` (UTF-8) to `out` as a quoted JSON string: the writer of
/// the messages that are too many to build as values (diagnostics).
void AppendJsonString(std::string& out, std::string_view text);
/// The body of the answer to request `id` with `result`.
std::string ResultBody(const Json& id, const Json& result);
/// The body of the error answer to request `id` (null when unknown).
std::string ErrorBody(const Json& id, RpcError error, std::string_view text);
/// The body of a notification from the server.
std::string NotificationBody(std::string_view method, const Json& params);

/// The member `name` of `value` when `value` is an object that has it,
/// else null: reading a message never depends on its shape being right.
const Json& Member(const Json& value, std::string_view name);
/// The string `value` holds, or "" when it is no string.
std::string StringOf(const Json& value);

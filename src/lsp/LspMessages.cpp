/*
 * Takes a message body apart into a MessageRecord and builds the bodies sent back. ReadMessage
 * checks the shape step by step, and the first check that fails decides the error, which comes
 * back as an Invalid record instead of an exception. Lookups go through Member, which gives null
 * for what is absent, so they can be chained without testing the levels between.
 */
#include "lsp/LspMessages.h"

namespace {

// Member hands out references to this, so it has to outlive the calls.
const Json NullJson;

MessageRecord InvalidMessage(RpcError error, std::string_view text,
                             Json id = nullptr) {
  MessageRecord message;
  message.Kind = MessageKind::Invalid;
  message.Error = error;
  message.ErrorText = text;
  message.Id = std::move(id);
  return message;
}

bool IsUsableId(const Json& id) {
  return id.is_string() || id.is_number();
}

}  // namespace

// The result refers into `value` or to NullJson, so it must not be used once `value` has changed
// or gone.
const Json& Member(const Json& value, std::string_view name) {
  if (!value.is_object())
    return NullJson;
  auto found = value.find(name);
  return found == value.end() ? NullJson : *found;
}

std::string StringOf(const Json& value) {
  return value.is_string() ? value.get<std::string>() : std::string();
}

MessageRecord ReadMessage(std::string_view body) {
  // With `false` the parser throws nothing and marks bad text as discarded.
  Json value = Json::parse(body, nullptr, false);
  if (value.is_discarded())
    return InvalidMessage(RpcError::ParseError, "the message is not JSON");
  if (!value.is_object())
    return InvalidMessage(RpcError::InvalidRequest,
                          "a message is one JSON object");
  const Json& id = Member(value, "id");
  Json usableId = IsUsableId(id) ? id : Json(nullptr);
  if (Member(value, "jsonrpc") != "2.0")
    return InvalidMessage(RpcError::InvalidRequest,
                          "the message is not JSON-RPC 2.0", usableId);
  const Json& method = Member(value, "method");
  // Presence is tested apart from the value: a method with an id of null is refused below as
  // having an unusable id, instead of passing for a notification.
  bool hasId = value.contains("id");
  if (!value.contains("method")) {
    if (hasId && (value.contains("result") || value.contains("error"))) {
      MessageRecord message;
      message.Kind = MessageKind::Response;
      message.Id = usableId;
      return message;
    }
    return InvalidMessage(RpcError::InvalidRequest, "the message has no method",
                          usableId);
  }
  if (!method.is_string())
    return InvalidMessage(RpcError::InvalidRequest,
                          "the method is not a string", usableId);
  if (hasId && !IsUsableId(id))
    return InvalidMessage(RpcError::InvalidRequest,
                          "the id is neither a number nor a string");
  const Json& params = Member(value, "params");
  // Absent params become null, but params written as null are refused.
  if (value.contains("params") && !params.is_object() && !params.is_array())
    return InvalidMessage(RpcError::InvalidRequest,
                          "the params are neither an object nor an array",
                          usableId);
  MessageRecord message;
  message.Kind = hasId ? MessageKind::Request : MessageKind::Notification;
  message.Id = usableId;
  message.Method = method.get<std::string>();
  message.Params = params;
  return message;
}

std::string JsonText(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char Hex[] = "0123456789abcdef";
  out += '"';
  // The characters between two that need an escape go out as one run.
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    auto byte = static_cast<unsigned char>(c);
    // Read as unsigned, the bytes of characters beyond ASCII are 0x80 or more and pass unescaped;
    // as signed values they would look like control characters.
    if (byte >= 0x20 && c != '"' && c != '\\')
      continue;
    out.append(text, run, i - run);
    run = i + 1;
    if (byte >= 0x20) {
      out += '\\';
      out += c;
    } else {
      out += "\\u00";
      out += Hex[byte >> 4];
      out += Hex[byte & 15];
    }
  }
  // `run` may equal the text's size here, which appends nothing.
  out.append(text, run);
  out += '"';
}

std::string ResultBody(const Json& id, const Json& result) {
  return JsonText({{"jsonrpc", "2.0"}, {"id", id}, {"result", result}});
}

std::string ErrorBody(const Json& id, RpcError error, std::string_view text) {
  return JsonText(
      {{"jsonrpc", "2.0"},
       {"id", id},
       {"error", {{"code", static_cast<int>(error)}, {"message", text}}}});
}

std::string NotificationBody(std::string_view method, const Json& params) {
  return JsonText({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
}

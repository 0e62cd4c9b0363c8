#pragma once
#include <string_view>

// The language server: the lifecycle of a session and the methods it
// answers, over the framing of LspFraming.h. A session is StartServer,
// then ServerTakeBytes for whatever arrives, until it returns false (the
// client sent exit) or the input ends; ServerExitStatus tells the status.

/// Where the server's messages go: standard output by default, where a
/// failed write ends the program. Tests and the fuzz target replace it.
extern void (*WriteServerOutput)(std::string_view bytes);

/// Starts a session: not initialized, no documents.
void StartServer();

/// Takes bytes from the client and handles every whole message among them,
/// in order; a bad header, bad JSON or a message that is not a request
/// gets the protocol's error answer, and the session goes on. Returns false
/// once the client has sent exit; the bytes after it are not read.
bool ServerTakeBytes(std::string_view bytes);

/// 0 when the client asked for shutdown before the session ended (by exit
/// or the end of its input), 1 otherwise.
int ServerExitStatus();

/// Runs a session on standard input and output until exit or the end of
/// the input. Returns ServerExitStatus, or after a failed read the status
/// of that input/output failure, told on standard error.
int RunLanguageServer();

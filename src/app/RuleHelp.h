#pragma once
#include <string>
#include <string_view>

// --explain: what the user is told about one rule, from the rule table.

/// The help text of the rule whose code is `code` (any case): its code and
/// message form, what it means and how to fix it, then its example and the
/// example's fixed form as indented blocks (a media rule's distribution set
/// before them), for standard output; "" when no rule has that code.
std::string RuleHelpText(std::string_view code);

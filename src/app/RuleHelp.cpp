/*
 * Looks a rule up by its code and joins its wording and examples into one plain text, with each
 * example block indented.
 */
#include "app/RuleHelp.h"

#include <algorithm>

#include "check/CheckRules.h"
#include "util/Strings.h"

namespace {

// `text`'s lines, each indented under its block's title.
void AppendIndented(std::string& out, std::string_view text) {
  while (!text.empty()) {
    // The last line may lack a newline, so both the end and the cut are held to the text's size.
    // "a\nb" and "a\nb\n" both give two indented lines, each ended by a newline, which lets the
    // next title start on its own line.
    const std::size_t end = std::min(text.find('\n'), text.size());
    out += "    ";
    out += text.substr(0, end);
    out += '\n';
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

}  // namespace

std::string RuleHelpText(std::string_view code) {
  const CheckRuleRecord* rule = FindRuleCode(UpperCase(code));
  if (rule == nullptr)
    return "";
  std::string text(rule->Code);
  text += ": ";
  text += rule->Message;
  text += "\n\nWhat it means: ";
  text += rule->Meaning;
  text += "\nHow to fix it: ";
  text += rule->Fix;
  text += "\n";
  const RuleExampleRecord& example = CheckRuleExample(rule->Rule);
  if (!example.Set.empty()) {
    text += "\nWith the distribution set: ";
    text += example.Set;
    text += "\n";
  }
  text += "\nExample:\n";
  AppendIndented(text, example.Drawn);
  text += "Fixed:\n";
  AppendIndented(text, example.Fixed);
  return text;
}

#include "app/RuleHelp.h"

#include "check/CheckRules.h"
#include "util/Strings.h"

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
  return text;
}

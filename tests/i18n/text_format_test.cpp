// Placeholders in language texts.
#include "i18n/text_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tarvik::fillArguments;

TEST(TextFormat, PlaceholdersTakeTheirArgumentsAndNothingElseChanges) {
  // The second argument contains a placeholder itself, so filling the result a second time would
  // expand it again and show up in the comparison.
  const std::vector<std::string> args{"Tarvik", "a{1}b.png"};
  struct Case {
    const char* pattern;
    const char* expected;
  };
  // The digits are read as a number, so {00} means argument 0. The twenty-digit one is too large
  // for 64 bits and must stay as written, not wrap round to a valid index.
  const Case cases[] = {
      {"Saved to {0}*{1}", "Saved to Tarvik*a{1}b.png"},  // an argument is not searched again
      {"{1} in {0}", "a{1}b.png in Tarvik"},              // each language picks its order
      {"{0}{0}", "TarvikTarvik"},
      {"{2} stays", "{2} stays"},  // no such argument
      {"{x} {} {01", "{x} {} {01"},
      {"{00}", "Tarvik"},
      {"{99999999999999999999}", "{99999999999999999999}"},
      {"no placeholders", "no placeholders"},
      {"", ""},
      {"ends with {", "ends with {"},
  };
  for (const Case& c : cases) EXPECT_EQ(fillArguments(c.pattern, args), c.expected) << c.pattern;
  EXPECT_EQ(fillArguments("{0}", {}), "{0}");
}

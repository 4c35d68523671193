#include "check/letter_forms.h"

#include <gtest/gtest.h>

namespace kinlist {
namespace {

TEST(LetterFormsTest, TellsTheSameNameInTheOtherForm) {
  struct Case {
    const char* label;
    std::string a;
    std::string b;
    bool same;
  };
  const std::vector<Case> cases = {
      {"acute, one character against letter and accent", "jos\u00E9.htm", "jose\u0301.htm", true},
      {"and the other way", "jose\u0301.htm", "jos\u00E9.htm", true},
      {"diaeresis and acute in one name", "jos\u00E9_m\u00FCller.htm",
       "jose\u0301_mu\u0308ller.htm", true},
      {"caron, ogonek, cedilla, ring", "\u010C\u0105\u00E7\u00E5", "C\u030Ca\u0328c\u0327a\u030A",
       true},
      {"a letter taken apart twice: u with diaeresis and acute", "\u01D8", "u\u0308\u0301", true},
      {"half composed", "\u01D8", "\u00FC\u0301", true},
      {"Vietnamese, two marks above", "Nguy\u1EC5n", "Nguye\u0302\u0303n", true},
      {"two marks above in the other order are another letter", "Nguy\u1EC5n", "Nguye\u0303\u0302n",
       false},
      {"marks of different classes in either order", "\u1EC7", "e\u0302\u0323", true},
      {"the same bytes", "jos\u00E9.htm", "jos\u00E9.htm", false},
      {"another letter", "jos\u00E9.htm", "jos\u00E8.htm", false},
      {"no accent in one of them", "jose.htm", "jos\u00E9.htm", false},
      {"a stroke has one form", "s\u00F8ren", "so\u0338ren", false},
      {"windows-1252 bytes are not UTF-8", "jos\xE9.htm", "jose\u0301.htm", false},
  };
  for (const Case& c : cases) EXPECT_EQ(same_name_in_another_form(c.a, c.b), c.same) << c.label;
}

TEST(LetterFormsTest, SpellsTheLettersThatDiffer) {
  EXPECT_EQ(spelled_form_difference("jos\u00E9.htm", "jose\u0301.htm"), "U+00E9, against e U+0301");
  EXPECT_EQ(spelled_form_difference("jose\u0301_mu\u0308ller.htm", "jos\u00E9_m\u00FCller.htm"),
            "e U+0301 and u U+0308, against U+00E9 and U+00FC");
}

}  // namespace
}  // namespace kinlist

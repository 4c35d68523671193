#include "charts/person_links.h"

#include <gtest/gtest.h>

#include "charts/chart_html.h"
#include "family_sketch.h"

namespace kinlist {
namespace {

TEST(PersonLinksTest, EachPersonAsAppendPersonWritesThemWhateverTheOrder) {
  const testing::FamilySketch sketch({"Jacob+Maaike: Geesje Trijntje", "Geesje+Douwe: Anna"});
  Family family = sketch.family();
  family.people[sketch["Douwe"]].page.clear();  // one without a page, named without a link
  family.people[sketch["Anna"]].name.whole = "Anna de Vries";
  for (const Language language : {Language::english, Language::dutch}) {
    PersonLinks links(family, language);
    std::string kept, made;
    for (const char* name : {"Anna", "Douwe", "Jacob", "Anna", "Douwe", "Geesje", "Jacob"}) {
      links.append(kept, sketch[name]);
      append_person(made, family, sketch[name], language);
    }
    EXPECT_EQ(kept, made);
  }
}

}  // namespace
}  // namespace kinlist

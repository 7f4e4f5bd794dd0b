// The services' texts come from the language tables in the current language.
#include "i18n/service_language.h"

#include <gtest/gtest.h>

#include "i18n_fixture.h"
#include "platform/ui/world_service_texts.h"

namespace tarvik::testing {
namespace {

const char* const kFiles[4] = {"cancel@Hủy\nadTagline@Một*hai", "cancel@Cancel\nadTagline@One*two",
                               "cancel@キャンセル\nadTagline@一*二", "cancel@Batal"};

TEST(ServiceLanguage, GivesTheServicesTheCurrentLanguageWhileItLives) {
  I18nWorld w("ja", kFiles);
  tv::World& world = w.world();
  EXPECT_EQ(tv::serviceText(world, "cancel", "x"), "x");  // nothing provided yet
  ServiceLanguage* texts = w.manager().gameObject().addComponent<ServiceLanguage>();
  EXPECT_EQ(tv::serviceText(world, "cancel", "x"), "キャンセル");
  w.manager().setLanguage(Language::vietnamese);
  EXPECT_EQ(tv::serviceText(world, "cancel", "x"), "Hủy");
  EXPECT_EQ(tv::serviceText(world, "adTagline", "x"), "Một\nhai");  // "*" breaks the line
  w.manager().setLanguage(Language::indonesia);
  EXPECT_EQ(tv::serviceText(world, "adTagline", "English"), "English");  // not in that table
  world.destroy(&texts->gameObject());
  w.frame();
  EXPECT_EQ(world.service<tv::ServiceTexts>(), nullptr);
}

}  // namespace
}  // namespace tarvik::testing

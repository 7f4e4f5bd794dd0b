#include "app/app_facts.h"

namespace tarvik {

tv::AppInfo appFacts() {
  tv::AppInfo app;
  app.command = "tarvik";
  app.version = TARVIK_VERSION;
  app.desktopId = TARVIK_DESKTOP_ID;
  app.windowIcon = "UI/app_icon.png";
  app.installedResources = TARVIK_INSTALLED_RESOURCES;
  app.resourceEntries = {"lang", "UI", "Chau", "Chi", "PhuKien", "Ads"};
  return app;
}

}  // namespace tarvik

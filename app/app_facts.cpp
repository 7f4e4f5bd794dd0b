/*
 * Fills in the app's identity for the host; version, desktop id and installed resource path come
 * from TARVIK_ macros, and the rest is written here.
 */
#include "app/app_facts.h"

namespace tarvik {

tv::AppInfo appFacts() {
  tv::AppInfo app;
  app.productName = "Tarvik";
  app.command = "tarvik";
  app.version = TARVIK_VERSION;
  app.desktopId = TARVIK_DESKTOP_ID;
  app.windowIcon = "UI/app_icon.png";
  app.installedResources = TARVIK_INSTALLED_RESOURCES;
  app.resourceEntries = {"lang", "UI", "Chau", "Chi", "PhuKien", "Ads"};
  app.advert.art = "Ads/halvorn.png";
  app.advert.title = "Halvorn";
  app.advert.tagline = "Adventure awaits. Play free!";
  app.mainCamera = "cameraMain";
  return app;
}

}  // namespace tarvik

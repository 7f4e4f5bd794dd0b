/*
 * Hands the app's facts and its main scene to the host, whose result becomes the exit code.
 */
#include "app/app_facts.h"
#include "platform/host/run_host.h"
#include "scenes/main_scene.h"

int main(int argc, char** argv) {
  return tv::runHost(argc, argv, tarvik::appFacts(), tarvik::registerMainScene,
                     tarvik::kMainSceneName);
}

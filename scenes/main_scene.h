// The app's one scene, "Main", built in code. buildMainScene makes the frame of it (cameras,
// the four screen roots, the hub object) and hands MainScene to the area builders, which add
// their objects and components under these.
#pragma once

namespace tv {
class Camera;
class GameObject;
class World;
}  // namespace tv

namespace tarvik {

inline constexpr const char* kMainSceneName = "Main";

// Collision and drawing layers of the scene.
inline constexpr int kLayerCanvas = 0;  // the composition: background and layers
inline constexpr int kLayerUi = 5;      // buttons, panels and labels

// World units: cameras sit at z = -10 looking along +z; the canvas lies at z from -1 to 1,
// the interface in front of it.
inline constexpr float kCameraZ = -10.0f;
inline constexpr float kMainOrthographicSize = 5.0f;

struct MainScene {
  tv::World* world = nullptr;
  tv::Camera* cameraMain = nullptr;  // draws the canvas
  tv::Camera* cameraUI = nullptr;    // draws the interface over it
  // Screen roots, one per menu state.
  tv::GameObject* sceneSelectImage = nullptr;  // start screen
  tv::GameObject* sceneHandleImage = nullptr;  // editing
  tv::GameObject* sceneShowImage = nullptr;    // library
  tv::GameObject* sceneTakePhoto = nullptr;    // camera
  // The central object that carries the app's components.
  tv::GameObject* hub = nullptr;
};

MainScene buildMainScene(tv::World& world);
void registerMainScene(tv::World& world);

}  // namespace tarvik

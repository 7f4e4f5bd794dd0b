// The app's one scene, "Main", built in code. buildMainScene makes the frame of it (the
// cameras, the four screen roots, the hub object with its components) and hands MainScene to
// the area builders, one per screen or area, which add their objects and set the components'
// scene values.
//
// The worlds do not overlap, because the button system casts every camera's pointer point
// against every 2D collider: cameraMain looks at the canvas around (0, 0); cameraUI at the
// interface of every screen around (1000, 0); cameraLibrary, shown with the library screen, at
// its grid around (2000, 0); the capture stage with cameraCapture, shown only during a
// snapshot, at (0, -1000); cameraMask at the watermark around (1000, -1000); cameraToast at
// the toast around (3000, 0). They lie far enough apart for the widest window's views.
#pragma once

#include "platform/core/math.h"

namespace tv {
class Camera;
class GameObject;
class World;
}  // namespace tv

namespace tarvik {

class CanvasGate;
class CanvasView;
class ControlItem;
class CreateLayer;
class DesktopKeys;
class KeyFocus;
class DraftKeeper;
class GUIMenu;
class LayoutDirector;
class ImageLoadDevice;
class LoadImageByCamera;
class Manager;
class Menu;
class Notice;
class PictureInbox;
class SaveStep;
class SetupResource;
class TakePhoto;

inline constexpr const char* kMainSceneName = "Main";

// Collision and drawing layers of the scene.
inline constexpr int kLayerUi = 5;          // buttons, panels and labels (cameraUI)
inline constexpr int kLayerLibrary = 6;     // the library screen (cameraLibrary)
inline constexpr int kLayerLayers = 8;      // the background and every layer: pickable
inline constexpr int kLayerHandles = 9;     // the selection frame's handles
inline constexpr int kLayerWatermark = 11;  // drawn by cameraMask only
inline constexpr int kLayerToast = 12;      // the toast's own camera

// The editing screen's panels that Tab reads whole (the side panels in landscape): the tool
// bar, and the dock with the layer buttons and the erase screen's panel in their place.
inline constexpr size_t kToolsPanel = 0;
inline constexpr size_t kDockPanel = 1;

// World units: cameras sit at z = -10 looking along +z.
inline constexpr float kCameraZ = -10.0f;
inline constexpr float kMainOrthographicSize = 5.0f;
// Half the width of the 9:16 view at that size.
inline constexpr float kHalfWidth = 2.8125f;
inline constexpr tv::Vec3 kUiCentre{1000, 0, 0};
inline constexpr tv::Vec3 kLibraryCentre{2000, 0, 0};
inline constexpr tv::Vec3 kCaptureCentre{0, -1000, 0};
inline constexpr tv::Vec3 kMaskCentre{1000, -1000, 0};
inline constexpr tv::Vec3 kToastCentre{3000, 0, 0};

struct MainScene {
  tv::World* world = nullptr;
  // Lays every area out for the screen; each builder tells it how to place its pieces.
  LayoutDirector* layout = nullptr;
  tv::Camera* cameraMain = nullptr;     // the canvas
  CanvasView* canvasView = nullptr;     // on cameraMain
  tv::Camera* cameraUI = nullptr;       // the interface, over the canvas
  tv::Camera* cameraCapture = nullptr;  // frames the canvas on the capture stage (its builder)
  tv::Camera* cameraMask = nullptr;     // the watermark, last
  // Screen roots, one per menu state, in the interface's world.
  tv::GameObject* sceneSelectImage = nullptr;  // start screen
  tv::GameObject* sceneHandleImage = nullptr;  // editing
  tv::GameObject* sceneShowImage = nullptr;    // library
  tv::GameObject* sceneTakePhoto = nullptr;    // camera
  // The central object and the components on it.
  tv::GameObject* hub = nullptr;
  Manager* manager = nullptr;
  DesktopKeys* desktopKeys = nullptr;
  KeyFocus* keyFocus = nullptr;
  ImageLoadDevice* loadImage = nullptr;
  Menu* menu = nullptr;
  CanvasGate* canvasGate = nullptr;
  ControlItem* controlItem = nullptr;
  CreateLayer* createLayer = nullptr;
  SaveStep* saveStep = nullptr;
  TakePhoto* takePhoto = nullptr;
  SetupResource* setupResource = nullptr;
  LoadImageByCamera* loadImageByCamera = nullptr;
  Notice* notice = nullptr;
  PictureInbox* pictureInbox = nullptr;
  GUIMenu* guiMenu = nullptr;
  DraftKeeper* draftKeeper = nullptr;
  // Set by the canvas builder: the background layer.
  tv::GameObject* mainBG = nullptr;
  // The canvas bound box, on the free area between the bars.
  tv::GameObject* canvasBox = nullptr;
};

MainScene buildMainScene(tv::World& world);
void registerMainScene(tv::World& world);

}  // namespace tarvik

#include "scenes/camera_screen.h"

#include <vector>

#include "app/menu.h"
#include "media/load_image_by_camera.h"
#include "platform/image/shape_painters.h"
#include "platform/render/camera.h"
#include "platform/render/fonts.h"
#include "platform/render/utf8.h"
#include "platform/scene/world.h"
#include "platform/services/camera_service.h"
#include "scenes/art_shelf.h"
#include "scenes/layout_director.h"
#include "scenes/main_scene.h"
#include "scenes/scene_art.h"
#include "scenes/toast_layer.h"
#include "scenes/ui_kit.h"

namespace tarvik {

namespace {

constexpr char32_t kNoVideo = 0xF03D;  // video-camera
constexpr float kShutter = 1.35f;
constexpr float kOk = 1.0f;
// The controls' centre from the screen's foot (or its right edge in landscape).
constexpr float kControlsInset = 1.3f;
constexpr float kShadeMargin = 0.25f;
constexpr tv::Color kShade{0, 0, 0, 0.45f};

// A disc with an icon drawn into it, so that the whole look is one sprite that can be
// swapped; a plain disc when the fonts are not there.
tv::SpritePtr iconDisc(tv::World& w, float diameter, tv::Color fill, tv::Color rim, char32_t glyph,
                       tv::Color ink) {
  const std::vector<float> look{
      diameter, fill.r, fill.g, fill.b, fill.a, rim.r, rim.g,
      rim.b,    rim.a,  ink.r,  ink.g,  ink.b,  ink.a, static_cast<float>(glyph)};
  return art::sprite(art::shelf(w).get("iconDisc", look, [&] {
    // Its own disc: the icon is drawn into it.
    tv::TexturePtr disc = art::disc(diameter, fill, 0.03f, rim);
    if (tv::Fonts* fonts = w.service<tv::Fonts>(); fonts && fonts->loaded()) {
      const int px = art::pixels(diameter * 0.42f);
      if (tv::TexturePtr icon =
              fonts->renderToTexture(tv::encodeUtf8(glyph), tv::FontFace::icons, false, px, ink))
        art::stampCentred(*disc, *icon);
    }
    return disc;
  }));
}

// The shutter: a white disc inside a ring.
tv::SpritePtr shutterLook(tv::World& w) {
  return art::sprite(art::shelf(w).get("shutter", {kShutter}, [] {
    const int side = art::pixels(kShutter);
    const float outer = side * 0.5f - 1;
    const tv::Ring ring{{0, 0}, outer - 7, 5, tv::Color::white()};
    const tv::Disc core{{0, 0}, outer - 20, {0.96f, 0.97f, 0.95f, 1}};
    return art::paint(
        side, side, [&](tv::Vec2 p) { return tv::over(core.at(p), ring.at(p)); },
        tv::Symmetry::both);
  }));
}

}  // namespace

void buildCameraScreen(MainScene& s) {
  tv::World& w = *s.world;
  tv::GameObject& root = *s.sceneTakePhoto;
  Menu& m = *s.menu;
  LoadImageByCamera& camera = *s.loadImageByCamera;

  tv::Transform* background =
      &ui::fill(w, root, "cameraBackground", tv::Color::black(), ui::kFullView, {0, 0, 2})
           ->transform();

  // The live view fills the screen's height, like a phone's camera, and the photo is all of
  // it; its width follows the stream's shape and the view shows the frame's matching centre.
  // Off the phone's shape its frame stretches it to the whole screen, so a desktop camera's
  // picture shows whole.
  tv::GameObject* frame = ui::node(w, root, "liveViewFrame", {0, 0, 1});
  tv::GameObject* live = ui::node(w, *frame, "liveView", tv::Vec3::zero());
  live->transform().setLocalScale({ui::kFullView.x, ui::kFullView.y, 1});
  camera.screen = live->addComponent<tv::SpriteRenderer>();

  tv::GameObject* none = ui::node(w, root, "noCamera", {0, 0.6f, 0});
  ui::iconLabel(w, *none, kNoVideo, {0, 0.45f, 0}, 0.9f, ui::kTextMuted);
  ui::label(w, *none, "noCameraText", "noCamera", "No camera found", {0, -0.45f, 0}, 0.3f,
            ui::kTextMuted, 5.0f);
  none->setActive(false);
  camera.noCamera = none;

  tv::GameObject* controls = ui::node(w, root, "cameraButtons", tv::Vec3::zero());
  // A shade under the controls keeps them and their captions readable over a bright picture;
  // it is hidden with them while the screen is captured.
  tv::Transform* shade =
      &ui::fill(w, *controls, "cameraButtonsShade", kShade, {1, 1}, {0, 0, 0.5f})->transform();
  ui::ButtonLook shutter;
  shutter.plate = shutterLook(w);
  shutter.size = {kShutter, kShutter};
  shutter.key = "take";
  shutter.text = "Take";
  shutter.captionAt = {0, -0.95f};
  shutter.captionColour = ui::kText;
  shutter.captionWidth = 1.6f;
  m.buttonTake = ui::button(w, *controls, "buttonTake", tv::Vec3::zero(), shutter);

  const tv::SpritePtr ready =
      iconDisc(w, kOk, ui::kAccent, ui::kAccentDeep, ui::icon::kCheck, ui::kInk);
  const tv::SpritePtr waiting =
      iconDisc(w, kOk, ui::kSurface, ui::kSurfaceRim, ui::icon::kCheck, {0.4f, 0.45f, 0.4f, 1});
  ui::ButtonLook ok;
  ok.plate = waiting;
  ok.size = {kOk, kOk};
  ok.key = "usePhoto";
  ok.text = "Use photo";
  ok.captionAt = {0, -0.95f};
  ok.captionColour = ui::kText;
  ok.captionWidth = 1.5f;
  ok.captionWraps = true;
  m.buttonSelectPhoto = ui::button(w, *controls, "buttonSelectPhoto", tv::Vec3::zero(), ok);

  camera.cameraMain = s.cameraMain;
  camera.image = s.mainBG ? s.mainBG->getComponent<tv::SpriteRenderer>() : nullptr;
  camera.button = controls;
  camera.buttonOk = m.buttonSelectPhoto->getComponent<tv::SpriteRenderer>();
  camera.stateButton = {ready, waiting};

  // The shutter at the foot of the screen with OK beside it, or down the right side.
  tv::Transform* shutterAt = &m.buttonTake->transform();
  tv::Transform* okAt = &m.buttonSelectPhoto->transform();
  const std::shared_ptr<tv::Rect> content = toastArea(s, *s.sceneTakePhoto);
  s.layout->onLayout([=](const ScreenLayout& l) {
    background->setLocalScale({2 * l.half.x, 2 * l.half.y, 1});
    *content = l.toScreen({-l.half.x, -l.half.y, 2 * l.half.x, 2 * l.half.y});
    live->transform().setLocalScale({ui::kFullView.x, 2 * l.half.y, 1});
    tv::Transform& c = controls->transform();
    if (l.portrait()) {
      c.setLocalPosition({0, -l.half.y + kControlsInset, 0});
      okAt->setLocalPosition({1.95f, 0, okAt->localPosition().z});
      // Across the foot of the screen, from its edge to above the shutter.
      const float bottom = -kControlsInset, top = kShutter / 2 + kShadeMargin;
      shade->setLocalPosition({0, (bottom + top) / 2, shade->localPosition().z});
      shade->setLocalScale({2 * l.half.x, top - bottom, 1});
    } else {
      c.setLocalPosition({l.half.x - kControlsInset, 0.4f, 0});
      okAt->setLocalPosition({0, -2.3f, okAt->localPosition().z});
      // Down the right side, from the screen's edge to left of the shutter.
      const float left = -kShutter / 2 - kShadeMargin, right = kControlsInset;
      shade->setLocalPosition({(left + right) / 2, -0.4f, shade->localPosition().z});
      shade->setLocalScale({right - left, 2 * l.half.y, 1});
      content->width -= (right - left) * l.unit;
    }
    shutterAt->setLocalPosition({0, 0, shutterAt->localPosition().z});
  });
  LoadImageByCamera* source = &camera;
  tv::Transform* stretch = &frame->transform();
  s.layout->everyFrame([source, stretch, live](const ScreenLayout& l) {
    const tv::CameraStream* stream = source->webCam.get();
    const float shown = live->transform().localScale().x;
    float across = 1;
    if (stream && stream->width() > 0 && !l.phone && shown > 0) across = 2 * l.half.x / shown;
    stretch->setLocalScale({across, 1, 1});
  });
}

}  // namespace tarvik

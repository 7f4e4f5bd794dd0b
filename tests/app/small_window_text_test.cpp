// On a small window the interface's texts keep a size that can be read where their room allows
// it, and still fit their room, a caption broken into lines clear of its button; on a large
// window they keep their designed size.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/app_fixture.h"
#include "notice/fit_label.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"

namespace tarvik::testing {
namespace {

// The least size, in screen pixels, at which a text can be read.
constexpr float kReadablePixels = 10.0f;

// Every shown text kept within a width that is smaller than it may be, or wider than its room.
std::string unreadableOrOverflowing(AppFixture& app, bool small) {
  std::string found;
  app.world().forEachActiveInHierarchy([&](tv::GameObject& go) {
    const auto* fit = go.getComponent<FitLabel>();
    const auto* label = go.getComponent<tv::TextLabel>();
    if (!fit || !label || !(fit->minPixels > 0) || label->text().empty()) return;
    const tv::Camera* cam = tv::Camera::drawing(app.world(), go.layer());
    if (!cam) return;
    const float pixelsPerUnit = cam->pixelRect().height / (2 * cam->orthographicSize());
    const float scale = std::abs(go.transform().lossyScale().y);
    const float pixels = label->characterSize() * scale * pixelsPerUnit;
    const float width = label->worldBounds().size().x;
    const std::string what = go.name() + " '" + label->text() + "' ";
    if (width > fit->maxWidth * 1.01f) found += what + "wider than its room; ";
    // Shrunk to its room, or broken into lines, it is as large as the room lets it be.
    const bool roomFull = width >= fit->maxWidth * 0.98f;
    const bool broken = label->text().find('\n') != std::string::npos;
    if (small && pixels < kReadablePixels - 0.05f && !roomFull && !broken)
      found += what + std::to_string(pixels) + " px; ";
    if (!small && label->characterSize() > fit->baseSize * 1.001f)
      found += what + "larger than designed; ";
  });
  return found;
}

// Every caption set under its button that reaches up over the button.
std::string captionsOverTheirButtons(AppFixture& app) {
  std::string found;
  app.world().forEachActiveInHierarchy([&](tv::GameObject& go) {
    const auto* label = go.getComponent<tv::TextLabel>();
    const tv::Transform* parent = go.transform().parent();
    const auto* button = parent ? parent->gameObject().getComponent<tv::BoxCollider2D>() : nullptr;
    if (go.name() != "caption" || !label || !button || label->text().empty()) return;
    const tv::Bounds text = label->worldBounds(), plate = button->bounds();
    if (text.center.y >= plate.min().y) return;  // a caption on the button itself
    if (text.max().y > plate.min().y + 1e-3f)
      found += parent->gameObject().name() + " '" + label->text() + "'; ";
  });
  return found;
}

TEST(SmallWindowText, ReadableWhereItFitsAndAsDesignedOnALargeWindow) {
  struct Case {
    int w, h;
    bool small;  // the interface's captions are designed smaller than 10 px here
  };
  for (const Case c : {Case{640, 480, true}, Case{800, 600, true}, Case{480, 640, true},
                       Case{1080, 1920, false}, Case{1920, 1080, false}}) {
    for (const char* language : {"id", "ja_JP.UTF-8"}) {
      SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " + language);
      AppOptions o;
      o.width = c.w;
      o.height = c.h;
      o.systemLanguage = language;
      AppFixture app(o);
      app.frames(2);
      EXPECT_EQ(unreadableOrOverflowing(app, c.small), "") << "start screen";
      app.tap("buttonSelectImage");
      app.run("pick " + app.photo("photo.png", 600, 900) + "\nframes 3");
      app.tap("itemImage");
      app.frames(2);
      EXPECT_EQ(unreadableOrOverflowing(app, c.small), "") << "editing screen";
      EXPECT_EQ(captionsOverTheirButtons(app), "") << "editing screen";
      // Another window size lays the texts out again.
      app.world().setScreenSize(c.h, c.w);
      app.frames(2);
      EXPECT_EQ(unreadableOrOverflowing(app, c.small), "") << "turned";
      EXPECT_EQ(captionsOverTheirButtons(app), "") << "turned";
    }
  }
}

}  // namespace
}  // namespace tarvik::testing

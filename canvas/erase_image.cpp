/*
 * Runs the erasing mode on one layer at a time, from opening through strokes to closing. Opening
 * fills imageRenderer and texture, and the per-frame Erase() does nothing until then. Each frame
 * turns the pointer into a ray, the ray's hit on the touch surface into a mask pixel, and the path
 * from the previous pixel into stamps on the shared mask. Closing undoes the lift, drops the
 * references and only then records the step.
 */
#include "canvas/erase_image.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "canvas/step_recorder.h"
#include "input/slider.h"
#include "platform/core/log.h"
#include "platform/host/state_dump.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/scene/world.h"

namespace tarvik {

namespace {

tv::Vec3 absolute(tv::Vec3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

}  // namespace

void EraseImage::awake() {
  manager = getComponent<StepRecorder>();
}

void EraseImage::start() {
  sizeBrush = sizeMin;
  if (sliderBrush) {
    sliderBrush->onChange = [this](float value) { OnBrushSize(value); };
    sliderBrush->SetValue(0.0f);
  }
  if (!cameraView || !wacom || !wacom->getComponent<tv::MeshCollider>() || !sceneErase)
    tv::logError("EraseImage on '" + gameObject().name() +
                 "' lacks its camera, touch surface with a mesh collider or erase screen; "
                 "layers cannot be opened for erasing");
  if (auto* dump = world().service<tv::StateDump>()) {
    dump->setField("brushRadius", *this, [this] { return tv::Json(sizeBrush); });
    dump->setField("erasing", *this, [this] { return tv::Json(erasing()); });
  }
}

void EraseImage::update() {
  Erase();
}

void EraseImage::OnBrushSize(float value) {
  // The cast truncates: with 10 and 40 as limits, 0.5 gives 25 and 0.99 gives 39, so 40 is reached
  // only at 1.
  sizeBrush = static_cast<int32_t>(static_cast<float>(sizeMax - sizeMin) * value +
                                   static_cast<float>(sizeMin));
}

// ---------------------------------------------------------------- opening and closing

void EraseImage::Erase(tv::GameObject& target) {
  if (erasing()) {
    tv::logWarning("EraseImage: '" + target.name() +
                   "' cannot be opened while another layer is open for erasing");
    return;
  }
  auto* renderer = target.getComponent<tv::SpriteRenderer>();
  const tv::SpritePtr sprite = renderer ? renderer->sprite() : nullptr;
  const tv::TexturePtr mask = renderer ? renderer->material().getTexture(tv::kMaskTex) : nullptr;
  auto* surface = wacom ? wacom->getComponent<tv::MeshCollider>() : nullptr;
  if (!sprite || !mask || mask->width() <= 0 || mask->height() <= 0 || !surface || !sceneErase) {
    tv::logWarning("EraseImage: '" + target.name() +
                   "' has no picture or mask to erase, or the erase screen is missing");
    return;
  }

  tv::Transform& t = target.transform();
  listChild.clear();
  // Copied first: detaching changes the list being read.
  const std::vector<tv::Transform*> children = t.children();
  for (tv::Transform* child : children) listChild.push_back(tv::handleOf(&child->gameObject()));
  // With its children detached, the layer can be lifted without carrying them along.
  for (tv::Transform* child : children) child->detach();

  positionTarget = t.position();
  t.setPosition({positionTarget.x, positionTarget.y, sceneErase->transform().position().z});

  imageRenderer = tv::handleOf(renderer);
  // The same texture object the material holds, not a copy, so stamps land directly in the layer's
  // mask.
  texture = mask;
  startStroke = false;

  tv::Transform& w = wacom->transform();
  w.setPosition(t.position());
  // The half undoes the doubling in CreateMesh: at 100 pixels per unit the corners are scaled by 2
  // there and by 1/2 here. Signs are dropped because Erase() handles mirroring itself.
  w.setLocalScale(absolute(t.lossyScale()) / 2.0f);
  w.setRotationZ(t.rotationZ());
  surface->setMesh(CreateMesh(*sprite));

  sceneErase->setActive(true);
}

void EraseImage::Done() {
  tv::SpriteRenderer* renderer = imageRenderer.get();
  if (!renderer) return;
  tv::Transform& t = renderer->transform();
  // The layer returns to its place before its children rejoin it, and SaveStep comes last, when
  // the mode's changes to the scene are undone. Children destroyed meanwhile yield null handles
  // and are skipped.
  t.setPosition(positionTarget);
  for (const tv::Handle<tv::GameObject>& child : listChild)
    if (tv::GameObject* go = child.get()) go->transform().setParent(&t);
  listChild.clear();
  imageRenderer.reset();
  // Let go of the mask, so that the history may rewrite it in place as its only holder.
  texture.reset();
  startStroke = false;
  erase = false;
  if (sceneErase) sceneErase->setActive(false);
  if (manager) manager->SaveStep();
}

// Reduces the sprite's outline to one rectangle spanning the extremes of its vertices and of its
// uv, so transparent corners can be hit too. The sprite needs at least one vertex and one uv, as
// the first of each seeds the extremes.
tv::Mesh EraseImage::CreateMesh(const tv::Sprite& sprite) {
  const auto& v = sprite.vertices();
  const auto& uv = sprite.uv();
  float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
  for (size_t i = 1; i < v.size(); ++i) {
    minX = std::min(minX, v[i].x);
    maxX = std::max(maxX, v[i].x);
    minY = std::min(minY, v[i].y);
    maxY = std::max(maxY, v[i].y);
  }
  float minU = uv[0].x, maxU = uv[0].x, minV = uv[0].y, maxV = uv[0].y;
  for (size_t i = 1; i < uv.size(); ++i) {
    minU = std::min(minU, uv[i].x);
    maxU = std::max(maxU, uv[i].x);
    minV = std::min(minV, uv[i].y);
    maxV = std::max(maxV, uv[i].y);
  }
  const float ppu = sprite.pixelsPerUnit();
  auto corner = [ppu](float cx, float cy) { return tv::Vec3(cx, cy, 0.0f) * 200.0f / ppu; };
  tv::Mesh mesh;
  mesh.vertices = {corner(minX, minY), corner(minX, maxY), corner(maxX, maxY), corner(maxX, minY)};
  // Same corner order as the vertices, so a hit's texture coordinate runs from the lowest uv at
  // the bottom left to the highest at the top right.
  mesh.uv = {{minU, minV}, {minU, maxV}, {maxU, maxV}, {maxU, minV}};
  mesh.triangles = {0, 1, 2, 0, 2, 3};
  return mesh;
}

// ---------------------------------------------------------------- the stroke

void EraseImage::Erase() {
  tv::SpriteRenderer* renderer = imageRenderer.get();
  if (!renderer || !cameraView) return;
  const tv::InputState& in = world().input();
  const tv::Ray ray = cameraView->screenPointToRay(in.pointer);

  if (in.pointerDown) {
    const std::optional<tv::RaycastHit> hit = tv::physics3d::raycast(world(), ray);
    // A press that hits nothing also arms the eraser, so a drag may begin beside the layer and
    // start marking once it reaches the surface.
    if (!hit || &hit->collider->gameObject() != buttonBrushSize) erase = true;
  }

  // A ray that hits some other collider changes nothing here: the stroke stays open, and the next
  // point on the surface is joined to the last one.
  if (erase && texture) {
    const std::optional<tv::RaycastHit> hit = tv::physics3d::raycast(world(), ray);
    if (!hit) {
      // The stroke is broken: the next hit begins a new one instead of joining the gap.
      startStroke = false;
    } else if (&hit->collider->gameObject() == wacom) {
      const int w = texture->width(), h = texture->height();
      // On a mask 256 wide, u = 0.25 gives x = 64, or 192 when the layer is mirrored. u = 1 gives
      // 256, one past the last column, which is harmless because the stamp clips to the mask.
      x = static_cast<int32_t>(hit->textureCoord.x * static_cast<float>(w));
      y = static_cast<int32_t>(hit->textureCoord.y * static_cast<float>(h));
      // The surface is never mirrored; a mirrored layer shows its mask the other way round.
      const tv::Vec3 lossy = renderer->transform().lossyScale();
      if (lossy.x < 0) x = w - x;
      if (lossy.y < 0) y = h - y;
      if (!startStroke) {
        startStroke = true;
        // The first point is its own predecessor, so its segment has no length and stamps nothing;
        // marks appear once the pointer reaches another mask pixel.
        xOld = x;
        yOld = y;
      }
      Erase(x, y);
      xOld = x;
      yOld = y;
    }
  }

  // Checked after the stamping, so the frame of the release still draws its last segment.
  if (in.pointerUp) {
    startStroke = false;
    erase = false;
  }
}

void EraseImage::Erase(int32_t toX, int32_t toY) {
  tv::SpriteRenderer* renderer = imageRenderer.get();
  if (!texture || !renderer) return;
  // With radius 10 the step is 1 pixel: going from (20, 20) to (24, 20) stamps at x = 20, 21, 22
  // and 23, and the next segment starts at 24.
  stamp_.stampSegment(*texture, xOld, yOld, toX, toY, sizeBrush);
  texture->apply();
  renderer->material().setTexture(tv::kMaskTex, texture);
}

}  // namespace tarvik

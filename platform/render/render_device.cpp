/*
 * Turns the cameras and renderers of a world into a list of draw commands and has a backend draw
 * it. drawFrame() refreshes the draw order, then for each camera sets the clip and view and adds
 * its sprites, lines and labels to the list adding_ points at; drawList() draws that list, reusing
 * layers and commands kept from earlier frames where nothing they were made from has changed. The
 * same adding code serves offscreen recordings and the overlay, by pointing adding_ elsewhere for
 * a while. present() shows a frame only if one was drawn since the last present().
 */
#include "platform/render/render_device.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/log.h"
#include "platform/image/pixel_words.h"
#include "platform/render/camera.h"
#include "platform/render/draw_signature.h"
#include "platform/render/fonts.h"
#include "platform/render/gui.h"
#include "platform/render/sdl_backend.h"
#include "platform/scene/game_object.h"
#include "platform/scene/jobs.h"

namespace tv {

namespace {

DrawVertex vertex(const Mat4& m, Vec2 local, Vec2 uv) {
  const Vec3 p = m.transformPoint(Vec3{local});
  // Texture rows run bottom to top; drawing's v runs top down.
  return {{p.x, p.y}, {uv.x, 1.0f - uv.y}};
}

// How far from one screen pixel a raster pixel may be for text to be drawn one to one.
constexpr float kTextSnap = 0.08f;

constexpr Color32 kBlack{0, 0, 0, 255};

}  // namespace

// One camera's mapping from the world to target pixels (origin top left).
struct RenderDevice::View {
  Mat4 worldToScreen;
  // The vertical scale; line widths and text sizes are measured by it.
  float pixelsPerUnit;
  // Stays 0 for offscreen views, which keep no commands.
  int64_t camera = 0;
  uint64_t generation = 0;  // of the view and the clip, for kept commands
};

// A frame recorded for another target: the part of the screen it shows, and the copies made.
struct RenderDevice::Offscreen {
  Rect area;
  // May hold an empty function, in which case pictures are recorded as they are.
  const PictureSource* source;
  OffscreenFrame* frame;
  // One copy for each glyph page, shared by the labels of the recording that use it.
  std::unordered_map<const GlyphPage*, GlyphPagePtr> pages;
};

RenderDevice::RenderDevice(SDL_Renderer* windowRenderer)
    : RenderDevice(std::make_unique<SdlBackend>(windowRenderer), false) {}

RenderDevice::RenderDevice(std::unique_ptr<DrawBackend> backend, bool headless)
    : backend_(std::move(backend)), headless_(headless) {
  width_ = backend_->width();
  height_ = backend_->height();
}

namespace {

bool hasPixels(int width, int height) {
  if (width > 0 && height > 0) return true;
  logError("a screen of " + std::to_string(width) + "x" + std::to_string(height) +
           " has no pixels");
  return false;
}

}  // namespace

// Being headless makes draw() skip frames that nobody asked for; otherwise this is the same
// backend as createSoftware() uses, without a presenter.
std::unique_ptr<RenderDevice> RenderDevice::createHeadless(int width, int height) {
  if (!hasPixels(width, height)) return nullptr;
  return std::unique_ptr<RenderDevice>(
      new RenderDevice(std::make_unique<PixmanBackend>(width, height), true));
}

std::unique_ptr<RenderDevice> RenderDevice::createSoftware(int width, int height,
                                                           PixmanBackend::Presenter present) {
  if (!hasPixels(width, height)) return nullptr;
  return std::unique_ptr<RenderDevice>(
      new RenderDevice(std::make_unique<PixmanBackend>(width, height, std::move(present)), false));
}

RenderDevice::~RenderDevice() = default;

void RenderDevice::draw(World& world) {
  world_ = &world;
  // A frame drawn outside the loop before this one does not count for it.
  drewThisFrame_ = false;
  // Without a window a frame is worth drawing only when it was requested or something waits for
  // its end.
  if (headless() && !drawRequested_ && !world.endOfFrameWaiting()) return;
  if (onlyChanges_) {
    // The signature is stored even when a request forces the drawing, so the next call compares
    // with the state seen now. The first frame is drawn whatever its signature.
    const uint64_t signature = drawSignature(world);
    const bool unchanged = framesDrawn_ > 0 && signature == lastDrawn_;
    lastDrawn_ = signature;
    if (unchanged && !drawRequested_ && !world.endOfFrameWaiting()) return;
  }
  drawFrame(world);
}

// Skips the checks of draw(), for callers that need the pixels at once, as readPixels() and
// screenshot() do. The Gui comes after the frame, since composing it would cover what was painted
// before.
void RenderDevice::drawNow(World& world) {
  world_ = &world;
  drawFrame(world);
  if (Gui* gui = world.service<Gui>()) gui->paintLatest();
}

void RenderDevice::present(World& world) {
  world_ = &world;
  if (drewThisFrame_) backend_->present();
  // Cleared so that the same frame is not shown twice, and so that a later readPixels() draws
  // anew.
  drewThisFrame_ = false;
}

void RenderDevice::drawFrame(World& world) {
  drawRequested_ = false;
  fonts_ = world.service<Fonts>();
  if (!backend_->fit(world.screenWidth(), world.screenHeight())) return;
  // Layers of the old size cannot be reused, and the screen no longer holds a composed frame that
  // could be patched.
  if (backend_->width() != width_ || backend_->height() != height_) {
    cache_.forget();
    lastComposed_ = false;
  }
  width_ = backend_->width();
  height_ = backend_->height();
  // Noted before any renderer is read: the kept start of the frame is later checked for changes
  // logged from this point on.
  frameLogAt_ = world.changeLogAt();
  refreshOrder(world);
  for (KeptView& kv : views_) kv.used = false;
  const std::vector<Camera*> cameras = Camera::allCameras(world);
  // Must come before cache_.begin(), which needs to know how many commands at the front of the
  // list stay as they are.
  const size_t keep = cacheOn_ ? keptPrefix(world, cameras) : 0;
  if (cacheOn_) {
    adding_ = &cache_.begin(keep);
  } else {
    frame_.clear();
    adding_ = &frame_;
  }
  clip_ = {0, 0, width_, height_};
  // When a start is kept, this clear is already among its commands.
  if (keep == 0) adding_->addClear(clip_, kBlack, 0);
  firstCamera_ = nullptr;
  firstEnds_.clear();
  for (const Camera* cam : cameras) addCamera(*cam);
  // keptView() marked the views of cameras drawn this frame; the rest belong to cameras that are
  // gone or show nothing.
  std::erase_if(views_, [](const KeptView& kv) { return !kv.used; });
  drawList();
  adding_ = &frame_;
  lastComposed_ = composed_;
  backend_->endFrame();
  masked_.dropUnused();
  drewThisFrame_ = true;
  ++framesDrawn_;
}

// Keeps kept_ and keptIds_ parallel to the items of order_. When the items are gathered anew, kept
// commands move with their renderer: those of id 7 at index 2 go to index 5 if the renderer is
// there now. Commands of renderers that are gone are dropped.
void RenderDevice::refreshOrder(World& world) {
  if (!order_.refresh(world) && kept_.size() == order_.items().size()) return;
  // Gathered anew: each renderer keeps its commands (by id: an address may be reused).
  std::unordered_map<int64_t, KeptCommands> byId;
  if (cacheOn_)
    for (size_t i = 0; i < kept_.size() && i < keptIds_.size(); ++i)
      if (!kept_[i].empty()) byId.emplace(keptIds_[i], std::move(kept_[i]));
  const auto& items = order_.items();
  kept_.assign(items.size(), {});
  keptIds_.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    keptIds_[i] = items[i].renderer->id();
    if (auto it = byId.find(keptIds_[i]); it != byId.end()) kept_[i] = std::move(it->second);
  }
}

void RenderDevice::forgetKeptCommands() {
  // Emptied in place, so kept_ still matches the items one for one.
  for (KeptCommands& k : kept_) k.clear();
  letGoPrefix();
}

// heldMasks_ lists exactly the masked pictures that notePrefix() held, so each hold is released
// once.
void RenderDevice::letGoPrefix() {
  for (const int64_t key : heldMasks_) masked_.hold(key, false);
  heldMasks_.clear();
  prefix_.reset();
  prefixKept_ = false;
}

// Tells how many commands at the front of the last list can stand, 0 for none. The first camera
// that shows anything must have the same clear colour, view and list of seen renderers as when the
// start was noted, and prefix_ must find what it recorded unchanged.
size_t RenderDevice::keptPrefix(const World& world, std::span<Camera* const> cameras) {
  prefixKept_ = false;
  if (prefix_.empty()) return 0;
  const Camera* first = nullptr;
  View v;
  for (const Camera* cam : cameras)
    if (viewOf(*cam, v)) {
      first = cam;
      break;
    }
  bool keep = first && first->clearColor() == prefix_.clear;
  if (keep) {
    // The order matters: viewOf() has set clip_, which keptView() compares, and seenBy() raises
    // seesVersion if the list had to be made again, so both run before the versions are compared.
    KeptView& kv = keptView(*first, v.worldToScreen);
    seenBy(*first, &kv);
    keep =
        kv.generation == prefix_.view && kv.seesVersion == prefix_.sees && prefix_.unchanged(world);
  }
  if (!keep) {
    letGoPrefix();
    return 0;
  }
  prefixKept_ = true;
  return prefix_.commands;
}

// Finds how many of the first camera's places were drawn wholly before the live commands, and
// records what they were made from for keptPrefix() to test next frame. It runs after the cameras
// were added, when firstEnds_ is complete.
void RenderDevice::notePrefix(size_t liveBegin) {
  const auto kv =
      firstCamera_ ? std::find_if(views_.begin(), views_.end(),
                                  [&](const KeptView& k) { return k.camera == firstCamera_->id(); })
                   : views_.end();
  if (kv == views_.end()) {
    letGoPrefix();
    return;
  }
  const auto& items = order_.items();
  // The record of what a place drew, when it is a sprite made from what the record holds.
  auto keptSprite = [&](size_t place) -> const KeptSprite* {
    for (const KeptSprite& k : kept_[kv->sees[place]].sprites)
      if (k.camera == kv->camera) return &k;
    return nullptr;
  };
  auto off = [&](size_t place) {
    const Renderer* r = items[kv->sees[place]].renderer;
    return !r->enabled() || r->destroyed();
  };
  // The places, drawn this frame, that reach no further than the still start of the frame.
  size_t places = firstFrom_, commands = prefixKept_ ? prefix_.commands : 0;
  // With firstFrom_ 0, ends at 3, 5 and 9 and liveBegin at 6, two places and five commands are
  // kept. A line or a label ends the run as well, since only sprites have a record that can be
  // checked; a renderer that is off does not.
  for (size_t i = 0; i < firstEnds_.size(); ++i) {
    const size_t place = firstFrom_ + i;
    if (firstEnds_[i] > liveBegin || (!off(place) && !keptSprite(place))) break;
    places = place + 1;
    commands = firstEnds_[i];
  }
  // The same stretch as before: only the point in the log moves on, so that the next check need
  // not go over older changes.
  if (prefixKept_ && places == prefix_.items) {
    prefix_.logAt = frameLogAt_;
    return;
  }
  // Releases the old holds before new ones are taken, so a mask in both stretches is not counted
  // twice in heldMasks_.
  letGoPrefix();
  if (places == 0 || !cache_.keepable(commands)) return;
  prefix_.view = kv->generation;
  prefix_.sees = kv->seesVersion;
  prefix_.clear = firstCamera_->clearColor();
  prefix_.items = places;
  prefix_.commands = commands;
  prefix_.logAt = frameLogAt_;
  // Starts from place 0 even when some places were kept, because the old record was just reset.
  for (size_t place = 0; place < places; ++place) {
    const Renderer& r = *items[kv->sees[place]].renderer;
    const KeptSprite* k = off(place) ? nullptr : keptSprite(place);
    // A renderer that is off drew nothing, but its place still counts, with no material, picture
    // or mask to compare.
    if (!k) {
      prefix_.add(r.transform(), nullptr, 0, nullptr, 0, nullptr, 0);
      continue;
    }
    prefix_.add(r.transform(), k->material, k->materialChanges, k->sprite->texture(),
                k->pictureVersion, k->mask, k->maskVersion);
    // While the start is kept, addSprite() does not run for these places, so nothing else would
    // mark their masked pictures as in use.
    if (k->mask) {
      masked_.hold(r.id(), true);
      heldMasks_.push_back(r.id());
    }
  }
  prefix_.seal();
}

OffscreenFrame RenderDevice::recordOffscreen(World& world, std::span<const Camera* const> cameras,
                                             Rect area, int width, int height,
                                             const PictureSource& source) {
  OffscreenFrame out;
  out.width = std::max(0, width);
  out.height = std::max(0, height);
  if (out.width == 0 || out.height == 0 || !(area.width > 0.0f) || !(area.height > 0.0f))
    return out;
  fonts_ = world.service<Fonts>();
  Offscreen recording{area, &source, &out};
  // offscreen_ and adding_ point at locals here, so both are set back before returning. While
  // offscreen_ is set, cameras and sprites take their offscreen paths and no kept commands are
  // used or made.
  offscreen_ = &recording;
  adding_ = &out.list;
  refreshOrder(world);
  for (const Camera* cam : cameras)
    if (cam) addCamera(*cam);
  offscreen_ = nullptr;
  adding_ = &frame_;
  return out;
}

void RenderDevice::prepareAhead(World& world, std::vector<TexturePtr> pictures) {
  if (pictures.empty()) return;
  // The backend may have no such work to offer; then nothing is posted.
  if (std::function<void()> work = backend_->copyAheadWork(std::move(pictures)))
    postJob(world, std::move(work));
}

// Empties both the layers and the kept commands whichever way it is switched, so nothing made
// under the earlier setting is drawn under the new one.
void RenderDevice::setFrameCache(bool on) {
  cacheOn_ = on;
  cache_.forget();
  forgetKeptCommands();
}

namespace {

PixelRect unite(const PixelRect& a, const PixelRect& b) {
  // An empty rectangle is passed over, or its corner would stretch the result towards it.
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PixelRect boundsOf(const DrawList& list, size_t begin, size_t end) {
  PixelRect r;
  for (size_t i = begin; i < end; ++i) r = unite(r, list[i].bounds);
  return r;
}

}  // namespace

// Splits the frame by the cache's plan. Commands before liveBegin belong to the under layer and
// those from liveEnd on to the over layer; the live ones between are drawn every frame. The screen
// is then composed in that order: under, live, over. With the cache off, the plain list is drawn
// from end to end.
void RenderDevice::drawList() {
  const PixelRect screen{0, 0, width_, height_};
  composed_ = false;
  if (!cacheOn_) {
    backend_->draw(frame_, 0, frame_.size());
    return;
  }
  const FrameCache::Plan p = cache_.plan();
  const DrawList& frame = cache_.planned();
  const size_t n = frame.size();
  notePrefix(p.liveBegin);
  bool kept = true;
  if (p.drawUnder) {
    kept = backend_->drawInto(DrawLayer::under);
    // Drawing starts at underFrom, so when that is above 0 the layer keeps what it holds and only
    // the commands after it are added.
    if (kept) backend_->draw(frame, p.underFrom, p.liveBegin);
  }
  if (kept && p.drawOver) {
    kept = backend_->drawInto(DrawLayer::over);
    if (kept) backend_->draw(frame, p.liveEnd, n);
  }
  // Needed on both paths: drawing has to return to the screen even when a layer could not be had.
  backend_->drawInto(DrawLayer::screen);
  if (!kept) {
    // Without the layers the frame is drawn whole, and they are drawn again next time.
    cache_.forget();
    backend_->draw(frame, 0, n);
    return;
  }
  const bool underUsed = p.liveBegin > 0, overUsed = p.liveEnd < n;
  // A screen that holds the last frame, made of the same layers, needs only what changed
  // redone: where the live commands were and where they are now.
  const PixelRect live = boundsOf(frame, p.liveBegin, p.liveEnd);
  // Patching needs a screen that still shows the last composed frame, with layers that are neither
  // redrawn now nor newly used or dropped. If any of this fails, the whole screen is composed.
  const bool onlyChanges = backend_->keepsScreen() && lastComposed_ && underUsed && !p.drawUnder &&
                           !p.drawOver && underUsed == lastUnderUsed_ && overUsed == lastOverUsed_;
  // A live sprite that went from columns 10-20 to 15-25 has columns 10-25 redone, which also wipes
  // it from its old place.
  const PixelRect area = onlyChanges ? unite(live, lastLive_) : screen;
  if (underUsed) backend_->showUnder(area);
  backend_->draw(frame, p.liveBegin, p.liveEnd);
  if (overUsed) backend_->showOver(area);
  composed_ = true;
  lastLive_ = live;
  lastUnderUsed_ = underUsed;
  lastOverUsed_ = overUsed;
  // An under layer that was only added to still counts as kept; an over layer that was drawn at
  // all does not.
  const bool underKept = underUsed && (!p.drawUnder || p.underFrom > 0);
  const bool overKept = overUsed && !p.drawOver;
  if (underKept || overKept) ++framesFromKept_;
}

// Besides filling v it sets clip_, which the commands added next and keptView() rely on. It
// returns false when the camera would show no pixel: a rectangle that rounds to nothing, lies off
// the target, or a size not above zero.
bool RenderDevice::viewOf(const Camera& cam, View& v) {
  const Rect r = cam.pixelRect();
  const int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.xMax()));
  const int y0 = static_cast<int>(std::lround(r.y)), y1 = static_cast<int>(std::lround(r.yMax()));
  if (x1 <= x0 || y1 <= y0 || !(cam.orthographicSize() > 0.0f)) return false;
  // Camera rectangles count from the bottom and target rows from the top: on a target 480 high, y
  // from 0 to 100 becomes rows 380 to 480.
  clip_ = PixelRect{x0, height_ - y1, x1, height_ - y0}.intersect({0, 0, width_, height_});
  if (clip_.empty()) return false;
  const Vec3 c = cam.transform().position();
  const float halfH = cam.orthographicSize();
  const float halfW = halfH * cam.aspect();
  // A view 600 pixels high with orthographic size 5 gives ky = 600 / 10 = 60 pixels a unit; a
  // point at the camera's own height then lands 300 pixels from the view's bottom edge.
  const float kx = r.width / (2.0f * halfW), ky = r.height / (2.0f * halfH);
  v.pixelsPerUnit = ky;
  v.camera = cam.id();
  v.worldToScreen = Mat4{};
  v.worldToScreen.at(0, 0) = kx;
  v.worldToScreen.at(0, 3) = r.x + (halfW - c.x) * kx;
  v.worldToScreen.at(1, 1) = -ky;
  v.worldToScreen.at(1, 3) = static_cast<float>(height_) - r.y - (halfH - c.y) * ky;
  return true;
}

void RenderDevice::addCamera(const Camera& cam) {
  if (offscreen_) {
    addOffscreenCamera(cam);
    return;
  }
  View v;
  if (!viewOf(cam, v)) return;
  // The first camera for which viewOf() succeeds, the same one that keptPrefix() picks by the same
  // test.
  const bool first = !firstCamera_;
  // The first camera's clear and first places may be kept from the last frame as they stand.
  const size_t from = first && prefixKept_ ? prefix_.items : 0;
  if (first) {
    firstCamera_ = &cam;
    firstFrom_ = from;
  }
  // A kept start holds at least one place, so from is 0 exactly when nothing was kept, and the
  // clear has to be added.
  if (const auto clear = cam.clearColor(); clear && from == 0)
    adding_->addClear(clip_, toColor32(*clear), cam.id());
  KeptView& kept = keptView(cam, v.worldToScreen);
  v.generation = kept.generation;
  addItems(cam, v, &kept, from);
}

// Finds or makes the record of a camera's view and gives it a new generation when the matrix or
// clip differs. clip_ must already be this camera's. Sprites and labels compare the generation
// alone instead of the matrix.
RenderDevice::KeptView& RenderDevice::keptView(const Camera& cam, const Mat4& worldToScreen) {
  auto kv = std::find_if(views_.begin(), views_.end(),
                         [&](const KeptView& k) { return k.camera == cam.id(); });
  if (kv == views_.end()) kv = views_.insert(views_.end(), KeptView{cam.id()});
  kv->used = true;
  // Generation 0 marks a record that was just made.
  if (kv->generation == 0 || !(kv->clip == clip_) ||
      std::memcmp(kv->worldToScreen.m, worldToScreen.m, sizeof(worldToScreen.m)) != 0) {
    kv->worldToScreen = worldToScreen;
    kv->clip = clip_;
    // Never a number used before, for any camera: a kept command names only the view it saw.
    kv->generation = nextViewGeneration_++;
  }
  return *kv;
}

// Lists the indices of the items a camera sees, in draw order. With a kept view the list is reused
// until the order, the culling mask, the far plane or the camera's depth changes; without one it
// goes into a scratch list that the next such call overwrites.
const std::vector<uint32_t>& RenderDevice::seenBy(const Camera& cam, KeptView* kept) {
  const float camZ = cam.transform().position().z;
  std::vector<uint32_t>& sees = kept ? kept->sees : seesScratch_;
  if (kept && kept->orderVersion == order_.version() && kept->cullingMask == cam.cullingMask() &&
      kept->farClip == cam.farClipPlane() && kept->z == camZ)
    return sees;
  sees.clear();
  // Raised whenever the list is made again, even if it comes out the same, so a kept start based
  // on the old list is let go.
  if (kept) ++kept->seesVersion;
  const auto& items = order_.items();
  for (const uint32_t i : order_.order()) {
    const DrawOrder::Item& it = items[i];
    // Only the far side is tested; an item nearer than the camera's plane is still listed.
    if (cam.seesLayer(it.renderer->gameObject().layer()) && !(it.z - camZ > cam.farClipPlane()))
      sees.push_back(i);
  }
  if (kept) {
    kept->orderVersion = order_.version();
    kept->cullingMask = cam.cullingMask();
    kept->farClip = cam.farClipPlane();
    kept->z = camZ;
  }
  return sees;
}

// Adds the commands of what the camera sees, from the given place on; the places before it are
// covered by the kept start. Without a kept view, as for offscreen recordings, nothing is kept.
void RenderDevice::addItems(const Camera& cam, const View& v, KeptView* keptView, size_t from) {
  const auto& items = order_.items();
  const bool keep = cacheOn_ && keptView;
  const bool first = keep && &cam == firstCamera_;
  const std::vector<uint32_t>& sees = seenBy(cam, keptView);
  for (size_t place = from; place < sees.size(); ++place) {
    // The end of a place is noted when the next one begins, and the last one's after the loop, so
    // places skipped by continue get an end too. firstEnds_[i] thus belongs to place from + i.
    if (first && place > from) firstEnds_.push_back(adding_->size());
    const uint32_t i = sees[place];
    const DrawOrder::Item& it = items[i];
    Renderer* r = it.renderer;
    if (!r->enabled() || r->destroyed()) {
      // Its record is let go, so the commands are made afresh when it is turned on again.
      if (keep) kept_[i].clear();
      continue;
    }
    switch (r->kind()) {
      case Renderer::Kind::sprite:
        addSprite(v, *static_cast<const SpriteRenderer*>(r), it.stamp, keep ? &kept_[i] : nullptr);
        break;
      case Renderer::Kind::line:
        // Lines are made anew every frame and have no kept record.
        addLine(v, *static_cast<const LineRenderer*>(it.renderer));
        break;
      case Renderer::Kind::label:
        addLabel(v, *static_cast<const TextLabel*>(r), it.stamp, keep ? &kept_[i] : nullptr);
        break;
    }
  }
  if (first && sees.size() > from) firstEnds_.push_back(adding_->size());
}

// Does for a recording what viewOf() and addCamera() do for the screen, with the extra step from
// the recorded area to the target's size. The clear is added for each camera that has one, since
// no earlier frame is kept.
void RenderDevice::addOffscreenCamera(const Camera& cam) {
  const Rect r = cam.pixelRect();
  if (!(r.width > 0.0f) || !(r.height > 0.0f) || !(cam.orthographicSize() > 0.0f)) return;
  const Rect& area = offscreen_->area;
  const int tw = offscreen_->frame->width, th = offscreen_->frame->height;
  // An area 400 pixels wide recorded at a width of 800 gives sx = 2, so a camera edge 50 pixels
  // into the area falls on column 100.
  const float sx = static_cast<float>(tw) / area.width, sy = static_cast<float>(th) / area.height;
  // The camera's view on the target, y down.
  const float left = (r.x - area.x) * sx, right = (r.xMax() - area.x) * sx;
  const float top = static_cast<float>(th) - (r.yMax() - area.y) * sy;
  const float bottom = static_cast<float>(th) - (r.y - area.y) * sy;
  clip_ = PixelRect{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                    static_cast<int>(std::lround(right)), static_cast<int>(std::lround(bottom))}
              .intersect({0, 0, tw, th});
  if (clip_.empty()) return;
  if (const auto clear = cam.clearColor()) adding_->addClear(clip_, toColor32(*clear), cam.id());

  const Vec3 c = cam.transform().position();
  const float halfH = cam.orthographicSize();
  const float halfW = halfH * cam.aspect();
  const float kx = r.width / (2.0f * halfW) * sx, ky = r.height / (2.0f * halfH) * sy;
  // Camera and generation stay 0, since addItems() gets no kept view and so never compares them.
  View v;
  v.pixelsPerUnit = ky;
  v.worldToScreen.at(0, 0) = kx;
  v.worldToScreen.at(0, 3) = left + (halfW - c.x) * kx;
  v.worldToScreen.at(1, 1) = -ky;
  v.worldToScreen.at(1, 3) = bottom - (halfH - c.y) * ky;
  addItems(cam, v, nullptr, 0);
}

// Unlike addSprite() it leaves the backend out: the mask is handed over beside the picture instead
// of being applied, and a picture of one colour stays a picture.
void RenderDevice::addOffscreenSprite(const View& v, const SpriteRenderer& r) {
  TexturePtr tex = r.drawTexture();
  if (!tex || tex->width() <= 0 || tex->height() <= 0) return;
  if (*offscreen_->source)
    if (TexturePtr sharper = (*offscreen_->source)(tex)) tex = std::move(sharper);
  const Material* mat = r.drawMaterial();
  // The eraser goes on writing into the mask; the frame keeps the strokes made so far.
  TexturePtr mask;
  if (mat && mat->shader() == Shader::spriteMasked)
    if (TexturePtr m = mat->getTexture(kMaskTex)) mask = m->clone();
  const Color tint = r.color() * (mat ? mat->color() : Color::white());
  const Mat4 m = v.worldToScreen * r.transform().localToWorldMatrix();
  const auto& corners = r.localCorners();
  const auto& uv = r.cornerUv();
  std::array<DrawVertex, 4> verts;
  for (size_t i = 0; i < 4; ++i) verts[i] = vertex(m, corners[i], uv[i]);
  const size_t before = adding_->size();
  adding_->addQuads(DrawKind::picture, clip_, toColor32(tint), tex, verts.data(), verts.size(),
                    r.id());
  // The mask names its command by index, so it is recorded only if addQuads() really added one;
  // otherwise it would be tied to the command before.
  if (mask && adding_->size() > before)
    offscreen_->frame->masks.push_back({adding_->size() - 1, tex, mask});
}

// Reuses the command made for this camera in an earlier frame if all its inputs are the same;
// otherwise it makes the command and records it with those inputs. Versions, change counts and
// stamps are compared instead of pixels or matrices. Keeping works only for renderers with a
// sprite, whose texture's version is part of the comparison.
void RenderDevice::addSprite(const View& v, const SpriteRenderer& r, uint64_t stamp,
                             KeptCommands* keptCommands) {
  if (offscreen_) {
    addOffscreenSprite(v, r);
    return;
  }
  const Material* mat = r.drawMaterial();
  KeptSprite* kept = nullptr;
  if (keptCommands && r.sprite()) {
    // One record for each camera, as the same sprite lands elsewhere in another view.
    for (KeptSprite& k : keptCommands->sprites)
      if (k.camera == v.camera) kept = &k;
    // The same inputs make the same command; nothing is looked up or copied to tell.
    if (kept && kept->sprite == r.sprite() && kept->material.get() == mat &&
        (!mat || kept->materialChanges == mat->changes()) &&
        kept->pictureVersion == r.sprite()->texture()->version() &&
        (!kept->mask || kept->maskVersion == kept->mask->version()) && kept->colour == r.color() &&
        kept->worldStamp == stamp && kept->view == v.generation) {
      // Stands in for masked_.get(), which this path skips, so that the masked picture still
      // counts as used this frame.
      if (kept->mask) masked_.keep(r.id());
      // A sprite that added no command last time adds none now; that is remembered as well.
      if (kept->added) adding_->addMade(kept->command, kept->verts.data());
      return;
    }
  }
  TexturePtr tex = r.drawTexture();
  if (!tex) return;
  TexturePtr mask;
  if (mat && mat->shader() == Shader::spriteMasked) {
    mask = mat->getTexture(kMaskTex);
    // From here on tex is the picture with the mask applied, kept under the renderer's id.
    if (mask) tex = masked_.get(r.id(), tex, mask);
  }
  if (keptCommands && r.sprite()) {
    // The whole record is replaced, so nothing of the earlier command remains if the function
    // returns before a new one is made.
    if (!kept) kept = &keptCommands->sprites.emplace_back();
    *kept = KeptSprite{v.camera,
                       r.sprite(),
                       r.drawMaterialPtr(),
                       mat ? mat->changes() : 0,
                       mask,
                       r.sprite()->texture()->version(),
                       mask ? mask->version() : 0,
                       r.color(),
                       stamp,
                       v.generation};
  }
  Color tint = r.color() * (mat ? mat->color() : Color::white());
  const TextureFacts facts = backend_->prepare(tex);
  if (!facts.usable) return;
  DrawKind kind = DrawKind::picture;
  // A picture of one colour is drawn as a plain shape: its colour goes into the tint and no
  // texture is sampled. A grey of 128 under a white tint becomes a shape of grey 128.
  if (facts.uniform) {
    tint = tint * toColor(*facts.uniform);
    kind = DrawKind::shape;
    tex = nullptr;
  }
  const Mat4 m = v.worldToScreen * r.transform().localToWorldMatrix();
  const auto& corners = r.localCorners();
  const auto& uv = r.cornerUv();
  std::array<DrawVertex, 4> verts;
  for (size_t i = 0; i < 4; ++i) verts[i] = vertex(m, corners[i], uv[i]);
  // addQuads() may add nothing; comparing sizes is how that is told.
  const size_t before = adding_->size();
  adding_->addQuads(kind, clip_, toColor32(tint), tex, verts.data(), verts.size(), r.id());
  if (!kept) return;
  kept->added = adding_->size() > before;
  if (!kept->added) return;
  // Numbered before it is copied, so the kept command carries the same number into later frames.
  // Each newly made command takes a fresh number.
  adding_->number(before, nextMade_++);
  kept->command = (*adding_)[before];
  // The list is refilled for other frames, so the corners are copied out of it as well.
  std::copy_n(adding_->vertices(kept->command), kept->verts.size(), kept->verts.begin());
}

// Builds a quad around the segment in target pixels, half the width to either side along the unit
// normal n, with a width of its own at each end. Only x and y of the end points count.
void RenderDevice::addLine(const View& v, const LineRenderer& r) {
  // In screen pixels, where the soft edges are a pixel wide.
  const Vec3 sa = v.worldToScreen.transformPoint(Vec3{r.startPosition().xy()});
  const Vec3 sb = v.worldToScreen.transformPoint(Vec3{r.endPosition().xy()});
  const Vec2 a = sa.xy(), b = sb.xy();
  const Vec2 d = b - a;
  const float len = d.magnitude();
  // A line without length has no direction, and the normal below would divide by zero; NaN is
  // caught here as well.
  if (!(len > 0.0f)) return;
  const Vec2 n{-d.y / len, d.x / len};
  // A width of 0.1 at 60 pixels a unit is 6 pixels, so 3 to either side. The sign of the width is
  // ignored.
  const float halfA = std::abs(r.startWidth()) * 0.5f * v.pixelsPerUnit;
  const float halfB = std::abs(r.endWidth()) * 0.5f * v.pixelsPerUnit;
  const Material* mat = r.drawMaterial();
  const Color32 colour = toColor32(r.color() * (mat ? mat->color() : Color::white()));
  const std::array<DrawVertex, 4> quad{DrawVertex{a - n * halfA, {}}, DrawVertex{a + n * halfA, {}},
                                       DrawVertex{b + n * halfB, {}},
                                       DrawVertex{b - n * halfB, {}}};
  // A line along the pixel grid keeps hard edges: they land on whole pixels. Any other fades
  // out over a pixel at its sides.
  const bool smooth = std::min(std::abs(d.x), std::abs(d.y)) >= 0.5f;
  adding_->addQuads(DrawKind::shape, clip_, colour, nullptr, quad.data(), quad.size(), r.id(),
                    smooth);
}

// Works as addSprite() does, but keeps a list of commands, as a label may need one for each glyph
// page. The text, font settings and count of font loads are compared too, so loading fonts makes
// the label anew.
void RenderDevice::addLabel(const View& v, const TextLabel& r, uint64_t stamp,
                            KeptCommands* keptCommands) {
  if (r.text().empty()) return;
  if (!fonts_ || !fonts_->loaded()) {
    if (!warnedNoFonts_) logWarning("text is not drawn: no fonts were loaded");
    // Logged once, or each label would repeat it in every frame.
    warnedNoFonts_ = true;
    return;
  }
  // Null for offscreen recordings and while the cache is off.
  if (!keptCommands) {
    addLabelCommands(v, r);
    return;
  }
  const Material* mat = r.drawMaterial();
  KeptLabel* kept = nullptr;
  for (KeptLabel& k : keptCommands->labels)
    if (k.camera == v.camera) kept = &k;
  // Laid out and placed as before when nothing it is made from changed.
  if (kept && kept->worldStamp == stamp && kept->view == v.generation && kept->text == r.text() &&
      kept->face == r.face() && kept->bold == r.bold() &&
      kept->characterSize == r.characterSize() && kept->anchor == r.anchor() &&
      kept->colour == r.color() && kept->material.get() == mat &&
      (!mat || kept->materialChanges == mat->changes()) && kept->fonts == fonts_ &&
      kept->fontLoads == fonts_->loads()) {
    for (size_t i = 0; i < kept->made.size(); ++i) adding_->append(kept->made, i);
    return;
  }
  if (!kept) kept = &keptCommands->labels.emplace_back();
  // Everything added from this index on belongs to this label.
  const size_t before = adding_->size();
  addLabelCommands(v, r);
  *kept = KeptLabel{v.camera,
                    r.text(),
                    r.face(),
                    r.bold(),
                    r.characterSize(),
                    r.anchor(),
                    r.color(),
                    r.drawMaterialPtr(),
                    mat ? mat->changes() : 0,
                    stamp,
                    v.generation,
                    fonts_,
                    fonts_->loads()};
  // Runs after the record was replaced, whose list starts out empty; each command gets its number
  // first, so that the kept copy carries it.
  for (size_t i = before; i < adding_->size(); ++i) {
    adding_->number(i, nextMade_++);
    kept->made.append(*adding_, i);
  }
}

// Picks a raster size for the height a line has on screen, lays the text out at that size, and
// scales it back by unitsPerPixel to fill the label's own units.
void RenderDevice::addLabelCommands(const View& v, const TextLabel& r) {
  const Mat4 local = r.transform().localToWorldMatrix();
  const Vec3 up = local.transformVector({0, 1, 0});
  // Raster at the size the label shows on screen, so glyphs land about one to one.
  const float linePixels = r.characterSize() * up.xy().magnitude() * v.pixelsPerUnit;
  // Less than half a pixel high, nothing could be read; NaN is turned away as well. A kept label
  // then holds no commands.
  if (!(linePixels >= 0.5f)) return;
  const int size = fonts_->sizeForLineHeight(r.face(), r.bold(), linePixels);
  // A character size of 0.5 over a line spacing of 30 raster pixels gives 1/60 unit a pixel; at 60
  // screen pixels a unit that is exactly one to one.
  const float unitsPerPixel =
      r.characterSize() / fonts_->lineSpacing(r.face(), r.bold(), size, linePixels);
  const TextLayout layout =
      fonts_->layout(r.text(), r.face(), r.bold(), size, r.anchor(), unitsPerPixel, linePixels);
  const Material* mat = r.drawMaterial();
  Mat4 toScreen = v.worldToScreen * local;
  // Upright text shown within a few percent of its raster size is drawn on the raster's own
  // pixel grid from a whole-pixel origin: glyphs land as the font hinted them, crisp, and
  // spaced alike in every renderer.
  const float sx = toScreen.at(0, 0) * unitsPerPixel, sy = -toScreen.at(1, 1) * unitsPerPixel;
  const float skew = std::abs(toScreen.at(0, 1)) + std::abs(toScreen.at(1, 0));
  if (std::abs(sx - 1.0f) < kTextSnap && std::abs(sy - 1.0f) < kTextSnap &&
      skew * unitsPerPixel < 1e-3f) {
    // The inverse of the layout's scale, so one raster pixel covers one screen pixel exactly.
    toScreen.at(0, 0) = 1.0f / unitsPerPixel;
    toScreen.at(1, 1) = -1.0f / unitsPerPixel;
    toScreen.at(0, 1) = toScreen.at(1, 0) = 0.0f;
    toScreen.at(0, 3) = std::round(toScreen.at(0, 3));
    toScreen.at(1, 3) = std::round(toScreen.at(1, 3));
  }
  addLayout(layout, toScreen, r.color() * (mat ? mat->color() : Color::white()), r.id());
}

// Adds one command for each glyph page the layout uses, since a command draws from a single page.
// Labels and drawText() both come through here, with adding_ and clip_ set beforehand.
void RenderDevice::addLayout(const TextLayout& layout, const Mat4& toScreen, Color c,
                             int64_t owner) {
  const Color32 colour = toColor32(c);
  if (colour.a == 0 || layout.quads.empty()) return;
  auto corner = [&](float x, float y, float u, float v) {
    const Vec3 p = toScreen.transformPoint(Vec3{Vec2{x, y}});
    return DrawVertex{{p.x, p.y}, {u, v}};
  };
  for (size_t page = 0; page < layout.pages.size(); ++page) {
    GlyphPagePtr glyphs = layout.pages[page];
    if (!glyphs || glyphs->height() == 0) continue;
    if (offscreen_) {
      // Pages grow as the screen sets new text; the frame keeps its own copy.
      GlyphPagePtr& copy = offscreen_->pages[glyphs.get()];
      if (!copy) copy = std::make_shared<GlyphPage>(*glyphs);
      glyphs = copy;
    }
    // A member reused from page to page, to save allocating for each.
    verts_.clear();
    for (const GlyphQuad& q : layout.quads) {
      if (q.page != static_cast<int>(page)) continue;
      // In page pixels, which stay where they are as the page grows (a later label of this
      // frame may add glyphs); rows run top down, so the glyph's bottom is its last row.
      const float u0 = q.src.x, u1 = q.src.xMax();
      const float top = q.src.y, bottom = q.src.yMax();
      // Lower left, upper left, upper right, lower right: the corner order that mapQuad() expects.
      verts_.push_back(corner(q.dst.x, q.dst.y, u0, bottom));
      verts_.push_back(corner(q.dst.x, q.dst.yMax(), u0, top));
      verts_.push_back(corner(q.dst.xMax(), q.dst.yMax(), u1, top));
      verts_.push_back(corner(q.dst.xMax(), q.dst.y, u1, bottom));
    }
    adding_->addGlyphs(clip_, colour, glyphs, verts_.data(), verts_.size(), owner);
  }
}

// Draws what was gathered at once, on top of the composed frame, and empties the list so that
// nothing is drawn twice.
void RenderDevice::drawOverlay() {
  backend_->draw(overlay_, 0, overlay_.size());
  // Drawn over the composed frame: the next one redoes these pixels too.
  lastLive_ = unite(lastLive_, boundsOf(overlay_, 0, overlay_.size()));
  overlay_.clear();
}

// Takes a rectangle counted from the bottom of the screen. Each edge is rounded by itself, so
// rectangles that share an edge meet without a gap. On a screen 480 high, y 10 with height 20
// covers rows 450 to 470.
void RenderDevice::fillRect(Rect px, Color c) {
  // Whole-pixel edges where they round to.
  auto px0 = [](float v) { return static_cast<float>(std::lround(v)); };
  const float x0 = px0(px.x), x1 = px0(px.xMax());
  const float y0 = px0(static_cast<float>(height_) - px.yMax()),
              y1 = px0(static_cast<float>(height_) - px.y);
  // Too thin to hold a whole pixel after rounding: nothing is drawn.
  if (x1 <= x0 || y1 <= y0) return;
  const std::array<DrawVertex, 4> quad{DrawVertex{{x0, y1}, {}}, DrawVertex{{x0, y0}, {}},
                                       DrawVertex{{x1, y0}, {}}, DrawVertex{{x1, y1}, {}}};
  overlay_.addQuads(DrawKind::shape, {0, 0, width_, height_}, toColor32(c), nullptr, quad.data(),
                    quad.size(), 0);
  drawOverlay();
}

void RenderDevice::drawText(std::string_view text, int pixelSize, Rect px, TextAnchor anchor,
                            Color c, FontFace face, bool bold) {
  // fonts_ is set while a frame is drawn or recorded, so before the first one no text appears.
  if (text.empty() || !fonts_ || !fonts_->loaded()) return;
  const TextLayout layout = fonts_->layout(text, face, bold, pixelSize, anchor, 1.0f);
  // The anchor's number is read as a grid of three by three, column a % 3 and row a / 3 from the
  // top. Number 4 gives column 1 and row 1, the centre of the rectangle.
  const int a = static_cast<int>(anchor);
  const float ax = px.x + px.width * 0.5f * static_cast<float>(a % 3);
  const float ay = px.yMax() - px.height * 0.5f * static_cast<float>(a / 3);
  Mat4 toScreen;
  toScreen.at(0, 3) = std::round(ax);
  // The layout was made at one unit a pixel, so only y is flipped; the rounded origin keeps glyphs
  // on whole pixels.
  toScreen.at(1, 1) = -1.0f;
  toScreen.at(1, 3) = static_cast<float>(height_) - std::round(ay);
  // Sent to the overlay for this call only. The clip is set anew because the last camera may have
  // left a smaller one.
  adding_ = &overlay_;
  clip_ = {0, 0, width_, height_};
  addLayout(layout, toScreen, c, 0);
  adding_ = &frame_;
  drawOverlay();
}

// Copies screen pixels, counted from the bottom, to (dx, dy) in dst. Parts outside the screen or
// dst are left out, and if nothing remains that still counts as success; false means the backend
// could not read.
bool RenderDevice::readPixels(Rect src, Texture2D& dst, int dx, int dy) {
  if (!drewThisFrame_ && world_) drawNow(*world_);
  int x0 = static_cast<int>(std::lround(src.x)), y0 = static_cast<int>(std::lround(src.y));
  int x1 = x0 + static_cast<int>(std::lround(src.width));
  int y1 = y0 + static_cast<int>(std::lround(src.height));
  // Clip to the screen, then to the destination.
  const int sx0 = std::max({x0, 0, x0 - dx}), sy0 = std::max({y0, 0, y0 - dy});
  const int sx1 = std::min({x1, width_, x0 - dx + dst.width()});
  const int sy1 = std::min({y1, height_, y0 - dy + dst.height()});
  if (sx1 <= sx0 || sy1 <= sy0) return true;
  const int w = sx1 - sx0, h = sy1 - sy0;
  // Every word is written by the read, so a larger buffer is not cleared first.
  if (readBuffer_.size() < static_cast<size_t>(w) * static_cast<size_t>(h))
    readBuffer_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  // Turned into rows counted from the top, as the backend takes them.
  if (!backend_->readPixels({sx0, height_ - sy1, sx1, height_ - sy0}, readBuffer_.data()))
    return false;
  for (int row = 0; row < h; ++row) {
    // Buffer rows run top down from screen row sy1 - 1.
    const uint32_t* in = readBuffer_.data() + static_cast<size_t>(row) * static_cast<size_t>(w);
    // Rows go in reverse: of ten rows read from the bottom of the screen into dst at 0, buffer row
    // 0 goes to row 9.
    Color32* o = dst.row(dy + (sy1 - 1 - row - y0)) + (dx + (sx0 - x0));
    for (int x = 0; x < w; ++x) o[x] = opaqueFromRgbWord(in[x]);
  }
  return true;
}

TexturePtr RenderDevice::screenshot() {
  // Drawn before the texture is made, because drawing can change width_ and height_.
  if (!drewThisFrame_ && world_) drawNow(*world_);
  auto shot = std::make_shared<Texture2D>(width_, height_);
  shot->setName("screenshot");
  if (!readPixels({0, 0, static_cast<float>(width_), static_cast<float>(height_)}, *shot, 0, 0))
    return nullptr;
  shot->apply();
  return shot;
}

}  // namespace tv

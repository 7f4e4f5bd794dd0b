#include "platform/ui/desktop_share_chooser.h"

#include <algorithm>

#include "platform/scene/world.h"
#include "platform/services/service_texts.h"

namespace tv {

namespace {

constexpr Color kDim{0, 0, 0, 0.55f};
constexpr Color kSheet{0.12f, 0.14f, 0.12f, 1};
constexpr Color kRow{0.18f, 0.21f, 0.18f, 1};
constexpr Color kCancelRow{0.24f, 0.18f, 0.17f, 1};
constexpr Color kChooserText{0.93f, 0.95f, 0.92f, 1};
constexpr Color kChooserAccent{0.45f, 0.78f, 0.52f, 1};

constexpr float kRowHeight = 1.0f;
constexpr float kRowGap = 0.14f;
constexpr float kTitleHeight = 1.0f;
constexpr float kMargin = 0.25f;

bool over(const SpriteRenderer* panel, Vec2 worldPoint) {
  if (!panel || !panel->gameObject().activeInHierarchy()) return false;
  const auto* box = panel->getComponent<BoxCollider2D>();
  return box && box->overlapPoint(worldPoint);
}

}  // namespace

ShareChooser::ShareChooser(World& world, Transform& parent, const std::string& title,
                           std::vector<ShareTarget> targets)
    : overlay_(world, parent, "shareSheet", kLayer, kDepth, std::nullopt),
      targets_(std::move(targets)) {
  dim_ = handleOf(overlay_.add("shareDim", {0, 0, 1})->addComponent<SpriteRenderer>());
  dim_->setSprite(Sprite::fromTexture(overlay_.art().solid(), 4));
  dim_->setColor(kDim);
  sheet_ = handleOf(overlay_.panel("shareSheetPanel", {0, 0, 0}, 1, 1, kSheet));
  title_ = handleOf(overlay_.label("shareTitle", title, {0, 0, -1}, 0.4f, kChooserText));
  title_->setBold(true);
  if (targets_.empty())
    nothing_ =
        handleOf(overlay_.label("shareNothing",
                                serviceText(world, serviceTextId::kShareNothing,
                                            "No app on this computer can share this picture."),
                                {0, 0, -1}, 0.3f, kChooserText));

  auto addRow = [&](const std::string& name, const std::string& icon, const std::string& label,
                    Color c) {
    SpriteRenderer* p = overlay_.panel(name, {0, 0, -1}, 1, kRowHeight, c);
    if (!icon.empty()) {
      TextLabel* i = overlay_.label(name + "Icon", icon, {0, 0, -0.1f}, 0.42f, kChooserAccent,
                                    &p->transform(), FontFace::icons);
      i->setAnchor(TextAnchor::middleCenter);
    }
    TextLabel* l =
        overlay_.label(name + "Text", label, {0, 0, -0.1f}, 0.36f, kChooserText, &p->transform());
    l->setAnchor(icon.empty() ? TextAnchor::middleCenter : TextAnchor::middleLeft);
    rows_.push_back({handleOf(p), c});
  };
  for (const ShareTarget& t : targets_) addRow("shareTarget", t.icon, t.label, kRow);
  addRow("shareCancel", "", serviceText(world, serviceTextId::kCancel, "Cancel"), kCancelRow);
  layout();
}

void ShareChooser::layout() {
  const float vw = overlay_.viewWidth(), vh = overlay_.viewHeight();
  if (SpriteRenderer* d = dim_.get()) d->transform().setLocalScale({vw + 1, vh + 1, 1});
  const float rowsHeight = static_cast<float>(rows_.size()) * (kRowHeight + kRowGap);
  const float extra = nothing_ ? 1.0f : 0.0f;
  const float sheetH = kMargin + kTitleHeight + extra + rowsHeight + kMargin;
  const float sheetW = std::min(vw - 0.3f, 7.0f);
  const float bottom = -vh / 2 + 0.15f;
  const float top = bottom + sheetH;
  if (SpriteRenderer* s = sheet_.get()) {
    overlay_.resizePanel(*s, sheetW, sheetH);
    s->transform().setLocalPosition({0, bottom + sheetH / 2, 0});
  }
  if (TextLabel* t = title_.get())
    t->transform().setLocalPosition({0, top - kMargin - kTitleHeight / 2, -1});
  if (TextLabel* n = nothing_.get())
    n->transform().setLocalPosition({0, top - kMargin - kTitleHeight - extra / 2, -1});
  const float rowW = sheetW - 2 * kMargin;
  float y = top - kMargin - kTitleHeight - extra - kRowHeight / 2;
  for (Row& r : rows_) {
    SpriteRenderer* p = r.panel.get();
    if (!p) continue;
    overlay_.resizePanel(*p, rowW, kRowHeight);
    p->transform().setLocalPosition({0, y, -1});
    // Icon at the left edge, label beside it.
    const auto& children = p->transform().children();
    if (children.size() == 2) {
      children[0]->setLocalPosition({-rowW / 2 + 0.55f, 0, -0.1f});
      children[1]->setLocalPosition({-rowW / 2 + 1.05f, 0, -0.1f});
    }
    y -= kRowHeight + kRowGap;
  }
}

int ShareChooser::hit(Vec2 p) const {
  const Transform* root = overlay_.root();
  const Vec2 world = root ? p + root->position().xy() : p;
  for (size_t i = 0; i < rows_.size(); ++i)
    if (over(rows_[i].panel.get(), world)) return static_cast<int>(i);
  return over(sheet_.get(), world) ? -1 : -2;
}

std::optional<int> ShareChooser::frame() {
  const OverlayInput in = overlay_.takeInput();
  layout();
  if (answer_) return answer_;
  const int cancelRow = static_cast<int>(targets_.size());
  if (in.back) {
    answer_ = -1;
    return answer_;
  }
  auto look = [&](int row, bool pressed) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    Row& r = rows_[static_cast<size_t>(row)];
    if (SpriteRenderer* p = r.panel.get())
      p->setColor(pressed ? Color{r.color.r * 1.35f, r.color.g * 1.35f, r.color.b * 1.35f, 1}
                          : r.color);
  };
  if (in.down) {
    const int h = hit(in.point);
    pressed_ = h >= 0 ? h : -1;
    pressedOutside_ = h == -2;
    look(pressed_, true);
  }
  if (in.up) {
    const int h = hit(in.point);
    look(pressed_, false);
    if (pressed_ >= 0 && h == pressed_) {
      answer_ = pressed_ == cancelRow ? -1 : pressed_;
    } else if (pressedOutside_ && h == -2) {
      answer_ = -1;
    }
    pressed_ = -1;
    pressedOutside_ = false;
  }
  return answer_;
}

}  // namespace tv

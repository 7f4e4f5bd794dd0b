/*
 * Keeps a text label within a maximum width while holding it, where the width allows, to a minimum
 * height in screen pixels. Fit starts from the base size each time, grows the text towards the
 * minimum, then breaks it into two lines if permitted, and shrinks it last. The positions are set
 * after that, as they depend on the final size. update compares the label with what the last Fit
 * recorded and fits again only on a difference.
 */
#include "notice/fit_label.h"

#include <algorithm>
#include <cmath>

#include "i18n/language_manager.h"
#include "platform/render/renderers.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tarvik {

void FitLabel::awake() {
  // A base size set beforehand wins; otherwise the label's own size is taken now, before Fit
  // changes it.
  if (baseSize <= 0)
    if (const auto* label = getComponent<tv::TextLabel>()) baseSize = label->characterSize();
  Fit();
}

void FitLabel::start() {
  Fit();
  // A new language is fitted before the frame draws it; the label's LanguageText, added
  // before this component, has set the new text by then.
  if (LanguageManager* languages = LanguageManager::Instance(world()))
    languages->OnChangeLanguage += [self = tv::handleOf(this)](LanguageManager::Language) {
      if (FitLabel* me = self.get()) me->Fit();
    };
}

void FitLabel::update() {
  const auto* label = getComponent<tv::TextLabel>();
  // The least size is compared too, because it changes with the camera's height and zoom and with
  // the object's scale even when the text stays the same.
  if (label && (!hasFitted_ || label->text() != fitted_ || leastSize() != fittedLeast_)) Fit();
}

// Converts minPixels into a character size; 0 means no minimum applies. With minPixels 20, a
// camera 1000 pixels high and orthographic size 5, a unit is 100 pixels; at scale 0.5 the result
// is 20 / 50 = 0.4.
float FitLabel::leastSize() {
  if (!(minPixels > 0)) return 0;
  // The camera is remembered by handle and looked up again once that handle yields null.
  tv::Camera* cam = camera_.get();
  if (!cam) {
    cam = tv::Camera::drawing(world(), gameObject().layer());
    camera_ = tv::handleOf(cam);
  }
  if (!cam || !(cam->orthographicSize() > 0)) return 0;
  const float pixelsPerUnit = cam->pixelRect().height / (2 * cam->orthographicSize());
  const float scale = std::abs(transform().lossyScale().y);
  return pixelsPerUnit > 0 && scale > 0 ? minPixels / (pixelsPerUnit * scale) : 0;
}

namespace {

// The text with the space nearest its middle (in bytes) turned into a line break, or the text
// as it is when it has no space or already breaks.
std::string breakNearMiddle(const std::string& text) {
  if (text.find('\n') != std::string::npos) return text;
  const size_t middle = text.size() / 2;
  size_t best = std::string::npos;
  // On a tie the earlier space stays, since a later one must be strictly nearer. "a b c" has its
  // middle at 2 and spaces at 1 and 3, so it breaks after "a".
  for (size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1))
    if (best == std::string::npos ||
        (i > middle ? i - middle : middle - i) < (best > middle ? best - middle : middle - best))
      best = i;
  if (best == std::string::npos) return text;
  std::string broken = text;
  broken[best] = '\n';
  return broken;
}

}  // namespace

void FitLabel::Fit() {
  auto* label = getComponent<tv::TextLabel>();
  if (!label || baseSize <= 0 || maxWidth <= 0) return;
  // Fitted again for another size, a text this broke starts whole.
  if (hasFitted_ && !unbroken_.empty() && label->text() == fitted_) label->setText(unbroken_);
  unbroken_.clear();
  // Starting from the base size keeps repeated fits from shrinking the text further each time.
  label->setCharacterSize(baseSize);
  fittedLeast_ = leastSize();
  float width = grow(*label);
  bool broken = false;
  if (width > maxWidth && wrap) {
    const std::string whole = label->text();
    label->setText(breakNearMiddle(whole));
    broken = label->text() != whole;
    if (broken) unbroken_ = whole;
    width = grow(*label);
  }
  // The width limit outranks the pixel minimum: size 1 at width 12 with a maximum of 9 becomes
  // 0.75, even if that is below the least size.
  if (width > maxWidth) label->setCharacterSize(label->characterSize() * maxWidth / width);
  if (leadingIcon) placeRow(*label);
  if (keepFirstLine) placeFirstLine(*label, broken);
  // Recorded with the line break included, so update does not take this method's own change for a
  // new text.
  fitted_ = label->text();
  hasFitted_ = true;
}

float FitLabel::grow(tv::TextLabel& label) const {
  float width = label.worldBounds().size().x;
  // Growth stops at the maximum width. With least size 0.6, size 0.4, width 3 and maximum 4, the
  // size becomes about 0.53, not 0.6. An empty text has no width and is left out, which also
  // avoids dividing by zero.
  if (fittedLeast_ > label.characterSize() && width > 0 && width < maxWidth) {
    label.setCharacterSize(std::min(fittedLeast_, label.characterSize() * maxWidth / width));
    width = label.worldBounds().size().x;
  }
  return width;
}

void FitLabel::placeFirstLine(tv::TextLabel& label, bool broken) {
  tv::Transform& t = transform();
  // The resting height is taken once and each placement starts from it, so shifts do not add up
  // and an unbroken text returns to its place.
  if (!restY_) restY_ = t.localPosition().y;
  float y = *restY_;
  const tv::TextAnchor a = label.anchor();
  const bool middle = a == tv::TextAnchor::middleLeft || a == tv::TextAnchor::middleCenter ||
                      a == tv::TextAnchor::middleRight;
  const tv::Transform* parent = t.parent();
  const float parentScale = parent ? std::abs(parent->lossyScale().y) : 1.0f;
  // Two lines about the middle: down by half a line.
  if (broken && middle && parentScale > 0) y -= label.worldBounds().size().y / 4 / parentScale;
  t.setLocalPosition({t.localPosition().x, y, t.localPosition().z});
}

void FitLabel::placeRow(tv::TextLabel& label) {
  tv::TextLabel* icon = leadingIcon.get();
  const float iconWidth = icon->worldBounds().size().x;
  const float textWidth = label.text().empty() ? 0.0f : label.worldBounds().size().x;
  // Icon, gap and text are centred as one row. With centre 0, icon 1, gap 0.5 and text 2.5, the
  // row starts at -2, the icon's middle is at -1.5 and the text starts at -0.5.
  const float left = rowCentre - (iconWidth + gap + textWidth) / 2;
  tv::Transform& it = icon->transform();
  it.setLocalPosition({left + iconWidth / 2, it.localPosition().y, it.localPosition().z});
  // The text's position is its left edge here, so the anchor has to be on the left as well.
  label.setAnchor(tv::TextAnchor::middleLeft);
  tv::Transform& lt = transform();
  lt.setLocalPosition({left + iconWidth + gap, lt.localPosition().y, lt.localPosition().z});
}

}  // namespace tarvik

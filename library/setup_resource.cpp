#include "library/setup_resource.h"

#include <algorithm>
#include <charconv>

#include "i18n/language_text.h"
#include "input/scroll_view.h"
#include "library/item_image.h"
#include "platform/core/log.h"
#include "platform/io/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tarvik {
namespace {

constexpr float kPitch = 1.7f;

bool parseName(const std::string& name, int32_t& out) {
  const char* b = name.data();
  const char* e = b + name.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e && !name.empty();
}

}  // namespace

const char* typeTabKey(TypeTab t) {
  switch (t) {
    case TypeTab::chau:
      return "chau";
    case TypeTab::chi:
      return "chi";
    case TypeTab::phukien:
      return "phukien";
    case TypeTab::all:
      break;
  }
  return "all";
}

void SetupResource::start() {
  SetupImage(TypeTab::all);
  SetupLargeImage(TypeTab::all);
}

std::vector<tv::TexturePtr> SetupResource::GetList(const std::vector<tv::TexturePtr>& allImage) {
  std::vector<std::pair<int32_t, tv::TexturePtr>> keyed;
  keyed.reserve(allImage.size());
  for (const auto& tex : allImage) {
    if (!tex) continue;
    int32_t n = 0;
    if (!parseName(tex->name(), n)) {
      if (reportedNames_.insert(tex->name()).second)
        tv::logWarning("library: image '" + tex->name() + "' is not named by a number; skipped");
      continue;
    }
    keyed.emplace_back(n, tex);
  }
  std::sort(keyed.begin(), keyed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<tv::TexturePtr> out;
  out.reserve(keyed.size());
  for (auto& [n, tex] : keyed) out.push_back(std::move(tex));
  return out;
}

void SetupResource::AddList(std::vector<tv::TexturePtr>& list1,
                            const std::vector<tv::TexturePtr>& list2) {
  list1.insert(list1.end(), list2.begin(), list2.end());
}

std::vector<tv::TexturePtr> SetupResource::loadSorted(const std::string& folder) {
  auto* resources = world().service<tv::Resources>();
  if (!resources) return {};
  return GetList(resources->loadFolder(folder));
}

std::vector<tv::TexturePtr> SetupResource::ownList(TypeTab typeTab) {
  std::vector<tv::TexturePtr> list;
  if (typeTab == TypeTab::all) {
    for (int t = 1; t < 4; ++t) AddList(list, loadSorted(nameTypeResource[t]));
  } else {
    list = loadSorted(nameTypeResource[static_cast<int>(typeTab)]);
  }
  return list;
}

tv::GameObject* SetupResource::slot(std::vector<tv::GameObject*>& pool, size_t i,
                                    tv::GameObject* source) {
  if (i < pool.size()) return pool[i];
  if (!source) return nullptr;
  tv::GameObject* copy = world().instantiate(*source);
  pool.push_back(copy);
  return copy;
}

void SetupResource::place(tv::GameObject* item, tv::GameObject* parent, const tv::TexturePtr& image,
                          tv::Vec3 local) {
  item->setActive(true);
  if (auto* ii = item->getComponent<ItemImage>()) ii->SetImage(image);
  item->transform().setParent(parent ? &parent->transform() : nullptr);
  item->transform().setLocalPosition(local);
}

void SetupResource::SetupImage(TypeTab typeTab) {
  if (!listItemImageObj) return;
  if (tv::Transform* content = listItemImageObj->transform().parent())
    content->setLocalPosition({0, 0, 0});
  const std::vector<tv::TexturePtr> list = ownList(typeTab);
  for (tv::GameObject* item : listItemImage) item->setActive(false);
  for (size_t i = 0; i < list.size(); ++i) {
    tv::GameObject* item = slot(listItemImage, i, itemImageObjSource);
    if (!item) break;
    place(item, listItemImageObj, list[i], {kPitch * static_cast<float>(i), 0, 0});
  }
  if (boxContent) {
    const int n = static_cast<int>(list.size());
    const float c = kPitch * static_cast<float>(std::max(n - 4, 0));
    boxContent->setSize({6.8f + c, kPitch});
    boxContent->setOffset({c / 2, 0});
  }
}

void SetupResource::SetupLargeImage(TypeTab typeTab) {
  if (!listItemImageLargeObj) return;
  if (tv::Transform* content = listItemImageLargeObj->transform().parent())
    content->setLocalPosition({0, 0, 0});
  if (textTab)
    if (auto* lt = textTab->getComponent<LanguageText>()) lt->SetKey(typeTabKey(typeTab));

  const std::vector<tv::TexturePtr> own = ownList(typeTab);
  std::vector<tv::TexturePtr> packs;
  if (typeTab != TypeTab::all) {
    const std::string& category = nameTypeResource[static_cast<int>(typeTab)];
    for (int j = 1; j <= packCount; ++j)
      AddList(packs, loadSorted(category + "-Mua/" + std::to_string(j)));
  }
  const int n = static_cast<int>(own.size());
  const int p = static_cast<int>(packs.size());

  for (tv::GameObject* item : listItemLargeImage) item->setActive(false);
  const int packRows = (p + 3) / 4;
  for (int i = 0; i < n; ++i) {
    tv::GameObject* item =
        slot(listItemLargeImage, static_cast<size_t>(i), itemImageLargeObjSource);
    if (!item) break;
    place(item, listItemImageLargeObj, own[static_cast<size_t>(i)],
          {kPitch * static_cast<float>(i % 4), -kPitch * static_cast<float>(packRows + i / 4), 0});
  }
  for (int k = 0; k < p; ++k) {
    tv::GameObject* item =
        slot(listItemLargeImage, static_cast<size_t>(n + k), itemImageLargeObjSource);
    if (!item) break;
    place(item, listItemImageLargeObj, packs[static_cast<size_t>(k)],
          {kPitch * static_cast<float>(k % 4), -kPitch * static_cast<float>(k / 4), 0});
  }
  if (boxContentLarge) {
    const int m = p / 12 + (p > 11 ? 1 : 0) + (p % 12 > 0 ? 1 : 0);
    const int t = std::max(n + 12 * m - 2, 20);
    const float f = kPitch * static_cast<float>(t / 4 - 5);
    boxContentLarge->setSize({6.8f, f + 10.2f});
    boxContentLarge->setOffset({0, -f / 2});
  }
}

void SetupResource::SelectTab(TypeTab typeTab) {
  SetupImage(typeTab);
  SetupLargeImage(typeTab);
}

void SetupResource::ActiveistLargeImage(bool active) {
  if (listLagreImage) listLagreImage->setActive(active);
  if (listButton) listButton->setActive(!active);
}

void SetupResource::CancelSwipe() {
  if (scrollViewImage) scrollViewImage->holdScroll = false;
}

}  // namespace tarvik

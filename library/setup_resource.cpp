/*
 * Fills two scrolling lists, a strip and a larger grid, with the numbered images of the chosen
 * tab's folders. Folder names lead to sorted textures, textures go into pooled items, and a
 * separate arranging step gives the items their places and sizes the content box that scrolling is
 * bounded by. With a job service, a fill shows what is already decoded and sends the rest to the
 * background; when that arrives, the lists showing the folder are filled again. The counts stored
 * by the last fill let the arranging steps run without loading.
 */
#include "library/setup_resource.h"

#include <algorithm>
#include <charconv>

#include "i18n/language_text.h"
#include "input/scroll_view.h"
#include "library/item_image.h"
#include "platform/core/log.h"
#include "platform/io/resources.h"
#include "platform/render/render_device.h"
#include "platform/scene/game_object.h"
#include "platform/scene/jobs.h"
#include "platform/scene/world.h"

namespace tarvik {
namespace {

// The list's parent is what scrolls, so resetting or keeping a scroll position acts on the parent
// and leaves the list's own offset alone.
tv::Transform* contentOf(tv::GameObject* list) {
  return list ? list->transform().parent() : nullptr;
}

void resetContent(tv::GameObject* list) {
  if (tv::Transform* content = contentOf(list)) content->setLocalPosition({0, 0, 0});
}

// Where a list's content is scrolled to, put back after a refill.
class KeptScroll {
 public:
  explicit KeptScroll(tv::GameObject* list) : content_(contentOf(list)) {
    if (content_) at_ = content_->localPosition();
  }
  // Runs at the end of the enclosing block, after the refill has reset the content to its origin.
  // The content must outlive this object, which holds a plain pointer to it.
  ~KeptScroll() {
    if (content_) content_->setLocalPosition(at_);
  }
  KeptScroll(const KeptScroll&) = delete;
  KeptScroll& operator=(const KeptScroll&) = delete;

 private:
  tv::Transform* content_;
  tv::Vec3 at_;
};

constexpr float kPitch = 1.7f;

// The whole name must be one number that fits: "12" and "007" pass as 12 and 7, while "12a", an
// empty name or an overflowing number fails.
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

// Orders by number and not by text, so "2" comes before "10". Null textures are dropped, and
// images with equal numbers come out in no fixed order.
std::vector<tv::TexturePtr> SetupResource::GetList(const std::vector<tv::TexturePtr>& allImage) {
  std::vector<std::pair<int32_t, tv::TexturePtr>> keyed;
  keyed.reserve(allImage.size());
  for (const auto& tex : allImage) {
    if (!tex) continue;
    int32_t n = 0;
    if (!parseName(tex->name(), n)) {
      // Lists are rebuilt on every tab change, so the set of names limits the warning to one for
      // each name.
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

// Without a job service the folder is loaded before this returns. With one, the result may be
// partial or empty, and arrived fills the lists again once the remaining files are decoded.
std::vector<tv::TexturePtr> SetupResource::loadSorted(const std::string& folder) {
  auto* resources = world().service<tv::Resources>();
  if (!resources) return {};
  if (!world().service<tv::Jobs>()) return GetList(resources->loadFolder(folder));
  if (std::vector<std::filesystem::path> fresh = resources->undecodedInFolder(folder);
      !fresh.empty())
    decodeInBackground(folder, std::move(fresh));
  return GetList(resources->decodedInFolder(folder));
}

void SetupResource::decodeInBackground(const std::string& folder,
                                       std::vector<std::filesystem::path> files) {
  // A folder stays in decoding_ until arrived removes it, so repeated requests, such as the strip
  // and the grid asking for the same folder, start one decode.
  if (!decoding_.insert(folder).second) return;
  auto decoded = std::make_shared<std::vector<tv::TexturePtr>>();
  // The work touches only the file list and the shared result, not this component. The follow-up
  // goes through a handle, so if the component is gone by then the result is dropped.
  world().service<tv::Jobs>()->post([files, decoded] { *decoded = tv::decodeImageFiles(files); },
                                    [self = tv::handleOf(this), folder, files, decoded] {
                                      if (SetupResource* s = self.get())
                                        s->arrived(folder, files, std::move(*decoded));
                                    });
}

void SetupResource::arrived(const std::string& folder,
                            const std::vector<std::filesystem::path>& files,
                            std::vector<tv::TexturePtr> textures) {
  // Removed before the refills below, because they call loadSorted again and could not start
  // another decode of this folder while it is still listed.
  decoding_.erase(folder);
  if (auto* resources = world().service<tv::Resources>()) {
    resources->adopt(files, std::move(textures));
    // The strip and the grid show them soon: their drawing copies are made off the frame.
    if (auto* device = world().service<tv::RenderDevice>())
      device->prepareAhead(world(), resources->decodedInFolder(folder));
  }
  // The tab may have changed during the decode, so the folder is checked against what each list
  // shows now.
  auto shows = [&folder](const std::vector<std::string>& folders) {
    return std::find(folders.begin(), folders.end(), folder) != folders.end();
  };
  // The pictures join the lists where they belong; what is scrolled stays where it is.
  if (shows(stripFolders(stripTab_))) {
    const KeptScroll kept(listItemImageObj);
    SetupImage(stripTab_);
  }
  if (shows(gridFolders(gridTab_))) {
    const KeptScroll kept(listItemImageLargeObj);
    SetupLargeImage(gridTab_);
  }
}

std::vector<std::string> SetupResource::stripFolders(TypeTab typeTab) const {
  if (typeTab != TypeTab::all) return {nameTypeResource[static_cast<int>(typeTab)]};
  return {nameTypeResource[1], nameTypeResource[2], nameTypeResource[3]};
}

// The strip's folders come first and the packs after them; SetupLargeImage relies on this order to
// tell the two apart. With packCount 2, a tab folder "x" is followed by "x-Mua/1" and "x-Mua/2".
std::vector<std::string> SetupResource::gridFolders(TypeTab typeTab) const {
  std::vector<std::string> folders = stripFolders(typeTab);
  if (typeTab != TypeTab::all)
    for (int j = 1; j <= packCount; ++j)
      folders.push_back(nameTypeResource[static_cast<int>(typeTab)] + "-Mua/" + std::to_string(j));
  return folders;
}

// Each folder is sorted by itself, so on the tab for all images the numbers start again with each
// folder.
std::vector<tv::TexturePtr> SetupResource::ownList(TypeTab typeTab) {
  std::vector<tv::TexturePtr> list;
  for (const std::string& folder : stripFolders(typeTab)) AddList(list, loadSorted(folder));
  return list;
}

// Reuses the pool's item i or appends a copy of source. Callers must ask for slots in sequence,
// since a copy lands at the pool's end whatever i is.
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
  // The parent is set before the position, which is measured in the parent's space.
  item->transform().setParent(parent ? &parent->transform() : nullptr);
  item->transform().setLocalPosition(local);
}

namespace {

// Where slot i of a list of columns stands: by rows downwards.
tv::Vec3 cell(int i, int columns) {
  // Slot 5 of 4 columns is column 1, row 1, so it stands at (1.7, -1.7). The column count must be
  // above zero.
  return {kPitch * static_cast<float>(i % columns), -kPitch * static_cast<float>(i / columns), 0};
}

}  // namespace

// Puts the images into consecutive pool slots beginning at from, all at the origin until an
// arranging step spreads them out. Returns how many were placed, which is fewer than the images
// when the pool runs out and there is no source to copy.
int SetupResource::fill(std::vector<tv::GameObject*>& pool, size_t from, tv::GameObject* source,
                        tv::GameObject* parent, const std::vector<tv::TexturePtr>& images) {
  int placed = 0;
  for (const tv::TexturePtr& image : images) {
    tv::GameObject* item = slot(pool, from + static_cast<size_t>(placed), source);
    if (!item) break;
    place(item, parent, image, tv::Vec3::zero());
    ++placed;
  }
  return placed;
}

void SetupResource::SetupImage(TypeTab typeTab) {
  if (!listItemImageObj) return;
  stripTab_ = typeTab;
  resetContent(listItemImageObj);
  const std::vector<tv::TexturePtr> list = ownList(typeTab);
  // The whole pool is hidden first and fill shows what it uses, so going from ten images to six
  // leaves the last four hidden.
  for (tv::GameObject* item : listItemImage) item->setActive(false);
  stripShown_ = fill(listItemImage, 0, itemImageObjSource, listItemImageObj, list);
  ArrangeStrip();
}

// Uses the stored count and loads nothing, so it can run alone after stripColumns changes; zero or
// fewer columns means a single row.
void SetupResource::ArrangeStrip() {
  if (!listItemImageObj) return;
  resetContent(listItemImageObj);
  for (int i = 0; i < stripShown_ && i < static_cast<int>(listItemImage.size()); ++i)
    listItemImage[static_cast<size_t>(i)]->transform().setLocalPosition(
        stripColumns > 0 ? cell(i, stripColumns) : tv::Vec3{kPitch * static_cast<float>(i), 0, 0});
  resizeStripBox(stripShown_);
}

void SetupResource::resizeStripBox(int n) {
  if (!boxContent) return;
  if (stripColumns <= 0) {
    // Ten items give c = 1.7 * 6 = 10.2, a width of 17 and an offset of 5.1. The left edge stays
    // at -3.4 for any count, so the box grows to the right only.
    const float c = kPitch * static_cast<float>(std::max(n - 4, 0));
    boxContent->setSize({6.8f + c, kPitch});
    boxContent->setOffset({c / 2, 0});
    return;
  }
  // Columns down from the list's first item: the box's top edge on that row's top. Across, it
  // reaches a pitch past the columns, so it covers a viewport that ends at the tiles themselves.
  const int rows = (n + stripColumns - 1) / stripColumns;
  const float width = kPitch * static_cast<float>(stripColumns + 1);
  const float height = std::max(kPitch * static_cast<float>(rows), minStripLength);
  const tv::Vec3 first = listItemImageObj->transform().localPosition();
  boxContent->setSize({width, height});
  boxContent->setOffset({first.x - kPitch + width / 2, first.y + kPitch / 2 - height / 2});
}

void SetupResource::SetupLargeImage(TypeTab typeTab) {
  if (!listItemImageLargeObj) return;
  if (textTab)
    if (auto* lt = textTab->getComponent<LanguageText>()) lt->SetKey(typeTabKey(typeTab));

  gridTab_ = typeTab;
  const std::vector<tv::TexturePtr> own = ownList(typeTab);
  std::vector<tv::TexturePtr> packs;
  const std::vector<std::string> folders = gridFolders(typeTab);
  // Starts past the strip's folders, whose images are already in own.
  for (size_t j = stripFolders(typeTab).size(); j < folders.size(); ++j)
    AddList(packs, loadSorted(folders[j]));
  for (tv::GameObject* item : listItemLargeImage) item->setActive(false);
  // Own images first in the pool, then the packs.
  gridOwn_ = fill(listItemLargeImage, 0, itemImageLargeObjSource, listItemImageLargeObj, own);
  // Begins right after the own images, so the two counts are enough for ArrangeGrid to tell which
  // slot holds what.
  gridPacks_ = fill(listItemLargeImage, static_cast<size_t>(gridOwn_), itemImageLargeObjSource,
                    listItemImageLargeObj, packs);
  ArrangeGrid();
}

void SetupResource::ArrangeGrid() {
  if (!listItemImageLargeObj) return;
  resetContent(listItemImageLargeObj);
  const int c = std::max(gridColumns, 1);
  const int n = gridOwn_, p = gridPacks_;
  // The packs fill the first rows; the own images start on the first whole row below them.
  const int packRows = (p + c - 1) / c;
  // With 4 columns, 6 pack images and 3 own ones, the packs take 2 rows and the first own image
  // goes to cell 8, the start of the third row.
  for (int i = 0; i < n + p && i < static_cast<int>(listItemLargeImage.size()); ++i)
    listItemLargeImage[static_cast<size_t>(i)]->transform().setLocalPosition(
        i < n ? cell(i + packRows * c, c) : cell(i - n, c));
  resizeGridBox(n, p);
}

void SetupResource::resizeGridBox(int n, int p) {
  if (!boxContentLarge) return;
  const int c = std::max(gridColumns, 1);
  float f = 0;
  if (c == 4) {
    // Four columns keep the catalogue's own measure of rows.
    const int m = p / 12 + (p > 11 ? 1 : 0) + (p % 12 > 0 ? 1 : 0);
    // For n = 5 and p = 14, m is 3, t is 39 and f is 1.7 * (9 - 5) = 6.8. The floor of 20 keeps f
    // from going below zero.
    const int t = std::max(n + 12 * m - 2, 20);
    f = kPitch * static_cast<float>(t / 4 - 5);
  } else {
    const int rows = (p + c - 1) / c + (n + c - 1) / c;
    f = kPitch * static_cast<float>(std::max(rows - 6, 0));
  }
  // The box is never shorter than the grid's viewport, whose top edge (5.1 above the content's
  // origin on the phone) it keeps as it grows downward.
  const float height = std::max(f + 10.2f, minGridHeight);
  const float top = std::max(10.2f, minGridHeight) / 2;
  boxContentLarge->setSize({kPitch * static_cast<float>(c), height});
  // Offset plus half the height always equals top: a height of 11.9 with top at 5.1 gives an
  // offset of -0.85.
  boxContentLarge->setOffset({0, top - height / 2});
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
  // A drag in progress ends on the scroll view's next processed frame and the content coasts on;
  // with no drag this changes nothing, as the next press sets the flag again.
  if (scrollViewImage) scrollViewImage->holdScroll = false;
}

}  // namespace tarvik

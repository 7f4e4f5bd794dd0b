// The image library: fills the thumbnail strip and the grid with the built-in images of a tab,
// from the resource folders, sorted by their numeric names. Where the world has background
// jobs, a folder's pictures are decoded there, a folder a job, in the order they are first
// shown; the strip and the grid fill in as they arrive (the first frame needs none of them). The
// strip is one row across, or columns down a side panel; the grid has four columns, or as many as
// the screen has room for.
#pragma once

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "library/type_tab.h"
#include "platform/image/texture.h"
#include "platform/physics/colliders.h"
#include "platform/render/renderers.h"
#include "platform/scene/component.h"

namespace tarvik {

class ScrollView;

class SetupResource : public tv::Component {
 public:
  std::array<std::string, 4> nameTypeResource{"", "Chau", "Chi", "PhuKien"};
  tv::GameObject* listItemImageObj = nullptr;
  tv::GameObject* listItemImageLargeObj = nullptr;
  tv::GameObject* itemImageObjSource = nullptr;
  tv::GameObject* itemImageLargeObjSource = nullptr;
  ScrollView* scrollViewImage = nullptr;
  tv::GameObject* listLagreImage = nullptr;
  tv::GameObject* listButton = nullptr;
  tv::BoxCollider2D* boxContent = nullptr;
  tv::BoxCollider2D* boxContentLarge = nullptr;
  tv::TextLabel* textTab = nullptr;
  std::vector<tv::GameObject*> listItemImage;
  std::vector<tv::GameObject*> listItemLargeImage;
  // Pack folders per category; 0 or less means none.
  int32_t packCount = 3;
  // Set by the layout. 0: the strip is one row across; otherwise that many columns down.
  int stripColumns = 0;
  float minStripLength = 0;  // a strip of columns is at least this long
  int gridColumns = 4;
  float minGridHeight = 10.2f;  // the grid's content is at least this high

  void start() override;

  void SetupImage(TypeTab typeTab);
  void SetupLargeImage(TypeTab typeTab);
  void SelectTab(TypeTab typeTab);
  void ActiveistLargeImage(bool active);
  void CancelSwipe();
  // Places the shown items again for the current columns, the contents at their start.
  void ArrangeStrip();
  void ArrangeGrid();
  // The textures sorted ascending by the number their names parse to. Textures whose names are
  // not decimal numbers are left out (and logged once).
  std::vector<tv::TexturePtr> GetList(const std::vector<tv::TexturePtr>& allImage);
  static void AddList(std::vector<tv::TexturePtr>& list1, const std::vector<tv::TexturePtr>& list2);

 private:
  std::vector<tv::TexturePtr> loadSorted(const std::string& folder);
  // The resource folders a tab shows in the strip, and in the grid.
  std::vector<std::string> stripFolders(TypeTab typeTab) const;
  std::vector<std::string> gridFolders(TypeTab typeTab) const;
  void decodeInBackground(const std::string& folder, std::vector<std::filesystem::path> files);
  void arrived(const std::string& folder, const std::vector<std::filesystem::path>& files,
               std::vector<tv::TexturePtr> textures);
  std::vector<tv::TexturePtr> ownList(TypeTab typeTab);
  tv::GameObject* slot(std::vector<tv::GameObject*>& pool, size_t i, tv::GameObject* source);
  void place(tv::GameObject* item, tv::GameObject* parent, const tv::TexturePtr& image,
             tv::Vec3 local);

  // Shows images in the pool's slots from `from` on, under parent; the number shown.
  int fill(std::vector<tv::GameObject*>& pool, size_t from, tv::GameObject* source,
           tv::GameObject* parent, const std::vector<tv::TexturePtr>& images);
  void resizeStripBox(int n);
  void resizeGridBox(int own, int packs);

  std::set<std::string> reportedNames_;
  int stripShown_ = 0, gridOwn_ = 0, gridPacks_ = 0;
  TypeTab stripTab_ = TypeTab::all, gridTab_ = TypeTab::all;
  std::set<std::string> decoding_;  // folders with a job under way
};

}  // namespace tarvik

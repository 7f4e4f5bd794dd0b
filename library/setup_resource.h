// The image library: fills the thumbnail strip and the four-column grid with the built-in
// images of a tab, from the resource folders, sorted by their numeric names.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "library/type_tab.h"
#include "platform/physics/colliders.h"
#include "platform/render/renderers.h"
#include "platform/render/texture.h"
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

  void start() override;

  void SetupImage(TypeTab typeTab);
  void SetupLargeImage(TypeTab typeTab);
  void SelectTab(TypeTab typeTab);
  void ActiveistLargeImage(bool active);
  void CancelSwipe();
  // The textures sorted ascending by the number their names parse to. Textures whose names are
  // not decimal numbers are left out (and logged once).
  std::vector<tv::TexturePtr> GetList(const std::vector<tv::TexturePtr>& allImage);
  static void AddList(std::vector<tv::TexturePtr>& list1, const std::vector<tv::TexturePtr>& list2);

 private:
  std::vector<tv::TexturePtr> loadSorted(const std::string& folder);
  std::vector<tv::TexturePtr> ownList(TypeTab typeTab);
  tv::GameObject* slot(std::vector<tv::GameObject*>& pool, size_t i, tv::GameObject* source);
  void place(tv::GameObject* item, tv::GameObject* parent, const tv::TexturePtr& image,
             tv::Vec3 local);

  std::set<std::string> reportedNames_;
};

}  // namespace tarvik

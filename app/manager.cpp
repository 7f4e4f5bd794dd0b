#include "app/manager.h"

#include "canvas/control_item.h"
#include "canvas/create_layer.h"
#include "canvas/image.h"
#include "canvas/save_step.h"
#include "platform/core/log.h"
#include "platform/render/renderers.h"

namespace tarvik {

tv::Handle<Manager> Manager::instance;

void Manager::awake() {
  instance = tv::handleOf(this);
  controlItem = getComponent<ControlItem>();
  createLayer = getComponent<CreateLayer>();
  saveStep = getComponent<::tarvik::SaveStep>();
  if (!controlItem || !createLayer || !saveStep)
    tv::logError("Manager on '" + gameObject().name() +
                 "' is missing its layer controller, layer factory or history");
}

void Manager::DoneErase() {
  if (controlItem) controlItem->setTool(Tool::autoSelect);
}

void Manager::DeleteImage() {
  if (!controlItem) return;
  DoneErase();
  controlItem->DeleteImage();
  SaveStep();
}

tv::GameObject* Manager::CreateNewLayer(const tv::TexturePtr& image) {
  if (!createLayer) return nullptr;
  DoneErase();
  tv::GameObject* layer = createLayer->CreateNewLayer(image);
  if (layer) SaveStep();
  return layer;
}

void Manager::SaveStep() {
  if (saveStep) saveStep->SaveState();
}

void Manager::UnDo() {
  if (!saveStep) return;
  DoneErase();
  saveStep->Undo();
}

void Manager::ReDo() {
  if (!saveStep) return;
  DoneErase();
  saveStep->Redo();
}

void Manager::LockLayer() {
  tv::GameObject* sel = controlItem ? controlItem->ItemControl() : nullptr;
  if (!sel) return;
  Image* image = sel->getComponent<Image>();
  const Tool next = controlItem->tool() == Tool::lockLayer ? Tool::autoSelect : Tool::lockLayer;
  if (image) image->tool = next;
  controlItem->setTool(next);
}

void Manager::FlipX() {
  tv::GameObject* sel = controlItem ? controlItem->ItemControl() : nullptr;
  if (!sel) return;
  tv::Vec3 s = sel->transform().localScale();
  s.x = -s.x;
  sel->transform().setLocalScale(s);
}

void Manager::FlipY() {
  tv::GameObject* sel = controlItem ? controlItem->ItemControl() : nullptr;
  if (!sel) return;
  tv::Vec3 s = sel->transform().localScale();
  s.y = -s.y;
  sel->transform().setLocalScale(s);
}

void Manager::DuplicateLayer() {
  tv::GameObject* source = controlItem ? controlItem->ItemControl() : nullptr;
  if (!source || !createLayer) return;
  auto* sourceRenderer = source->getComponent<tv::SpriteRenderer>();
  if (!sourceRenderer || !sourceRenderer->sprite()) {
    tv::logWarning("DuplicateLayer: '" + source->name() + "' has no picture to copy");
    return;
  }
  DoneErase();
  tv::GameObject* copy = createLayer->CreateNewLayer(sourceRenderer->sprite()->texture());
  if (!copy) return;
  tv::Transform& t = copy->transform();
  t.setPosition(source->transform().position() + tv::Vec3{0.3f, 0.3f, 0});
  t.setLocalScale(t.parent() == &source->transform() ? tv::Vec3::one()
                                                     : source->transform().localScale());
  t.setRotationZ(source->transform().rotationZ());
  const tv::Material* material = sourceRenderer->drawMaterial();
  const tv::TexturePtr mask = material ? material->getTexture(tv::kMaskTex) : nullptr;
  if (mask) copy->getComponent<Image>()->SetMask(*mask);
  controlItem->SetItemControl(copy);
  SaveStep();
}

}  // namespace tarvik

/*
 * Turns user commands into calls on the components beside it. awake looks these up once and any of
 * them may be null, so commands test a pointer before using it. Commands that add or remove a
 * layer end erase mode through DoneErase, do their work, then record through SaveStep, so a step
 * holds a finished state. Tapped, dragged and imported pictures go through CreateNewLayer and its
 * memory check. DuplicateLayer repeats that sequence itself, because it has more to copy before
 * the step is taken. Where a callback needs the hub or the draft keeper after a wait, it can hold
 * a handle, which turns up empty once the object is gone.
 */
#include "app/manager.h"

#include "ads/links.h"
#include "app/draft/draft_keeper.h"
#include "app/menu.h"
#include "canvas/composition_memory.h"
#include "canvas/control_item.h"
#include "canvas/create_layer.h"
#include "canvas/erase_image.h"
#include "canvas/image.h"
#include "canvas/save_step.h"
#include "i18n/language_manager.h"
#include "input/scroll_view.h"
#include "library/setup_resource.h"
#include "media/image_load_device.h"
#include "media/load_image_by_camera.h"
#include "media/request_permission_android.h"
#include "media/save_share.h"
#include "media/take_photo.h"
#include "notice/notice.h"
#include "notice/toast.h"
#include "platform/core/log.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "platform/services/app_control.h"

namespace tarvik {

tv::Handle<Manager> Manager::instance;

Manager::Manager() : linkApp(outboundLinks().appStore), memoryBudget(kCompositionBudget) {}

void Manager::awake() {
  instance = tv::handleOf(this);
  loadImage = getComponent<ImageLoadDevice>();
  controlItem = getComponent<ControlItem>();
  createLayer = getComponent<CreateLayer>();
  menu = getComponent<Menu>();
  saveStep = getComponent<::tarvik::SaveStep>();
  takePhoto = getComponent<::tarvik::TakePhoto>();
  setupResource = getComponent<SetupResource>();
  loadImageByCamera = getComponent<LoadImageByCamera>();
  notice = getComponent<Notice>();
  eraseImage = getComponent<EraseImage>();
  saveShare = getComponent<SaveShare>();
  draftKeeper = getComponent<DraftKeeper>();
  // A missing component is only logged here; the commands that need it then return early or skip
  // that part.
  if (!controlItem || !createLayer || !saveStep)
    tv::logError("Manager on '" + gameObject().name() +
                 "' is missing its layer controller, layer factory or history");
  // The photo sources change the screen through the hub.
  const auto setState = [self = tv::handleOf(this)](MenuState s) {
    // The handle gives nullptr once the hub is destroyed, so a late screen change from a photo
    // source is dropped.
    if (Manager* m = self.get()) m->SetStateMenu(s);
  };
  if (loadImage) loadImage->setStateMenu = setState;
  if (loadImageByCamera) loadImageByCamera->setStateMenu = setState;
}

// A non-null result also proves that controlItem is set, so callers that have checked it use the
// controller without a second test.
tv::GameObject* Manager::selected() const {
  return controlItem ? controlItem->ItemControl() : nullptr;
}

bool Manager::fitsMemoryBudget(const tv::Texture2D& picture) const {
  // Without a factory or a history there is nothing to measure, so the picture passes;
  // CreateNewLayer deals with a missing factory itself.
  if (!createLayer || !saveStep) return true;
  const LayerRoom room = roomForLayer(controlItem ? controlItem->mainBG : nullptr, *createLayer,
                                      *saveStep, picture, memoryBudget);
  if (!room.fits) {
    // Shifting by 20 turns bytes into whole megabytes and drops the rest: 5,767,168 bytes (5.5 MB)
    // are logged as 5. The logged figures can therefore seem to add up to less than was really
    // measured.
    tv::logWarning("no layer added: the composition holds " + std::to_string(room.held >> 20) +
                   " MB of pictures and masks, and another " + std::to_string(room.added >> 20) +
                   " MB would pass its budget of " + std::to_string(memoryBudget >> 20) + " MB");
    showToast(world(), "toastMemoryFull");
  }
  return room.fits;
}

void Manager::LoadImage() {
  if (!loadImage) return;
  RequestPermissionAndroid::RequestPermission(tv::Permission::readPictures,
                                              [this] { loadImage->LoadImageBG(); });
}

void Manager::SetStateMenu(MenuState menuState) {
  // The camera runs only while its screen is up: however the screen is left, the device goes
  // (its light off), and opening the screen again starts a new stream.
  if (menuState != MenuState::takePhoto && loadImageByCamera) loadImageByCamera->CloseWebcam();
  if (menu) menu->setMenuState(menuState);
}

void Manager::EraseLayer() {
  tv::GameObject* sel = selected();
  if (!sel) return;
  // Opening again would detach the open layer's children a second time.
  if (eraseImage && eraseImage->erasing()) DoneErase();
  controlItem->StopAutoOffItem();
  // The tool is set before Erase is tried, and erasing() is asked afterwards, since that is how a
  // refusal shows; the tool then goes back to autoSelect.
  controlItem->setTool(Tool::erase);
  if (eraseImage) eraseImage->Erase(*sel);
  // A layer that cannot be erased keeps the normal tools.
  if (!eraseImage || !eraseImage->erasing()) controlItem->setTool(Tool::autoSelect);
}

// Callable at any time, which lets other commands call it without asking whether a layer is open.
// The controller's tool becomes autoSelect whatever it was, so lockLayer ends here too.
void Manager::DoneErase() {
  if (controlItem) controlItem->setTool(Tool::autoSelect);
  if (eraseImage) eraseImage->Done();
}

void Manager::DeleteImage() {
  if (!controlItem) return;
  // Deleting while a layer is open for erasing gives two steps: the erase is closed and recorded
  // first, then the deletion.
  DoneErase();
  controlItem->DeleteImage();
  SaveStep();
}

void Manager::ShowConfirmCancelImage() {
  DoneErase();
  if (controlItem) controlItem->SetItemControl(nullptr);
  if (!notice) return;
  // The callback captures the world and a handle to the draft keeper rather than the hub, so it
  // does not depend on this object when OK is pressed.
  tv::World& w = world();
  // The reload happens at the start of the next frame, after this hub is gone.
  notice->ShowPopUp(kKeyDiscard, [&w, keeper = tv::handleOf(draftKeeper)] {
    // The picture is thrown away, its draft with it.
    if (DraftKeeper* k = keeper.get()) k->Discard();
    w.loadScene(w.activeSceneName());
  });
}

void Manager::HuyBoAnh() {
  if (notice) notice->OK();
}

void Manager::GiuLaiAnh() {
  if (notice) notice->Cancel();
}

void Manager::CreateAndSetNewLayer(const tv::TexturePtr& image) {
  // Scrolling is released even when no layer comes of the drag.
  OffScrollView();
  tv::GameObject* item = CreateNewLayer(image);
  if (item && controlItem) controlItem->MoveItem(item);
}

tv::GameObject* Manager::CreateNewLayer(const tv::TexturePtr& image) {
  if (!createLayer) return nullptr;
  // Erase mode ends before the budget is checked, so a refused picture still closes the open
  // layer, and the sum is taken with that layer put back.
  DoneErase();
  // A null image has no size to measure and goes straight to the factory.
  if (image && !fitsMemoryBudget(*image)) return nullptr;
  tv::GameObject* layer = createLayer->CreateNewLayer(image);
  // A step is recorded only for a layer that exists, so a refusal adds nothing to the history.
  if (layer) SaveStep();
  return layer;
}

void Manager::SaveStep() {
  if (saveStep) saveStep->SaveState();
}

void Manager::UnDo() {
  if (!saveStep) return;
  // Closing an open erase records it first, so this undo takes back that erase and not the edit
  // before it.
  DoneErase();
  saveStep->Undo();
}

void Manager::ReDo() {
  if (!saveStep) return;
  DoneErase();
  saveStep->Redo();
}

void Manager::SaveImage() {
  DoneErase();
  if (controlItem) controlItem->SetItemControl(nullptr);
  if (takePhoto) takePhoto->SavePhoto();
}

void Manager::ExitPreview() {
  if (takePhoto) takePhoto->ExitPreview();
}

void Manager::OffScrollView() {
  if (setupResource && setupResource->scrollViewImage)
    setupResource->scrollViewImage->holdScroll = false;
}

bool Manager::InBound() const {
  return controlItem && controlItem->InBound();
}

void Manager::OpenWebcam() {
  RequestPermissionAndroid::RequestPermission(tv::Permission::camera, [this] {
    // takePhoto is the one state for which SetStateMenu leaves the camera alone; the stream is
    // opened after the screen is up.
    SetStateMenu(MenuState::takePhoto);
    if (loadImageByCamera) loadImageByCamera->OpenWebcam();
  });
}

void Manager::TakePhoto() {
  if (loadImageByCamera) loadImageByCamera->TakePhoto();
}

void Manager::SelectPhotoGraph() {
  if (loadImageByCamera) loadImageByCamera->SelectPhoto();
}

void Manager::SaveImageToDisk(tv::GalleryService::SaveHandler callBack) {
  if (saveShare) saveShare->SaveImageToDisk(std::move(callBack));
}

std::string Manager::GetFormatName(const std::string& nameText) const {
  return SaveShare::GetFormatName(nameText);
}

void Manager::SharePhoto() {
  if (saveShare) saveShare->SharePhoto();
}

void Manager::ShareLibrary() {
  if (saveShare) saveShare->ShareLibrary();
}

void Manager::OpenLink(const std::string& url) {
  openLink(world(), url);
}

void Manager::GotoGroupFB() {
  OpenLink(outboundLinks().communityGroup);
}

void Manager::Rate() {
  OpenLink(linkApp);
}

void Manager::Feedback() {
  OpenLink(linkApp);
}

void Manager::Quit() {
  if (!notice) return;
  tv::World& w = world();
  // The service is looked up when OK is pressed, and only the world is captured for it.
  notice->ShowPopUp(kKeyQuit, [&w] {
    if (tv::AppControl* app = w.service<tv::AppControl>())
      app->quit();
    else
      tv::logError("cannot quit: no application control is installed");
  });
}

void Manager::SelectTabImage(TypeTab typeTab) {
  if (!setupResource) return;
  setupResource->ActiveistLargeImage(true);
  setupResource->SetupImage(typeTab);
  setupResource->SetupLargeImage(typeTab);
}

void Manager::ShowChooserTabImage() {
  DoneErase();
  SetStateMenu(MenuState::largeImage);
  if (setupResource) setupResource->ActiveistLargeImage(false);
}

void Manager::LockLayer() {
  tv::GameObject* sel = selected();
  if (!sel) return;
  Image* image = sel->getComponent<Image>();
  // The controller's tool decides, not the image's: autoSelect becomes lockLayer, a second call
  // gives autoSelect again, and any other tool also leads to lockLayer. Image and controller then
  // receive the same value.
  const Tool next = controlItem->tool() == Tool::lockLayer ? Tool::autoSelect : Tool::lockLayer;
  if (image) image->tool = next;
  controlItem->setTool(next);
}

void Manager::FlipX() {
  tv::GameObject* sel = selected();
  if (!sel) return;
  tv::Vec3 s = sel->transform().localScale();
  // Only the sign changes, so the size stays and a second flip restores the layer: 1.5 becomes
  // -1.5, then 1.5 again.
  s.x = -s.x;
  sel->transform().setLocalScale(s);
}

void Manager::FlipY() {
  tv::GameObject* sel = selected();
  if (!sel) return;
  tv::Vec3 s = sel->transform().localScale();
  s.y = -s.y;
  sel->transform().setLocalScale(s);
}

void Manager::DuplicateLayer() {
  tv::GameObject* source = selected();
  if (!source || !createLayer) return;
  auto* sourceRenderer = source->getComponent<tv::SpriteRenderer>();
  if (!sourceRenderer || !sourceRenderer->sprite()) {
    tv::logWarning("DuplicateLayer: '" + source->name() + "' has no picture to copy");
    return;
  }
  DoneErase();
  if (!fitsMemoryBudget(*sourceRenderer->sprite()->texture())) return;
  // The factory is called directly, because the hub's own CreateNewLayer would record a step
  // before the copy is placed and masked.
  tv::GameObject* copy = createLayer->CreateNewLayer(sourceRenderer->sprite()->texture());
  if (!copy) return;
  tv::Transform& t = copy->transform();
  t.setPosition(source->transform().position() + tv::Vec3{0.3f, 0.3f, 0});
  // A copy parented to the source already inherits its scale, so its local scale must be one: with
  // a source scaled by 2, copying the value would draw it at 4. Under another parent the source's
  // local scale is copied, and its negative signs carry the flips over.
  t.setLocalScale(t.parent() == &source->transform() ? tv::Vec3::one()
                                                     : source->transform().localScale());
  t.setRotationZ(source->transform().rotationZ());
  const tv::Material* material = sourceRenderer->drawMaterial();
  // A layer with no material or no mask texture skips the mask copy.
  const tv::TexturePtr mask = material ? material->getTexture(tv::kMaskTex) : nullptr;
  if (mask) {
    Image* image = copy->getComponent<Image>();
    image->SetMask(*mask);
    // The copy equals the source's mask, so the history may share the source's recorded copy.
    if (saveStep) saveStep->sharesCopy(mask, image->mask());
  }
  controlItem->SetItemControl(copy);
  // Recorded last, so one step covers the copy with its placement and mask.
  SaveStep();
}

void Manager::ImportLayer() {
  if (!loadImage) return;
  loadImage->LoadImage([self = tv::handleOf(this)](const tv::TexturePtr& tex) {
    if (Manager* m = self.get()) m->OnImportLayer(tex);
  });
}

void Manager::OnImportLayer(const tv::TexturePtr& tex) {
  if (!tex) return;
  tv::GameObject* layer = CreateNewLayer(tex);
  // When the layer was refused this is nullptr, which clears the selection; the editing screen is
  // shown all the same.
  if (controlItem) controlItem->SetItemControl(layer);
  SetStateMenu(MenuState::handleImage);
}

void Manager::ContinueDraft() {
  if (draftKeeper) draftKeeper->Continue();
}

void Manager::ChangeLanguage() {
  LanguageManager* languages = LanguageManager::Instance(world());
  if (!languages) {
    tv::logWarning("the language cannot change: the scene has no LanguageManager");
    return;
  }
  languages->setLanguage(nextLanguage(languages->language()));
}

}  // namespace tarvik

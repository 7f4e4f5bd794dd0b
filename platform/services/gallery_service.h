// The device's photo gallery: its permission, an asynchronous image picker, loading a picked
// file at a bounded size and saving a picture into an album.
#pragma once

#include <functional>
#include <string>

#include "platform/render/texture.h"

namespace tv {

class GalleryService {
 public:
  using PickHandler = std::function<void(const std::string& path)>;
  using SaveHandler = std::function<void(bool ok)>;

  virtual ~GalleryService() = default;

  // Asks for access to the pictures; true when it is granted.
  virtual bool requestPermission() = 0;
  // Shows the picker. onPicked runs in a later frame on the main thread with the chosen
  // file, or "" when the user cancelled. A new pick replaces one still open (the earlier
  // handler then gets "").
  virtual void pickImage(const std::string& title, const std::string& mime, int maxSize,
                         PickHandler onPicked) = 0;
  // A pick is open: its picker is what the user sees and answers.
  virtual bool picking() const { return false; }
  // The picture at path, its longest side at most maxSize (0 = no bound), or nullptr
  // (logged) when it cannot be read.
  virtual TexturePtr loadImage(const std::string& path, int maxSize) = 0;
  // Writes the picture into the album; a name ending in ".png" stores a PNG. done (may be
  // empty) learns whether it was written.
  virtual void saveToAlbum(const Texture2D& picture, const std::string& album,
                           const std::string& fileName, SaveHandler done) = 0;
};

}  // namespace tv

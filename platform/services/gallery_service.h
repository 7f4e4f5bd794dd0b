// The device's photo gallery: its permission, an asynchronous image picker, loading a picked
// file at a bounded size and saving a picture into an album.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/image/texture.h"
#include "platform/io/picture_copies.h"
#include "platform/io/write_problem.h"

namespace tv {

// What became of a picture saved into the album.
struct SaveResult {
  std::optional<std::filesystem::path> path;  // the file written (its name may have a number)
  WriteProblem problem = WriteProblem::none;  // why nothing was written
  bool ok() const { return path.has_value(); }
};

class GalleryService {
 public:
  using PickHandler = std::function<void(const std::string& path)>;
  using SaveHandler = std::function<void(const SaveResult&)>;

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
  // The picture at path decoded once: its longest side at most maxSize (0 = no bound) and,
  // when fullSize is larger and so is the picture, a copy within fullSize for the saved
  // picture; or no picture (logged) and why. Called on background jobs: safe on any thread.
  virtual PictureCopies loadPicture(const std::string& path, int maxSize, int fullSize) = 0;
  // The picture at path within maxSize, or nullptr (logged) when it cannot be read.
  TexturePtr loadImage(const std::string& path, int maxSize) {
    return loadPicture(path, maxSize, 0).editing;
  }
  // Writes the picture into the album (a name ending in ".png" stores a PNG), away from the
  // main thread where the world has background jobs; done (may be empty) learns on the main
  // thread what became of it. The picture must not change meanwhile.
  virtual void saveToAlbum(ConstTexturePtr picture, const std::string& album,
                           const std::string& fileName, SaveHandler done) = 0;
};

}  // namespace tv

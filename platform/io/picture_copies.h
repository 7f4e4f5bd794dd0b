// A photo decoded once into the two copies the app keeps of it: a small one to edit and,
// where the photo is larger than that, a sharp one for the saved picture, made from the same
// decoded pixels.
#pragma once

#include <filesystem>

#include "platform/image/texture.h"
#include "platform/io/image_loader.h"

namespace tv {

struct PictureCopies {
  TexturePtr editing;  // longest side at most the editing bound
  TexturePtr full;     // longest side at most the full bound; none when no larger than editing
  ImageProblem problem = ImageProblem::none;
};

// The picture at path within editingSide and fullSide (0: no full copy). Safe on any thread.
PictureCopies decodePictureCopies(const std::filesystem::path& path, int editingSide, int fullSide);

// picture shrunk by area averaging so that its longest side is at most side (the same
// texture when it already is).
TexturePtr shrinkToSide(const TexturePtr& picture, int side);

}  // namespace tv

/*
 * Drives the scripted gallery as a frame loop would: pickImage opens a pick, answer queues a path,
 * and beginFrame is where the two meet and the callback runs. The tests hold that order from both
 * sides, since an answer may come before or after its pick. Loading and album saves, inline or
 * through Jobs, are checked on files in a temporary folder.
 */
#include "platform/services/fake/scripted_gallery.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/jobs.h"
#include "support/picture_files.h"

namespace tv {
namespace {

using testing_support::TempFolder;

TEST(ScriptedGallery, AnAnswerReachesThePickAtTheNextFrame) {
  TempFolder dir("gallery");
  ScriptedGallery g(dir.path());
  std::vector<std::string> got;
  g.pickImage("Select Image", "image/*", 512, [&](const std::string& p) { got.push_back(p); });
  EXPECT_TRUE(g.pickOpen());
  g.beginFrame();  // nothing answered yet: the pick stays open
  EXPECT_TRUE(got.empty());
  g.answer("/some/photo.png");
  EXPECT_TRUE(got.empty());  // not inside the answer call
  g.beginFrame();
  EXPECT_EQ(got, std::vector<std::string>{"/some/photo.png"});
  EXPECT_FALSE(g.pickOpen());
  ASSERT_EQ(g.pickRequests().size(), 1u);
  EXPECT_EQ(g.pickRequests()[0].title, "Select Image");
  EXPECT_EQ(g.pickRequests()[0].mime, "image/*");
  EXPECT_EQ(g.pickRequests()[0].maxSize, 512);
}

TEST(ScriptedGallery, CancelAnswersWithAnEmptyPath) {
  TempFolder dir("gallery");
  ScriptedGallery g(dir.path());
  std::optional<std::string> got;
  g.pickImage("t", "image/*", 512, [&](const std::string& p) { got = p; });
  g.answer("");
  g.beginFrame();
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, "");
}

TEST(ScriptedGallery, AnAnswerGivenEarlyWaitsForThePick) {
  TempFolder dir("gallery");
  ScriptedGallery g(dir.path());
  g.answer("/a.png");
  // With no pick open the frame leaves the answer queued instead of dropping it, and the pick
  // opened later takes it.
  g.beginFrame();
  EXPECT_TRUE(g.answerQueued());
  std::string got;
  g.pickImage("t", "image/*", 512, [&](const std::string& p) { got = p; });
  EXPECT_EQ(got, "");  // never inside pickImage
  g.beginFrame();
  EXPECT_EQ(got, "/a.png");
  EXPECT_FALSE(g.answerQueued());
}

TEST(ScriptedGallery, ANewPickCancelsTheOpenOne) {
  TempFolder dir("gallery");
  ScriptedGallery g(dir.path());
  std::vector<std::string> first, second;
  g.pickImage("t", "image/*", 512, [&](const std::string& p) { first.push_back(p); });
  // The replaced pick hears nothing here; its callback runs once at the next beginFrame with an
  // empty path, the same result as a cancel.
  g.pickImage("t", "image/*", 512, [&](const std::string& p) { second.push_back(p); });
  EXPECT_TRUE(first.empty());
  g.answer("/b.png");
  g.beginFrame();
  EXPECT_EQ(first, std::vector<std::string>{""});
  EXPECT_EQ(second, std::vector<std::string>{"/b.png"});
}

TEST(ScriptedGallery, LoadsPicturesAtTheirBound) {
  TempFolder dir("gallery");
  ScriptedGallery g(dir.path());
  const auto file = testing_support::writePng(dir.path() / "wide.png", 1024, 512, {9, 8, 7, 255});
  // The longer side sets the scale: 1024 is halved to the bound of 512, and 512 follows to 256.
  TexturePtr t = g.loadImage(file.string(), 512);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 512);
  EXPECT_EQ(t->height(), 256);
  setLogQuiet(true);
  EXPECT_FALSE(g.loadImage((dir.path() / "missing.png").string(), 512));
  EXPECT_FALSE(g.loadImage("", 512));
  setLogQuiet(false);
}

TEST(ScriptedGallery, SavesIntoItsAlbumAndReports) {
  TempFolder dir("gallery");
  auto picture = std::make_shared<const Texture2D>(testing_support::plainTexture(4, 4, {}));
  for (bool onJobs : {false, true}) {
    // Declared before the gallery that is given its address, so that it is destroyed after it.
    Jobs jobs(Jobs::Mode::settledEachFrame);
    ScriptedGallery g(dir.path() / (onJobs ? "jobs" : "inline"), onJobs ? &jobs : nullptr);
    std::vector<SaveResult> results;
    auto keep = [&](const SaveResult& r) { results.push_back(r); };
    g.saveToAlbum(picture, "Tarvik", "a.png", keep);
    setLogQuiet(true);
    // The name climbs out of the album, so this save must report a problem and add nothing to the
    // saved list.
    g.saveToAlbum(picture, "Tarvik", "../a.png", keep);
    setLogQuiet(false);
    // Without a callback the save still happens. So two results come from the first two saves,
    // while the two saved files come from the first and this one, which becomes a_2.png because
    // a.png is taken.
    g.saveToAlbum(picture, "Tarvik", "a.png", {});
    // On jobs nothing is known before the frame ends.
    EXPECT_EQ(results.size(), onJobs ? 0u : 2u);
    jobs.endFrame();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].path, dir.path() / (onJobs ? "jobs" : "inline") / "Tarvik" / "a.png");
    EXPECT_FALSE(results[1].ok());
    EXPECT_EQ(results[1].problem, WriteProblem::failed);
    ASSERT_EQ(g.album().saved().size(), 2u);
    EXPECT_EQ(g.album().saved()[1].filename(), "a_2.png");
  }
}

}  // namespace
}  // namespace tv

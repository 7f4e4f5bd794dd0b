/*
 * Checks three service fakes by what they record and how they answer: the share fake keeps each
 * argument and reports handedOver before share returns, the URL opener keeps the address it
 * accepted, and the permission fake answers inside the request call. No frame has to pass before a
 * result is read.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/services/fake/fake_share.h"
#include "platform/services/fake/fake_url_opener.h"
#include "platform/services/granting_permissions.h"

namespace tv {
namespace {

TEST(FakeShare, RecordsEveryValueInOrder) {
  FakeShare share;
  ShareService& s = share;
  std::vector<ShareResult::Outcome> outcomes;
  s.share("Share Image", "/data/PhotoCache.png", "", "TARVIK PREVIEW", "image/png", true,
          "Select sharing app", [&](const ShareResult& r) { outcomes.push_back(r.outcome); });
  ASSERT_EQ(share.requests().size(), 1u);
  EXPECT_EQ(outcomes, std::vector{ShareResult::Outcome::handedOver});
  const ShareRequest& r = share.requests()[0];
  EXPECT_EQ(r.body, "Share Image");
  EXPECT_EQ(r.filePath, "/data/PhotoCache.png");
  EXPECT_EQ(r.link, "");
  EXPECT_EQ(r.subject, "TARVIK PREVIEW");
  EXPECT_EQ(r.mime, "image/png");
  EXPECT_TRUE(r.chooser);
  EXPECT_EQ(r.chooserTitle, "Select sharing app");
}

TEST(FakeUrlOpener, RecordsWebAddressesAndRefusesTheRest) {
  FakeUrlOpener urls;
  EXPECT_TRUE(urls.openUrl("https://example.org/a"));
  setLogQuiet(true);
  clearLoggedLines();
  // A refusal logs one line, so the log is cleared first and the count of 1 belongs to this call
  // alone.
  EXPECT_FALSE(urls.openUrl("file:///etc/passwd"));
  setLogQuiet(false);
  EXPECT_EQ(loggedLines().size(), 1u);
  EXPECT_EQ(urls.opened(), std::vector<std::string>{"https://example.org/a"});
}

TEST(GrantingPermissions, AnswersAtOnce) {
  GrantingPermissions p;
  int answers = 0;
  // A grant adds 1 and a refusal 100, so a sum of 1 means exactly one answer, and that a grant.
  p.request(Permission::camera, [&](bool granted) { answers += granted ? 1 : 100; });
  p.request(Permission::writePictures, {});
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(p.requests(), 2);
  EXPECT_TRUE(p.granted(Permission::readPictures));
}

}  // namespace
}  // namespace tv

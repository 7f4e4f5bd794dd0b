/*
 * Runs isWebAddress over a table of strings and expected verdicts. Full http, https and mailto
 * addresses pass, the scheme in capitals too; a bare scheme, other schemes, paths, options and
 * addresses holding a space or newline are refused.
 */
#include "platform/services/web_address.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

struct Case {
  const char* url;
  bool ok;
};

class WebAddress : public testing::TestWithParam<Case> {};

TEST_P(WebAddress, OnlyWebAndMailAddressesPass) {
  // Case has no printer for gtest, so the streamed address is what names the failing row.
  EXPECT_EQ(isWebAddress(GetParam().url), GetParam().ok) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WebAddress,
    testing::Values(Case{"https://play.google.com/store/apps/details?id=app.tarvik.bonsai", true},
                    Case{"http://example.org/", true}, Case{"HTTPS://EXAMPLE.ORG", true},
                    Case{"mailto:someone@example.org", true}, Case{"https://", false},
                    Case{"", false}, Case{"file:///etc/passwd", false},
                    Case{"javascript:alert(1)", false}, Case{"--help", false},
                    Case{"/usr/bin/xterm", false}, Case{"https://a.org/x y", false},
                    Case{"https://a.org/\n--new-window", false}, Case{"ftp://a.org", false}));

}  // namespace
}  // namespace tv

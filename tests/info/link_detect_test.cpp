// SPDX-License-Identifier: GPL-3.0-or-later
#include "info/link_detect.h"

#include <gtest/gtest.h>

#include <string>

namespace sonorix {
namespace {

struct LinkCase {
    std::string text;
    std::vector<std::string> links;
};

std::vector<std::string> Texts(std::string_view text) {
    std::vector<std::string> out;
    for (const LinkSpan& span : FindLinks(text)) out.emplace_back(text.substr(span.start, span.length));
    return out;
}

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.text; }

class LinkDetect : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkDetect, FindsTheMarkedAddresses) { EXPECT_EQ(Texts(GetParam().text), GetParam().links); }

INSTANTIATE_TEST_SUITE_P(
    Table, LinkDetect,
    ::testing::Values(
        LinkCase{"https://example.org/a?b=c", {"https://example.org/a?b=c"}},
        LinkCase{"see http://example.org/x. Then", {"http://example.org/x"}},
        LinkCase{"(www.example.org), ftp://f.example.org/!?", {"www.example.org", "ftp://f.example.org/"}},
        LinkCase{"mail mailto:someone@example.org;", {"mailto:someone@example.org"}},
        LinkCase{"HTTPS://EXAMPLE.ORG", {"HTTPS://EXAMPLE.ORG"}},
        LinkCase{"a http://x.org\r\nwww.y.org\tz", {"http://x.org", "www.y.org"}},
        LinkCase{"http:// and www. alone", {}},
        LinkCase{"xhttp://x.org nowww.y.org", {}},
        LinkCase{"the PI (3.1415926535...) sounds, approx. 1E6 digits", {}},
        LinkCase{"", {}}));

}  // namespace
}  // namespace sonorix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finds the web addresses the info view marks as links.
#include <cstddef>
#include <string_view>
#include <vector>

namespace sonorix {

struct LinkSpan {
    std::size_t start;   // byte offset in the text
    std::size_t length;  // in bytes

    bool operator==(const LinkSpan&) const = default;
};

// An address begins with http://, https://, ftp://, mailto: or www. (in any
// case) where no letter or digit stands right before it, and runs to the
// next blank, line break or the end of the text; trailing . , ; : ! ? )
// are not part of it. A prefix with nothing after it is no address.
std::vector<LinkSpan> FindLinks(std::string_view text);

}  // namespace sonorix

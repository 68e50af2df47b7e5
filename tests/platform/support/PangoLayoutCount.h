#pragma once

#include <cstddef>

namespace testsupport {

// The Pango layouts this process has made so far. Making one is where a text's
// shaping starts, so the count tells, whatever the machine's speed, how often a
// text was shaped: the tests' program puts a counter in front of pango_layout_new,
// which every text layout calls.
int pangoLayoutsMade();
// The bytes of text given to Pango layouts so far (pango_layout_set_text, counted
// the same way): how much of a text was shaped.
size_t pangoTextBytesGiven();

}  // namespace testsupport

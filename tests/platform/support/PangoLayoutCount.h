#pragma once

namespace testsupport {

// The Pango layouts this process has made so far. Making one is where a text's
// shaping starts, so the count tells, whatever the machine's speed, how often a
// text was shaped: the tests' program puts a counter in front of pango_layout_new,
// which every text layout calls.
int pangoLayoutsMade();

}  // namespace testsupport

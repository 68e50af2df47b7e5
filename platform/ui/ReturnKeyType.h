#pragma once

namespace ui {

// The title the keyboard's return key shows.
enum class ReturnKeyType { Default, Go, Next, Search, Send, Done };

}  // namespace ui

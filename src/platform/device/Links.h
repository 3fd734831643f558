#pragma once
// Opening a web address in the desktop's browser.
#include <string>

namespace zq::Links {

// Opens an http or https address with the desktop's opener, started directly with the address as its one
// argument (no shell reads it). Anything else is refused with a warning. False when refused or not started.
bool open(const std::string& url);
// The opener program (default "xdg-open", looked up on PATH); for tests.
void setOpener(const std::string& program);

} // namespace zq::Links

#pragma once
// Whether a GL context is current; GL objects are created and freed only while one is.
namespace zq::GlContext {
bool current();
void setCurrent(bool current);
} // namespace zq::GlContext

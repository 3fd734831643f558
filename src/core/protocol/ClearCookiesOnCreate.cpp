/*
 * Calls NetRequest::ClearCookies on creation, an empty function that leaves cookies in place.
 */
#include "core/protocol/ClearCookiesOnCreate.h"

#include "core/protocol/NetRequest.h"

namespace zq {

void ClearCookiesOnCreate::onCreate() {
    NetRequest::ClearCookies();
}

} // namespace zq

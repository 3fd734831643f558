/*
 * Translates error kinds to and from their wire names by using the enum value as an index into the
 * shared name list.
 */
#include "server/ErrorKind.h"

#include <optional>

#include "core/protocol/ErrorKindNames.h"

namespace zq::server {

using ErrorKindNames::names;
// Compares the number of names only, not their order, so both lists must be kept in the same
// order. A kind added at the end must also replace the last one named here.
static_assert(names.size() == static_cast<size_t>(ErrorKind::InvalidEmailFormatException) + 1);

const char* errorName(ErrorKind kind) {
    return names.at(static_cast<size_t>(kind));
}

// When the name is unknown, kind keeps the value the caller gave it.
bool errorKindByName(const std::string& name, ErrorKind& kind) {
    std::optional<size_t> i = ErrorKindNames::IndexOf(name);
    if (i) kind = static_cast<ErrorKind>(*i);
    return i.has_value();
}

CommandError::CommandError(ErrorKind kind, const std::string& detail)
    : std::runtime_error(std::string(errorName(kind)) + (detail.empty() ? "" : ": " + detail))
    , kind_(kind)
    , detail_(detail) {}

std::string CommandError::body() const {
    return detail_.empty() ? std::string(errorName(kind_)) : std::string(errorName(kind_)) + "," + detail_;
}

} // namespace zq::server

#pragma once
// One command as it arrived: "/req.php?command[=1]&key=value...&app_version=N[&session_id=S]&cmd_id=SIG".
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zq::server {

class Request {
public:
    // Splits a raw path and query (exactly as received) and, for a POST, its form body. Throws CommandError for
    // anything that is not a well-formed command address.
    static Request parse(const std::string& pathAndQuery, const std::string& formBody = "");

    const std::string& command() const { return command_; }
    const std::string& pathAndQuery() const { return pathAndQuery_; }
    bool has(const std::string& key) const;
    // The unescaped value; throws CommandError when the parameter is missing.
    const std::string& text(const std::string& key) const;
    std::string textOr(const std::string& key, const std::string& fallback) const;
    // Throws CommandError when missing or not a whole number.
    int64_t integer(const std::string& key) const;
    int integer32(const std::string& key) const;
    // The form field of a POST, unescaped.
    std::optional<std::string> formField(const std::string& key) const;
    // The session id the client sent, "" without one.
    std::string sessionId() const { return textOr("session_id", ""); }

private:
    std::string pathAndQuery_;
    std::string command_;
    std::vector<std::pair<std::string, std::string>> params_;
    std::vector<std::pair<std::string, std::string>> form_;
};

} // namespace zq::server

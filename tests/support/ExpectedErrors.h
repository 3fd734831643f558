#pragma once
// Logged errors fail the running test unless it said it expects them.
#include <string>

namespace zq::test {

void installErrorWatch();

// While alive, errors whose text contains `fragment` are expected; at least one must come.
class ExpectError {
public:
    explicit ExpectError(std::string fragment);
    ~ExpectError();
    int seen() const;

private:
    std::string fragment_;
};

// While alive, errors whose text contains `fragment` ("" for any) are allowed; none needs to come.
class AllowErrors {
public:
    explicit AllowErrors(std::string fragment);
    ~AllowErrors();
    AllowErrors(const AllowErrors&) = delete;
    AllowErrors& operator=(const AllowErrors&) = delete;

private:
    std::string fragment_;
};

} // namespace zq::test

#pragma once
// The real HTTP transport: one background thread drives every transfer through libcurl's multi interface and
// hands finished ones to Http::complete. Only Http.cpp makes one.
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/Http.h"

namespace zq {

class CurlTransport : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    void start(const std::shared_ptr<HttpTransfer>& transfer, const HttpRequest& request) override;
    void abort(const std::shared_ptr<HttpTransfer>& transfer) override;
    void clearCookies();

private:
    struct Job {
        std::shared_ptr<HttpTransfer> transfer;
        HttpRequest request;
    };
    struct Worker;
    void run();
    void wake();

    std::mutex mutex_;
    std::vector<Job> starts_;
    std::vector<std::shared_ptr<HttpTransfer>> aborts_;
    bool clearCookies_ = false;
    bool stopping_ = false;
    void* multi_ = nullptr;
    std::thread thread_;
};

} // namespace zq

#pragma once
// The network transport of a build with back ends: one background thread drives every transfer through libcurl's
// multi interface and hands finished ones to Http::complete.
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/NetworkTransport.h"

namespace zq {

class CurlTransport final : public NetworkTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    void start(const std::shared_ptr<HttpTransfer>& transfer, const HttpRequest& request) override;
    void abort(const std::shared_ptr<HttpTransfer>& transfer) override;
    void clearCookies() override;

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

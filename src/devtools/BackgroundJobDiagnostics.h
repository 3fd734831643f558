#pragma once
// Developer components that exercise the background jobs and the web download: each starts its job on its first
// frame, writes one line to the log when the job is done (on the job's thread, which touches nothing else), and
// aborts the job when it is disabled. A job still running when its component goes is aborted and its thread
// joined first, so that it never reports to a component that is gone. Files are named inside the data folder.
#include <memory>
#include <string>

#include "core/util/ThreadedJob.h"
#include "platform/scene/Component.h"

namespace zq {

class HttpTransfer;

class TestAsyncReader : public Component, public ThreadedJobListener {
public:
    std::unique_ptr<AsyncFileReader> afr;
    std::string filePath;

    void JobDone(ThreadedJob& job) override;

protected:
    void start() override;
    void onDisable() override;
    void onDestroy() override;
};

class TestAsyncWriter : public Component, public ThreadedJobListener {
public:
    std::unique_ptr<AsyncFileWriter> afw;
    std::string filePath = "/TestFile.txt";

    // The characters of a text as 16-bit little-endian units, without a byte-order mark.
    static std::vector<char> ToByteArray(const std::u16string& text);
    void JobDone(ThreadedJob& job) override;

protected:
    void start() override;
    void onDisable() override;
    void onDestroy() override;
};

class TestAsyncProxyRequest : public Component, public ThreadedJobListener {
public:
    std::unique_ptr<AsyncProxyRequest> apr;
    std::string url, proxyAddress;
    int proxyPort = 80;

    void JobDone(ThreadedJob& job) override;

protected:
    void start() override;
    void onDisable() override;
    void onDestroy() override;
};

class TestWWW : public Component, public ThreadedJobListener {
public:
    std::unique_ptr<AsyncFileWriter> afw;
    std::string filePath = "/TestFile.html";
    std::string wwwPath;

    void JobDone(ThreadedJob& job) override;

protected:
    void start() override;
    void onDisable() override;
    void onDestroy() override;

private:
    Routine Download();
    std::shared_ptr<HttpTransfer> download_;
};

} // namespace zq

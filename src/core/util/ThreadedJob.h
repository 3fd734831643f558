#pragma once
// Work on a thread of its own, for the developer tools: read or write a whole file, or fetch a page through a
// proxy. A job starts when it is
// made; its listener is told on the worker thread when it is done. A failure ends only the job's thread.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zq {

class ThreadedJob;

class ThreadedJobListener {
public:
    virtual ~ThreadedJobListener() = default;
    virtual void JobDone(ThreadedJob& job) = 0;
};

class ThreadedJob {
public:
    virtual ~ThreadedJob();
    bool IsDone() const;
    void SetProgress(float progress);
    float Progress() const;
    void SetThreadedJobListener(ThreadedJobListener* listener) { threadedJobListener = listener; }
    // Asks the job to stop at its next step and waits for its thread.
    void Abort();
    // Waits for the thread to end (tests and shutdown).
    void Join();

protected:
    explicit ThreadedJob(ThreadedJobListener* listener)
        : threadedJobListener(listener) {}
    // Derived constructors call this last, once their fields are set.
    void Start();
    virtual void ThreadFunction() {}
    bool aborted() const { return aborted_; }

private:
    void Run();
    void SetDone(bool done);

    bool m_IsDone = false;
    mutable std::mutex m_IsDoneHandle;
    float m_Progress = 0;
    mutable std::mutex m_ProgressHandle;
    std::thread m_Thread;
    ThreadedJobListener* threadedJobListener = nullptr;
    std::atomic<bool> aborted_{false};
};

class AsyncFileReader : public ThreadedJob {
public:
    static constexpr size_t chunkSize = 1048576;
    AsyncFileReader(std::string fileName, ThreadedJobListener* listener);
    ~AsyncFileReader() override { Join(); }
    // The bytes once done; empty before.
    const std::vector<char>* GetBytes() const { return IsDone() ? &fileBytes : nullptr; }

protected:
    void ThreadFunction() override;

private:
    std::string fileName;
    std::vector<char> fileBytes;
};

class AsyncFileWriter : public ThreadedJob {
public:
    AsyncFileWriter(std::string fileName, std::vector<char> fileBytes, ThreadedJobListener* listener);
    ~AsyncFileWriter() override { Join(); }

protected:
    void ThreadFunction() override;

private:
    std::string fileName;
    std::vector<char> fileBytes;
};

class AsyncProxyRequest : public ThreadedJob {
public:
    AsyncProxyRequest(std::string url, std::string proxyIP, int proxyPort, ThreadedJobListener* listener);
    ~AsyncProxyRequest() override { Join(); }
    // The page once done; null before.
    const std::string* GetContent() const { return IsDone() ? &htmlSource : nullptr; }

protected:
    void ThreadFunction() override;

private:
    std::string url;
    std::string proxyIP;
    int proxyPort = 0;
    std::string htmlSource;
};

} // namespace zq

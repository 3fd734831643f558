/*
 * Runs file reads, file writes and proxy requests on a thread for each job. The three constructors
 * call Start, and the new thread goes through Run to ThreadFunction. A job that ends without an
 * exception or an abort is marked done, and then its listener is told. The done flag and the
 * progress each have a mutex, so another thread can poll them.
 */
#include "core/util/ThreadedJob.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/net/Http.h"

namespace zq {

ThreadedJob::~ThreadedJob() {
    Join();
}

bool ThreadedJob::IsDone() const {
    std::lock_guard lock(m_IsDoneHandle);
    return m_IsDone;
}

void ThreadedJob::SetDone(bool done) {
    std::lock_guard lock(m_IsDoneHandle);
    m_IsDone = done;
}

void ThreadedJob::SetProgress(float progress) {
    std::lock_guard lock(m_ProgressHandle);
    m_Progress = progress;
}

float ThreadedJob::Progress() const {
    std::lock_guard lock(m_ProgressHandle);
    return m_Progress;
}

void ThreadedJob::Start() {
    m_Thread = std::thread([this] { Run(); });
}

// Sets the flag first and then waits. A ThreadFunction that does not look at the flag runs to its
// end before this returns.
void ThreadedJob::Abort() {
    aborted_ = true;
    Join();
}

void ThreadedJob::Join() {
    // A thread cannot join itself, and JobDone runs on the job's own thread, so a listener may end
    // up here. A job already joined is not joinable and is passed over.
    if (m_Thread.joinable() && m_Thread.get_id() != std::this_thread::get_id()) m_Thread.join();
}

void ThreadedJob::Run() {
    // An exception leaving a thread's function would end the whole program. After a failure the
    // job is not marked done and the listener hears nothing.
    try {
        ThreadFunction();
    } catch (const std::exception& e) {
        // Only this job's thread ends; the game goes on.
        Log::warning("Background job failed: {}", e.what());
        return;
    }
    if (aborted_) return;
    // Set before the call below so that the listener already finds IsDone true.
    SetDone(true);
    if (threadedJobListener) threadedJobListener->JobDone(*this);
}

AsyncFileReader::AsyncFileReader(std::string name, ThreadedJobListener* listener)
    : ThreadedJob(listener)
    , fileName(std::move(name)) {
    Start();
}

void AsyncFileReader::ThreadFunction() {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec))
        throw std::runtime_error("AsyncFileReader -> file does not exist");
    auto length = static_cast<size_t>(std::filesystem::file_size(fileName, ec));
    if (ec) throw std::runtime_error("AsyncFileReader -> " + ec.message());
    fileBytes.assign(length, 0);
    std::ifstream in(fileName, std::ios::binary);
    for (size_t offset = 0; offset < length && !aborted(); offset += chunkSize) {
        // The last chunk may be shorter: with a length of 10 and chunks of 4, the reads are 4, 4
        // and 2.
        size_t n = std::min(chunkSize, length - offset);
        if (!in.read(fileBytes.data() + offset, static_cast<std::streamsize>(n))) {
            Log::debug("AsyncFileReader - Caught and ignored exception - end of stream");
            // Leaves only the loop, so the job still counts as done; fileBytes keeps its full
            // length.
            break;
        }
        SetProgress(static_cast<float>(offset + chunkSize) / static_cast<float>(length));
    }
}

AsyncFileWriter::AsyncFileWriter(std::string name, std::vector<char> bytes, ThreadedJobListener* listener)
    : ThreadedJob(listener)
    , fileName(std::move(name))
    , fileBytes(std::move(bytes)) {
    Start();
}

void AsyncFileWriter::ThreadFunction() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path path = fs::absolute(fileName, ec);
    Log::debug("AsyncFileWriter - Full file path = {}", path.string());
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) Log::debug("AsyncFileWriter [CreateDirectory()] - Caught and ignored exception - {}", ec.message());
    }
    // Opening with trunc empties an existing file before the new bytes are written. Errors here
    // are logged and not thrown, so Run still reports the job as done.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(fileBytes.data(), static_cast<std::streamsize>(fileBytes.size())))
        Log::debug("AsyncFileWriter - Caught and ignored exception - cannot write {}", path.string());
}

AsyncProxyRequest::AsyncProxyRequest(std::string url, std::string proxyIP, int proxyPort, ThreadedJobListener* listener)
    : ThreadedJob(listener)
    , url(std::move(url))
    , proxyIP(std::move(proxyIP))
    , proxyPort(proxyPort) {
    Start();
}

void AsyncProxyRequest::ThreadFunction() {
    try {
        htmlSource = Http::fetchThroughProxy(url, proxyIP, proxyPort);
    } catch (const std::exception& e) {
        // Thrown again with the job's name in front, for Run to log.
        throw std::runtime_error(std::string("AsyncProxyRequest exception -> ") + e.what());
    }
}

} // namespace zq

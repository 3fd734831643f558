/*
 * Runs one background job per component and logs its end. Each start makes a job with the
 * component itself as listener, and JobDone then comes back on the worker thread. TestWWW first
 * downloads in a routine and only then hands the body to a file writer.
 */
#include "devtools/BackgroundJobDiagnostics.h"

#include "platform/core/Log.h"
#include "platform/device/Files.h"
#include "platform/net/Http.h"

namespace zq {

namespace {
constexpr const char16_t* kWriterText = u"Pokusnej\ntext";

// A path of the settings, inside the data folder.
std::string inData(const std::string& path) {
    // Drops one leading slash, so "/TestFile.txt" becomes "TestFile.txt" in the data folder.
    return Files::inDataFolder(path.empty() || path[0] != '/' ? path : path.substr(1));
}
// Aborting waits for the job's thread.
template <class Job> void abort(std::unique_ptr<Job>& job) {
    // The pointer is empty if start never made a job. It is kept after the abort, so onDisable and
    // onDestroy may both abort the same job.
    if (job) job->Abort();
}
} // namespace

void TestAsyncReader::start() {
    afr = std::make_unique<AsyncFileReader>(inData(filePath), this);
}
void TestAsyncReader::JobDone(ThreadedJob&) {
    Log::info("Reading file finished");
}
void TestAsyncReader::onDisable() {
    abort(afr);
}
void TestAsyncReader::onDestroy() {
    abort(afr);
}

std::vector<char> TestAsyncWriter::ToByteArray(const std::u16string& text) {
    std::vector<char> bytes;
    bytes.reserve(text.size() * 2);
    // The low byte goes first: 'P' (0x0050) becomes 50 00, and the 13 units of the test text
    // become 26 bytes.
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}
void TestAsyncWriter::start() {
    afw = std::make_unique<AsyncFileWriter>(inData(filePath), ToByteArray(kWriterText), this);
}
void TestAsyncWriter::JobDone(ThreadedJob&) {
    Log::info("Writing finished");
}
void TestAsyncWriter::onDisable() {
    abort(afw);
}
void TestAsyncWriter::onDestroy() {
    abort(afw);
}

void TestAsyncProxyRequest::start() {
    apr = std::make_unique<AsyncProxyRequest>(url, proxyAddress, proxyPort, this);
}
void TestAsyncProxyRequest::JobDone(ThreadedJob& job) {
    // The cast holds because the only job given this listener is the proxy request made in start.
    const std::string* content = static_cast<AsyncProxyRequest&>(job).GetContent();
    Log::info("Proxy request... finished -> {}", content ? *content : std::string());
}
void TestAsyncProxyRequest::onDisable() {
    abort(apr);
}
void TestAsyncProxyRequest::onDestroy() {
    abort(apr);
}

void TestWWW::start() {
    startRoutine(Download());
}
Routine TestWWW::Download() {
    HttpRequest request;
    request.url = wwwPath;
    // Kept in a member so that onDestroy can cancel a transfer still under way.
    download_ = Http::send(request);
    co_await download_->wait();
    const std::string& body = download_->response().body;
    afw = std::make_unique<AsyncFileWriter>(inData(filePath), std::vector<char>(body.begin(), body.end()), this);
}
void TestWWW::JobDone(ThreadedJob&) {
    Log::info("Www downloading (and writing) finished");
}
void TestWWW::onDisable() {
    abort(afw);
}
void TestWWW::onDestroy() {
    if (download_) download_->cancel();
    abort(afw);
}

} // namespace zq

/*
 * Runs an HTTP or HTTPS server inside the test process with libmicrohttpd and makes short-lived
 * certificates for it. For a request the library calls onUri, then onRequest several times, then
 * onCompleted, and a Pending object travels between them through the connection slot. Once the
 * body is complete, onRequest passes the request to LoopbackServer::handle, which records it, runs
 * the test's handler and may wait for release(). Connection threads and the test thread share
 * requests_ and releasing_, both guarded by mutex_.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace zq::test {
namespace {

// Room for a request line of 64 KB and more.
constexpr size_t kMemoryPerConnection = 512 * 1024;

struct Pending {
    ServedRequest request;
};

// The library hands the returned pointer to onRequest as the first value of its slot. The target
// is taken here because at this point it is still undecoded and has its query.
void* onUri(void* cls, const char* uri, MHD_Connection*) {
    auto* p = new Pending;
    p->request.rawTarget = uri;
    return p;
}

void onCompleted(void*, MHD_Connection*, void** slot, MHD_RequestTerminationCode) {
    delete static_cast<Pending*>(*slot);
    *slot = nullptr;
}

// Called once per header line. The multimap keeps repeated headers, and a header without a value
// is stored as an empty string.
MHD_Result collectHeader(void* cls, MHD_ValueKind, const char* key, const char* value) {
    auto* headers = static_cast<std::multimap<std::string, std::string>*>(cls);
    std::string name = key;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    headers->emplace(name, value ? value : "");
    return MHD_YES;
}

struct ChunkSource {
    std::string body;
    size_t offset = 0;
};

// Keeps its own offset, so the position argument is ignored. With max 1024, a body of 2500 bytes
// goes out as 1024, 1024 and 452, then the end marker; an empty body ends at the first call.
ssize_t readChunk(void* cls, uint64_t, char* buf, size_t max) {
    auto* s = static_cast<ChunkSource*>(cls);
    if (s->offset >= s->body.size()) return MHD_CONTENT_READER_END_OF_STREAM;
    size_t n = std::min(max, s->body.size() - s->offset);
    std::copy_n(s->body.data() + s->offset, n, buf);
    s->offset += n;
    return static_cast<ssize_t>(n);
}

void freeChunk(void* cls) {
    delete static_cast<ChunkSource*>(cls);
}

MHD_Result onRequest(void* cls, MHD_Connection* connection, const char*, const char* method, const char*,
                     const char* upload, size_t* uploadSize, void** slot) {
    auto* server = static_cast<LoopbackServer*>(cls);
    auto* pending = static_cast<Pending*>(*slot);
    // An empty method marks the first call for a request, when just the headers have arrived.
    if (pending->request.method.empty()) {
        pending->request.method = method;
        MHD_get_connection_values(connection, MHD_HEADER_KIND, collectHeader, &pending->request.headers);
        return MHD_YES; // the body, if any, comes in the next calls
    }
    // Setting the size to zero tells the library that this piece was consumed. A later call with
    // size zero means the body is complete.
    if (*uploadSize > 0) {
        pending->request.body.append(upload, *uploadSize);
        *uploadSize = 0;
        return MHD_YES;
    }
    ServedReply reply = server->handle(pending->request);
    MHD_Response* response;
    // An unknown size makes the library leave out Content-Length. The other branch must copy the
    // body, since reply dies when this function returns.
    if (reply.chunked)
        response = MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 1024, readChunk, new ChunkSource{reply.body},
                                                     freeChunk);
    else
        response = MHD_create_response_from_buffer(reply.body.size(), reply.body.data(), MHD_RESPMEM_MUST_COPY);
    for (const auto& [name, value] : reply.headers)
        MHD_add_response_header(response, name.c_str(), value.c_str());
    MHD_Result result = MHD_queue_response(connection, static_cast<unsigned>(reply.status), response);
    // Drops just this function's reference; the queued response keeps its own until it is sent.
    MHD_destroy_response(response);
    return result;
}

} // namespace

LoopbackServer::LoopbackServer(Handler handler, const std::string& certPem, const std::string& keyPem)
    : handler_(std::move(handler))
    , tls_(!certPem.empty())
    , cert_(certPem)
    , key_(keyPem) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port 0 lets the system pick a free port, which is read back below once the daemon runs.
    address.sin_port = 0;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // One thread per connection lets a held reply block without stopping other requests.
    unsigned flags = MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD;
    if (tls_) {
        flags |= MHD_USE_TLS;
        daemon_ =
            MHD_start_daemon(flags, 0, nullptr, nullptr, onRequest, this, MHD_OPTION_SOCK_ADDR, &address,
                             MHD_OPTION_CONNECTION_MEMORY_LIMIT, kMemoryPerConnection, MHD_OPTION_URI_LOG_CALLBACK,
                             onUri, this, MHD_OPTION_NOTIFY_COMPLETED, onCompleted, this, MHD_OPTION_HTTPS_MEM_CERT,
                             cert_.c_str(), MHD_OPTION_HTTPS_MEM_KEY, key_.c_str(), MHD_OPTION_END);
    } else {
        daemon_ =
            MHD_start_daemon(flags, 0, nullptr, nullptr, onRequest, this, MHD_OPTION_SOCK_ADDR, &address,
                             MHD_OPTION_CONNECTION_MEMORY_LIMIT, kMemoryPerConnection, MHD_OPTION_URI_LOG_CALLBACK,
                             onUri, this, MHD_OPTION_NOTIFY_COMPLETED, onCompleted, this, MHD_OPTION_END);
    }
    if (!daemon_) throw std::runtime_error("the test server did not start");
    port_ = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT)->port;
}

// Held replies must be let go first, because stopping the daemon waits for the connection threads.
LoopbackServer::~LoopbackServer() {
    release();
    MHD_stop_daemon(daemon_);
}

std::string LoopbackServer::origin() const {
    return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_);
}

void LoopbackServer::release() {
    std::lock_guard lock(mutex_);
    releasing_ = true;
    released_.notify_all();
}

std::vector<ServedRequest> LoopbackServer::requests() {
    std::lock_guard lock(mutex_);
    return requests_;
}

// The handler runs outside the lock, so it may call requests() or release() itself, and it can run
// on several threads at once. The predicate covers a release() that came before the wait;
// releasing_ stays true, so later holds return at once.
ServedReply LoopbackServer::handle(const ServedRequest& request) {
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    ServedReply reply = handler_(request);
    if (reply.hold) {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [&] { return releasing_; });
    }
    return reply;
}

std::pair<std::string, std::string> selfSignedCertificate() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                               0);
    // Issuer equal to subject makes it self-signed. Signing comes last because the signature
    // covers the fields set above.
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());

    auto toText = [](BIO* bio) {
        char* data = nullptr;
        long n = BIO_get_mem_data(bio, &data);
        std::string text(data, static_cast<size_t>(n));
        BIO_free(bio);
        return text;
    };
    BIO* certBio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(certBio, cert);
    BIO* keyBio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(keyBio, key, nullptr, nullptr, 0, nullptr, nullptr);
    auto result = std::make_pair(toText(certBio), toText(keyBio));
    X509_free(cert);
    EVP_PKEY_free(key);
    return result;
}

} // namespace zq::test

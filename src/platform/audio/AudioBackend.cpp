/*
 * Plays sounds through OpenAL, on the default device or on a loopback device that mixes into
 * memory. Both openers create a device and a context, close the device again when the context
 * fails, and otherwise hand the pair to a back end that owns them from then on. Callers hold plain
 * indices into its lists: a source is acquired, started on a buffer, steered and released for the
 * next sound, while buffers stay until the back end is destroyed.
 */
#include "platform/audio/AudioBackend.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/core/Log.h"

namespace zq {
namespace {

class OpenAlBackend final : public AudioBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context, bool loopback)
        : device_(device)
        , context_(context)
        , loopback_(loopback) {
        alcMakeContextCurrent(context_);
        // The pool is filled up front. It may end up smaller than kMaxSources when OpenAL refuses
        // more, and acquireSource then runs out earlier.
        for (int i = 0; i < kMaxSources; ++i) {
            ALuint s = 0;
            alGenSources(1, &s);
            if (alGetError() != AL_NO_ERROR) break;
            // Sounds are not placed in space: each plays at the listener.
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(s, AL_POSITION, 0, 0, 0);
            sources_.push_back({s, false});
        }
    }
    // The order matters: a buffer cannot be deleted while a source holds it, a context should not
    // be destroyed while it is current, and the device closes last.
    ~OpenAlBackend() override {
        for (auto& s : sources_) {
            alSourceStop(s.id);
            alSourcei(s.id, AL_BUFFER, 0);
            alDeleteSources(1, &s.id);
        }
        if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }
    bool hasDevice() const override { return !loopback_; }
    // Missing or empty PCM becomes one silent stereo frame, so the id still works and a source
    // started on it plays out at once. OpenAL copies the samples, so `pcm` need not outlive the
    // call.
    int createBuffer(const Pcm* pcm, double) override {
        ALuint b = 0;
        alGenBuffers(1, &b);
        static const int16_t kSilence[2] = {0, 0};
        bool empty = !pcm || pcm->samples.empty();
        alBufferData(b, AL_FORMAT_STEREO16, empty ? kSilence : pcm->samples.data(),
                     static_cast<ALsizei>(empty ? sizeof kSilence : pcm->samples.size() * sizeof(int16_t)),
                     Pcm::kSampleRate);
        buffers_.push_back(b);
        return static_cast<int>(buffers_.size()) - 1;
    }
    int acquireSource() override {
        for (size_t i = 0; i < sources_.size(); ++i)
            if (!sources_[i].used) {
                sources_[i].used = true;
                return static_cast<int>(i);
            }
        return -1;
    }
    void releaseSource(int s) override {
        auto& src = sources_.at(static_cast<size_t>(s));
        alSourceStop(src.id);
        alSourcei(src.id, AL_BUFFER, 0);
        src.used = false;
    }
    // Expects a source fresh from acquireSource: OpenAL refuses to change the buffer of one that
    // is playing or paused.
    void start(int s, int buffer, bool loop) override {
        ALuint id = sources_.at(static_cast<size_t>(s)).id;
        alSourcei(id, AL_BUFFER, static_cast<ALint>(buffers_.at(static_cast<size_t>(buffer))));
        alSourcei(id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcePlay(id);
    }
    void setGain(int s, float gain) override { alSourcef(id(s), AL_GAIN, gain); }
    void pause(int s) override { alSourcePause(id(s)); }
    void resume(int s) override {
        ALint state = 0;
        alGetSourcei(id(s), AL_SOURCE_STATE, &state);
        // alSourcePlay on a source that already plays starts it again from the beginning, so only
        // a paused one is continued.
        if (state == AL_PAUSED) alSourcePlay(id(s));
    }
    void seek(int s, double seconds) override { alSourcef(id(s), AL_SEC_OFFSET, static_cast<float>(seconds)); }
    double position(int s) override {
        float seconds = 0;
        alGetSourcef(id(s), AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    bool ended(int s) override {
        ALint state = 0;
        alGetSourcei(id(s), AL_SOURCE_STATE, &state);
        return state == AL_STOPPED;
    }
    void render(std::span<float> out) override {
        // `out` holds left and right in turn while OpenAL counts frames: 1024 floats are 512
        // frames.
        if (loopback_) alcRenderSamplesSOFT(device_, out.data(), static_cast<ALCsizei>(out.size() / 2));
    }

private:
    struct Source {
        ALuint id;
        bool used;
    };
    // A bad index throws here; -1 becomes a huge size_t and throws too.
    ALuint id(int s) const { return sources_.at(static_cast<size_t>(s)).id; }
    ALCdevice* device_;
    ALCcontext* context_;
    bool loopback_;
    std::vector<Source> sources_;
    std::vector<ALuint> buffers_;
};

// Keeps what the sound libraries print about devices they cannot open off the terminal: the caller says it once.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only if the old descriptor was saved, since it could not be put back
        // otherwise. The descriptor belongs to the whole process, so other threads lose their
        // output meanwhile too.
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }

private:
    int saved_ = -1;
};

} // namespace

std::unique_ptr<AudioBackend> AudioBackend::openDevice() {
    // The final 0 keeps a level that the environment already sets.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    ALCdevice* device = nullptr;
    {
        QuietStderr quiet;
        device = alcOpenDevice(nullptr);
    }
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(device, context, false);
}

std::unique_ptr<AudioBackend> AudioBackend::openLoopback(int sampleRate) {
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device) return nullptr;
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(device, context, true);
}

} // namespace zq

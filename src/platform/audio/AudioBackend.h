#pragma once
// What the audio manager needs of a mixer: buffers, a pool of sources, gain, seek and pause. One back end plays
// through OpenAL (a device, or a loopback device for tests); the silent one only keeps time.
#include <memory>
#include <span>

#include "platform/audio/Synth.h"

namespace zq {

class AudioBackend {
public:
    // Enough for every sound the game layers at once; OpenAL Soft mixes up to 256.
    static constexpr int kMaxSources = 64;

    virtual ~AudioBackend() = default;
    virtual bool hasDevice() const = 0;
    // A buffer of `pcm`, or (silent back end) only of its length. Returns its id.
    virtual int createBuffer(const Pcm* pcm, double seconds) = 0;
    // A free source, or -1 when all are in use.
    virtual int acquireSource() = 0;
    // Stops the source and returns it to the pool.
    virtual void releaseSource(int source) = 0;
    virtual void start(int source, int buffer, bool loop) = 0;
    virtual void setGain(int source, float gain) = 0;
    virtual void pause(int source) = 0;
    virtual void resume(int source) = 0;
    virtual void seek(int source, double seconds) = 0;
    virtual double position(int source) = 0;
    // The source has played its buffer out (it was neither paused nor looped).
    virtual bool ended(int source) = 0;
    // Moves the silent back end's sources on; the others follow their device.
    virtual void advance(double seconds) {}
    virtual void render(std::span<float> out) {}

    // nullptr when there is no usable device.
    static std::unique_ptr<AudioBackend> openDevice();
    static std::unique_ptr<AudioBackend> openLoopback(int sampleRate);
    static std::unique_ptr<AudioBackend> openSilent();
};

} // namespace zq

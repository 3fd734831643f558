// The silent back end: plays nothing and keeps each source's time, so that the game runs the same without sound.
#include <cmath>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace zq {
namespace {

// Time moves only in `advance`, so positions stand still between two calls. A source's id is its
// index in `sources_`, which grows on demand up to kMaxSources; a buffer is nothing but its length
// in seconds.
class SilentBackend final : public AudioBackend {
public:
    bool hasDevice() const override { return false; }
    int createBuffer(const Pcm*, double seconds) override {
        lengths_.push_back(seconds);
        return static_cast<int>(lengths_.size()) - 1;
    }
    int acquireSource() override {
        for (size_t i = 0; i < sources_.size(); ++i)
            if (!sources_[i].used) {
                sources_[i] = {true};
                return static_cast<int>(i);
            }
        if (sources_.size() >= kMaxSources) return -1;
        sources_.push_back({true});
        return static_cast<int>(sources_.size()) - 1;
    }
    // Resetting the whole entry also clears `paused`, which `start` leaves alone; without it the
    // next sound on this source would begin paused.
    void releaseSource(int s) override { sources_.at(static_cast<size_t>(s)) = {}; }
    void start(int s, int buffer, bool loop) override {
        Source& src = sources_.at(static_cast<size_t>(s));
        src.length = lengths_.at(static_cast<size_t>(buffer));
        src.loop = loop;
        src.playing = true;
        src.position = 0;
    }
    void setGain(int, float) override {}
    void pause(int s) override { sources_.at(static_cast<size_t>(s)).paused = true; }
    void resume(int s) override { sources_.at(static_cast<size_t>(s)).paused = false; }
    void seek(int s, double seconds) override { sources_.at(static_cast<size_t>(s)).position = seconds; }
    double position(int s) override { return sources_.at(static_cast<size_t>(s)).position; }
    bool ended(int s) override { return !sources_.at(static_cast<size_t>(s)).playing; }
    // Sources that are free, finished or paused keep their position.
    void advance(double seconds) override {
        for (Source& s : sources_) {
            if (!s.used || !s.playing || s.paused) continue;
            s.position += seconds;
            if (s.position < s.length) continue;
            // A loop keeps what ran over its end: at length 2, position 1.9 and a step of 0.3 give
            // 2.2, which becomes 0.2. One step may span several rounds. A loop of length 0 ends
            // like a single sound, because fmod by 0 gives no number.
            if (s.loop && s.length > 0)
                s.position = std::fmod(s.position, s.length);
            else
                s.playing = false, s.position = 0;
        }
    }

private:
    struct Source {
        bool used = false, playing = false, paused = false, loop = false;
        double position = 0, length = 0;
    };
    std::vector<double> lengths_;
    std::vector<Source> sources_;
};

} // namespace

std::unique_ptr<AudioBackend> AudioBackend::openSilent() {
    return std::make_unique<SilentBackend>();
}

} // namespace zq

/*
 * Keeps the number of audible loops of one sound group in step with the count gathered in
 * `counter`. StaticUpdate compares that count with the voices marked as sounding, moves one voice
 * towards it by a fade, and zeroes the counter for the next step. StaticInit binds the group's
 * voices and is called again when the audio or the name changes, so the voice pointers are looked
 * up afresh.
 */
#include "programs/viruses/RunningSoundStep.h"

#include <algorithm>
#include <random>

#include "platform/audio/Audio.h"

namespace zq {

namespace {
// Levels are set only to 0 or 1, so one half tells them apart without testing floats for equality.
constexpr float kCounted = 0.5f;
constexpr float kSilentVolume = 0.05f;

std::mt19937& PresentationRandom() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void FadeUp(Voice& voice) {
    const SoundGroup& group = voice.group();
    // The fade takes time only for the volume still missing: from 0.25 it lasts three quarters of
    // fadeInTime. The clamp keeps the duration from going negative.
    voice.fadeTo(group.maxFadeVolume(), group.fadeInTime() * (1.0 - std::clamp(voice.volume(), 0.0f, 1.0f)));
}
} // namespace

void RunningSoundStep::StaticInit(const std::string& runningSound) {
    mag_ = Audio::isOpen() ? Audio::group(runningSound) : nullptr;
    opening_ = Audio::isOpen() ? Audio::openCount() : -1;
    name_ = runningSound;
    runningSounds_.clear();
    if (mag_) {
        for (Voice& voice : mag_->voices()) {
            voice.stop();
            runningSounds_.emplace_back(0.0f, &voice);
        }
    }
    activeRunningSounds_ = 0;
    counter = 0;
}

void RunningSoundStep::Recount() {
    activeRunningSounds_ = static_cast<int>(
        std::count_if(runningSounds_.begin(), runningSounds_.end(), [](const auto& p) { return p.first > kCounted; }));
}

void RunningSoundStep::StaticUpdate(const std::string& runningSound) {
    // The audio manager's groups live until it closes: the group is looked up anew only when the audio was opened
    // again or the name changed.
    if (!Audio::isOpen() || Audio::openCount() != opening_ || runningSound != name_) StaticInit(runningSound);
    if (!mag_) {
        counter = 0;
        return;
    }
    const int voiceCount = mag_->voiceCount();
    if (activeRunningSounds_ < counter && activeRunningSounds_ < voiceCount) {
        if (mag_->playingCount() < voiceCount) {
            if (Voice* started = mag_->play(1)) {
                for (auto& pair : runningSounds_) {
                    if (pair.second != started) continue;
                    // Must precede FadeUp, which reads the current volume to set its duration;
                    // from 0 the fade takes the full time.
                    started->setVolume(0);
                    FadeUp(*started);
                    const double length = started->length();
                    if (length > 0)
                        started->setTime(std::uniform_real_distribution<double>(0, length)(PresentationRandom()));
                    pair.first = 1;
                    break;
                }
            }
        } else {
            // All voices are still playing, some only fading out: one of those is turned back up
            // from its present volume.
            for (auto& pair : runningSounds_) {
                if (pair.first >= kCounted) continue;
                pair.first = 1;
                FadeUp(*pair.second);
                break;
            }
        }
        Recount();
    }
    if (counter < activeRunningSounds_) {
        for (auto& pair : runningSounds_) {
            if (pair.first <= kCounted) continue;
            pair.first = 0;
            Voice& voice = *pair.second;
            voice.fadeTo(0, voice.group().fadeOutTime() * std::clamp(voice.volume(), 0.0f, 1.0f));
            break;
        }
        Recount();
    }
    for (auto& pair : runningSounds_) {
        Voice& voice = *pair.second;
        // A voice that has just started is also silent, but its level of 1 spares it here.
        // Stopping a faded one frees it for a later play.
        if (voice.playing() && pair.first < kCounted && voice.volume() <= kSilentVolume) voice.stop();
    }
    counter = 0;
}

} // namespace zq

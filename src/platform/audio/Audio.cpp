/*
 * Plays sound effects and playlist music through an audio back end. Opening reads the sound
 * recipes and playlists into one shared AudioState, which the Voice, SoundGroup,
 * PlaylistController and Audio methods then reach through state(). A worker thread turns recipes
 * into samples, and update() hands the finished ones to the back end as buffers, so a sound or
 * song can only start once its buffer has arrived. update() has to be called regularly, because it
 * also moves the fades, frees voices that have ended and brings in the next song. Closing
 * invalidates the groups, voices and controllers handed out before.
 */
#include "platform/audio/Audio.h"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace zq {

namespace {

constexpr const char* kPlaylistsFile = "playlists.toml";
constexpr const char* kMusicFolder = "music";
constexpr double kDefaultCrossFade = 3;

// What follows a song: Next cross-fades into the following one, Repeat has the back end loop the
// same song, and Stop lets it end with nothing after it.
enum class Advance { Next, Repeat, Stop };

struct Song {
    SoundRecipe recipe;
    int buffer = -1; // -1 until rendered and taken over
};

struct Playlist {
    std::string name;
    std::vector<int> songs; // indices into AudioState::songs
    Advance advance = Advance::Next;
    double crossFade = kDefaultCrossFade;
};

// Renders sounds and songs in the background, one at a time, in the order given; a song asked for moves to the front.
class Renderer {
public:
    // The index counts into AudioState::songs when music is true and into AudioState::groups
    // otherwise.
    struct Result {
        bool music;
        int index;
        Pcm pcm;
    };
    Renderer()
        : thread_([this] { run(); }) {}
    // The worker looks at quit_ only between jobs, so the join waits for the recipe being
    // rendered, while jobs still queued are dropped.
    ~Renderer() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void add(bool music, int index, SoundRecipe recipe) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back({music, index, std::move(recipe)});
        }
        wake_.notify_all();
    }
    // Does nothing when the song is already first, being rendered or done, since it is then no
    // longer behind another job in the queue. No wake-up is needed, because the queue gains no
    // job.
    void prefer(int song) {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.music && j.index == song; });
        if (it == queue_.end() || it == queue_.begin()) return;
        Job job = std::move(*it);
        queue_.erase(it);
        queue_.push_front(std::move(job));
    }
    // Hands over the finished results and leaves an empty list behind, so each result is taken
    // once.
    std::vector<Result> take() {
        std::lock_guard lock(mutex_);
        return std::exchange(done_, {});
    }
    // An empty queue is not enough: the last job has left the queue while it is still being
    // rendered, which busy_ tells.
    void waitUntilIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return queue_.empty() && !busy_; });
    }

private:
    struct Job {
        bool music;
        int index;
        SoundRecipe recipe;
    };
    void run() {
        // Below the main thread, so that frames keep their pace while the music renders.
        constexpr int kLowerPriority = 10;
        // On Linux a nice value belongs to a single thread, so passing gettid() lowers this worker
        // alone. The result is not checked: if the call fails, the worker just runs at its usual
        // priority.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kLowerPriority);
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return quit_ || !queue_.empty(); });
            if (quit_) return;
            Job job = std::move(queue_.front());
            queue_.pop_front();
            // Set before the lock is released, or waitUntilIdle() could see an empty queue and
            // return while this job is still rendering.
            busy_ = true;
            // Rendering runs without the lock, so that add(), prefer() and take() do not hold up
            // the calling thread for a whole song.
            lock.unlock();
            Pcm pcm = Synth::render(job.recipe);
            lock.lock();
            // The result is stored under the same lock that clears busy_, so whoever waited for
            // idle finds it in take().
            done_.push_back({job.music, job.index, std::move(pcm)});
            busy_ = false;
            if (queue_.empty()) idle_.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    std::vector<Result> done_;
    bool busy_ = false, quit_ = false;
    // Must stay the last member: members are initialised in order of declaration, and run() uses
    // the mutex, the conditions and the flags as soon as the thread starts.
    std::thread thread_;
};

// Turns decibels into a factor for the amplitude: -20 dB would give 0.1, and 0 dB gives 1.
float musicTrim() {
    return std::pow(10.0f, Audio::kMusicTrimDecibels / 20.0f);
}

// Moves a level towards its target; returns the new level.
float stepFade(float from, float to, double total, double& left, double dt) {
    // A fade that is over, or was never begun, yields its target. Otherwise the way is linear:
    // from 0 to 1 over 3 s, with 3 s left and dt 0.75, leaves 2.25 s and returns 0.25.
    if (left <= 0) return to;
    left = std::max(0.0, left - dt);
    double t = total > 0 ? 1 - left / total : 1;
    return from + (to - from) * static_cast<float>(t);
}

} // namespace

// Everything that lives from one opening to the next closing. Groups and controllers are held by
// pointer, so their addresses stay put when the vectors grow; groupByName and Voice::group_ rely
// on that.
struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    std::vector<std::unique_ptr<SoundGroup>> groups;
    std::map<std::string, SoundGroup*, std::less<>> groupByName;
    std::vector<Song> songs;
    std::map<std::string, int, std::less<>> songByName;
    std::vector<Playlist> playlists;
    std::vector<std::unique_ptr<PlaylistController>> controllers;
    // Null when nothing is to be rendered; buffers are then made at loading, without samples.
    std::unique_ptr<Renderer> renderer;
    std::set<std::string> missing;
    float effects = 1, music = 1;
    double lastTime = 0;
    uint64_t order = 0;

    // Returns a reference to the pointer itself, so that opening and closing can replace it. Null
    // means closed.
    static AudioState*& instance() {
        static AudioState* s = nullptr;
        return s;
    }

    // ---- Loading -------------------------------------------------------------------------------------------------

    void load(const std::filesystem::path& folder) {
        // Effects and songs share one set of names: a name used twice, even in different files,
        // stops loading with an error that names both files.
        std::map<std::string, std::string> definedIn;
        auto claim = [&](const SoundRecipe& r) {
            auto [it, fresh] = definedIn.emplace(r.name, r.file);
            if (!fresh) throw RecipeError(fmt::format("{}: {} is already defined in {}", r.file, r.name, it->second));
        };
        auto tomlFiles = [](const std::filesystem::path& dir) {
            std::vector<std::filesystem::path> files;
            // With the error code, a folder that cannot be listed counts as empty instead of
            // throwing, so the music folder may be absent. The sounds folder itself is checked
            // separately below.
            std::error_code ec;
            for (auto& entry : std::filesystem::directory_iterator(dir, ec))
                if (entry.is_regular_file() && entry.path().extension() == ".toml" &&
                    entry.path().filename() != kPlaylistsFile)
                    files.push_back(entry.path());
            // Directory order is unspecified; sorting gives the sounds and songs the same indices
            // on each run.
            std::sort(files.begin(), files.end());
            return files;
        };
        if (!std::filesystem::is_directory(folder))
            throw RecipeError(fmt::format("{}: the sounds folder is missing", folder.string()));

        std::vector<SoundRecipe> effects;
        for (auto& file : tomlFiles(folder))
            for (SoundRecipe& r : Synth::parseFile(file, false)) {
                claim(r);
                effects.push_back(std::move(r));
            }
        for (auto& file : tomlFiles(folder / kMusicFolder))
            for (SoundRecipe& r : Synth::parseFile(file, true)) {
                claim(r);
                songByName[r.name] = static_cast<int>(songs.size());
                songs.push_back({std::move(r)});
            }
        // Comes after the songs, because playlists look up their songs by name in songByName. The
        // playlists file is optional.
        if (std::filesystem::exists(folder / kPlaylistsFile)) loadPlaylists(folder / kPlaylistsFile);

        // Rendering takes a while (see the benchmarks): the worker does it, effects first, while the game starts.
        if (renders()) renderer = std::make_unique<Renderer>();
        for (SoundRecipe& r : effects)
            addGroup(std::move(r));
        // The renderer gets a copy of the recipe, since the song's name, length and volume are
        // still read from here while it plays. Without a renderer, the buffer has a length but no
        // samples, so songs still take their time.
        for (size_t i = 0; i < songs.size(); ++i) {
            if (renderer)
                renderer->add(true, static_cast<int>(i), songs[i].recipe);
            else
                songs[i].buffer = backend->createBuffer(nullptr, songs[i].recipe.length);
        }
    }

    // The silent back end keeps time only, so nothing needs rendering for it.
    bool renders() const { return backend->hasDevice() || !silent; }
    bool silent = false;

    void addGroup(SoundRecipe r) {
        auto g = std::make_unique<SoundGroup>();
        g->name_ = r.name;
        // The voices are sized once and must not be resized later: play() hands out pointers to
        // them.
        g->voices_.resize(static_cast<size_t>(r.voices));
        for (Voice& v : g->voices_)
            v.group_ = g.get();
        g->fadeIn_ = r.fadeIn;
        g->fadeOut_ = r.fadeOut;
        g->maxFadeVolume_ = r.maxFadeVolume;
        g->volume_ = r.volume;
        g->loop_ = r.loop;
        g->length_ = r.length;
        // The index given to the renderer is the place this group takes at the push_back below,
        // which is how adoptRendered() finds it again. The recipe is moved away here, so the
        // fields above are copied first.
        if (renderer)
            renderer->add(false, static_cast<int>(groups.size()), std::move(r));
        else
            g->buffer_ = backend->createBuffer(nullptr, r.length);
        groupByName[g->name_] = g.get();
        groups.push_back(std::move(g));
    }

    void loadPlaylists(const std::filesystem::path& path) {
        std::string file = path.string();
        toml::table doc;
        try {
            doc = toml::parse_file(file);
        } catch (const toml::parse_error& e) {
            throw RecipeError(fmt::format("{}:{}: {}", file, e.source().begin.line, e.description()));
        }
        // Throws on each call, so the code after a failed check can use the value without testing
        // it again.
        auto fail = [&](const toml::node& n, const std::string& message) {
            throw RecipeError(fmt::format("{}:{}: {}", file, n.source().begin.line, message));
        };
        for (auto& [key, node] : doc) {
            // This key is reserved for the list of controller names; the other top-level keys are
            // playlists.
            if (key == "controllers") {
                const toml::array* names = node.as_array();
                if (!names) fail(node, "controllers must be a list of names");
                for (const toml::node& n : *names) {
                    auto name = n.value<std::string>();
                    if (!name || name->empty()) fail(n, "a controller needs a name");
                    auto c = std::make_unique<PlaylistController>();
                    c->name_ = *name;
                    controllers.push_back(std::move(c));
                }
                continue;
            }
            const toml::table* t = node.as_table();
            if (!t) fail(node, fmt::format("{} must be a playlist table", key.str()));
            Playlist p;
            p.name = std::string(key.str());
            for (auto& [field, value] : *t) {
                if (field == "songs") {
                    const toml::array* list = value.as_array();
                    if (!list || list->empty()) fail(value, "songs must be a list of song names");
                    for (const toml::node& n : *list) {
                        auto song = n.value<std::string>();
                        auto it = song ? songByName.find(*song) : songByName.end();
                        if (it == songByName.end()) fail(n, fmt::format("{} names no song", song.value_or("?")));
                        p.songs.push_back(it->second);
                    }
                } else if (field == "cross_fade") {
                    auto v = value.value<double>();
                    if (!v || *v < 0 || *v > 30) fail(value, "cross_fade must be seconds between 0 and 30");
                    p.crossFade = *v;
                } else if (field == "advance") {
                    auto v = value.value<std::string>();
                    if (v == "next")
                        p.advance = Advance::Next;
                    else if (v == "repeat")
                        p.advance = Advance::Repeat;
                    else if (v == "stop")
                        p.advance = Advance::Stop;
                    else
                        fail(value, "advance must be next, repeat or stop");
                } else {
                    fail(value, fmt::format("unknown key {}", field.str()));
                }
            }
            // Also catches a table without a songs key. Choosing the next song divides by the
            // number of songs, so an empty playlist must not get through.
            if (p.songs.empty()) fail(node, "a playlist needs songs");
            playlists.push_back(std::move(p));
        }
    }

    // ---- Running -------------------------------------------------------------------------------------------------

    const Playlist* playlist(std::string_view name) const {
        for (const Playlist& p : playlists)
            if (p.name == name) return &p;
        return nullptr;
    }

    void applyGain(Voice& v) {
        if (v.source_ >= 0) backend->setGain(v.source_, v.volume_ * v.group_->volume_ * effects);
    }

    // Gives the source back and makes the voice free for the next play(), since a voice counts as
    // playing exactly while it holds a source.
    void release(Voice& v) {
        if (v.source_ >= 0) backend->releaseSource(v.source_);
        v.source_ = -1;
        v.fadeLeft_ = 0;
        v.paused_ = v.pausedByAll_ = false;
    }

    void update() {
        double now = Clock::monotonicSeconds();
        // The time step is never negative, so a fade cannot run backwards.
        double dt = std::max(0.0, now - lastTime);
        lastTime = now;
        // Comes first, so that a song waiting for its buffer can start in this same update.
        if (renderer) adoptRendered();
        backend->advance(dt);
        for (auto& g : groups)
            for (Voice& v : g->voices_) {
                if (v.source_ < 0) continue;
                if (backend->ended(v.source_)) {
                    release(v);
                    continue;
                }
                // A paused voice keeps the rest of its fade and goes on with it after resume().
                if (v.paused_ || v.fadeLeft_ <= 0) continue;
                v.volume_ = stepFade(v.fadeFrom_, v.fadeTarget_, v.fadeTotal_, v.fadeLeft_, dt);
                if (v.fadeLeft_ <= 0 && v.stopAfterFade_)
                    release(v);
                else
                    applyGain(v);
            }
        for (auto& c : controllers)
            updateController(*c, dt);
    }

    // Buffers are made here, on the calling thread; the worker only produces samples and does not
    // touch the back end.
    void adoptRendered() {
        for (auto& [music, index, pcm] : renderer->take()) {
            int buffer = backend->createBuffer(&pcm, pcm.seconds());
            if (music)
                songs[static_cast<size_t>(index)].buffer = buffer;
            else
                groups[static_cast<size_t>(index)]->buffer_ = buffer;
        }
    }

    // Needs a deck with a song. The factors multiply: a deck at level 0.5, a controller at 0.5 and
    // music at 1 give 0.25 before the trim and the song's own volume.
    float songGain(const PlaylistController& c, const PlaylistController::Deck& d) const {
        return d.level * c.volume_ * music * musicTrim() * songs[static_cast<size_t>(d.song)].recipe.volume;
    }

    void releaseDeck(PlaylistController::Deck& d) {
        if (d.source >= 0) backend->releaseSource(d.source);
        d = {};
    }

    void startDeck(PlaylistController& c, PlaylistController::Deck& d, const Playlist& p) {
        const Song& song = songs[static_cast<size_t>(d.song)];
        // A song without a buffer is moved to the front of the rendering queue. The deck stays
        // unstarted, and updateController() tries again at each update; the same goes for a lack
        // of free sources.
        if (song.buffer < 0) {
            if (renderer) renderer->prefer(d.song);
            return;
        }
        d.source = backend->acquireSource();
        if (d.source < 0) return;
        backend->start(d.source, song.buffer, p.advance == Advance::Repeat);
        backend->setGain(d.source, songGain(c, d));
        // The controller may have been paused while the song was still waiting, so it starts
        // paused.
        if (c.paused_) backend->pause(d.source);
        d.started = true;
    }

    void updateController(PlaylistController& c, double dt) {
        const Playlist* p = playlist(c.playlist_);
        // The controller's own fade runs on even while it is paused, unlike the fades of its
        // decks.
        if (c.fadeLeft_ > 0) c.volume_ = stepFade(c.fadeFrom_, c.fadeTarget_, c.fadeTotal_, c.fadeLeft_, dt);
        bool currentEnded = false;
        for (PlaylistController::Deck* d : {&c.current_, &c.leaving_}) {
            if (d->song < 0) continue;
            if (!d->started && p) startDeck(c, *d, *p);
            // An unstarted deck does not fade, so a song that is rendered late still gets its
            // whole fade-in.
            if (!d->started || c.paused_) continue;
            if (backend->ended(d->source)) {
                currentEnded = currentEnded || d == &c.current_;
                releaseDeck(*d);
                continue;
            }
            d->level = stepFade(d->from, d->to, d->fadeTotal, d->fadeLeft, dt);
            backend->setGain(d->source, songGain(c, *d));
        }
        // The leaving song has reached silence, so its source can go back.
        if (c.leaving_.song >= 0 && c.leaving_.fadeLeft <= 0 && c.leaving_.to <= 0) releaseDeck(c.leaving_);
        // Near the end of a song that does not repeat, the next one comes in under it (or after it, without a
        // cross-fade).
        if (!p || c.paused_ || p->advance != Advance::Next || c.index_ < 0) return;
        bool last = c.index_ + 1 >= static_cast<int>(p->songs.size());
        if (last && !c.loop_) return;
        int next = (c.index_ + 1) % static_cast<int>(p->songs.size());
        // The song ended before a cross-fade could begin, for example because the cross-fade is 0,
        // so the next one starts at once.
        if (currentEnded) return c.crossFadeTo(next);
        // While an older song is still fading out, no new change begins: there are only two decks,
        // and retire() would cut that song off.
        if (!c.current_.started || c.leaving_.song >= 0) return;
        // With a song of 120 s and a cross-fade of 3 s, the next song starts once the position
        // reaches 117 s. A playlist of one looping song fades into itself.
        double left = songs[static_cast<size_t>(c.current_.song)].recipe.length - backend->position(c.current_.source);
        if (left <= p->crossFade) c.crossFadeTo(next);
    }

    void releaseAll() {
        renderer.reset();
        for (auto& g : groups)
            for (Voice& v : g->voices_)
                release(v);
        for (auto& c : controllers) {
            releaseDeck(c->current_);
            releaseDeck(c->leaving_);
        }
    }

    void pauseAll(bool pause) {
        for (auto& g : groups)
            for (Voice& v : g->voices_)
                if (pause && v.playing() && !v.paused()) {
                    v.pause();
                    // Marks the voices paused here, so that resuming all leaves alone those that
                    // were paused one by one before. Voice::pause() does not set the mark. Music
                    // is not affected.
                    v.pausedByAll_ = true;
                } else if (!pause && v.pausedByAll_) {
                    v.resume();
                }
    }

    void applyVolumes() {
        for (auto& g : groups)
            for (Voice& v : g->voices_)
                applyGain(v);
        // Paused decks get no gain from updateController(), so the new volume is set on them here
        // as well.
        for (auto& c : controllers)
            for (auto* d : {&c->current_, &c->leaving_})
                if (d->started) backend->setGain(d->source, songGain(*c, *d));
    }
};

namespace {
// While closed, the manager is an empty one: it knows no sound and no controller, and plays nothing.
AudioState& state() {
    // Callers need no null check, since they get the idle state when closed. What is set on it,
    // such as a volume, does not carry over to the next opening.
    if (AudioState* s = AudioState::instance()) return *s;
    static AudioState idle = [] {
        AudioState a;
        a.backend = AudioBackend::openSilent();
        a.silent = true;
        return a;
    }();
    return idle;
}

int openings = 0;

void openWith(std::unique_ptr<AudioBackend> backend, bool silent, const std::filesystem::path& folder) {
    // The old state goes first and the new one is published last. If loading throws, the
    // half-built state is freed and the manager stays closed, though the opening has been counted.
    Audio::close();
    ++openings;
    auto s = std::make_unique<AudioState>();
    s->backend = std::move(backend);
    // Must be set before load(), which asks renders() whether to start the worker.
    s->silent = silent;
    s->lastTime = Clock::monotonicSeconds();
    s->load(folder);
    AudioState::instance() = s.release();
}
} // namespace

// ---- Voice ---------------------------------------------------------------------------------------------------------

bool Voice::playing() const {
    return source_ >= 0;
}

// Ends a fade in progress, including a fade-out, so the voice then plays on instead of stopping.
void Voice::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    fadeLeft_ = 0;
    stopAfterFade_ = false;
    state().applyGain(*this);
}

// Starts from the present volume, and update() does the steps. Like setVolume(), it calls off a
// pending stop.
void Voice::fadeTo(float volume, double seconds) {
    if (seconds <= 0) return setVolume(volume);
    fadeFrom_ = volume_;
    fadeTarget_ = std::clamp(volume, 0.0f, 1.0f);
    fadeTotal_ = fadeLeft_ = seconds;
    stopAfterFade_ = false;
}

void Voice::fadeOut() {
    if (!playing()) return;
    if (group_->fadeOut_ <= 0) return stop();
    fadeTo(0, group_->fadeOut_);
    // Must follow fadeTo(), which clears the flag.
    stopAfterFade_ = true;
}

double Voice::time() const {
    return playing() ? state().backend->position(source_) : 0;
}

void Voice::setTime(double seconds) {
    // Without a positive length, fmod would have nothing to wrap by.
    if (!playing() || group_->length_ <= 0) return;
    // Times outside the sound wrap around: with a length of 4 s, 9.5 becomes 1.5 and -1 becomes 3.
    double t = std::fmod(seconds, group_->length_);
    state().backend->seek(source_, t < 0 ? t + group_->length_ : t);
}

double Voice::length() const {
    return group_->length_;
}

void Voice::pause() {
    // A paused voice keeps its source, so it still counts as playing and play() does not reuse it.
    if (!playing() || paused_) return;
    paused_ = true;
    state().backend->pause(source_);
}

void Voice::resume() {
    if (!playing() || !paused_) return;
    paused_ = pausedByAll_ = false;
    state().backend->resume(source_);
}

void Voice::stop() {
    if (playing()) state().release(*this);
}

// ---- SoundGroup ----------------------------------------------------------------------------------------------------

int SoundGroup::playingCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing(); }));
}

// Uses the first free voice and never cuts off a playing one: null means that the sound is not
// rendered yet, all its voices are busy or the back end has no source left. Voices are reused, so
// a pointer kept after its sound has ended may come to control a later one.
Voice* SoundGroup::play(float volume) {
    AudioState& s = state();
    if (buffer_ < 0) return nullptr; // not rendered yet
    for (Voice& v : voices_) {
        if (v.playing()) continue;
        int source = s.backend->acquireSource();
        if (source < 0) return nullptr;
        v.source_ = source;
        v.volume_ = std::clamp(volume, 0.0f, 1.0f);
        v.fadeLeft_ = 0;
        v.stopAfterFade_ = false;
        v.paused_ = v.pausedByAll_ = false;
        // The counter is shared by all groups, so a higher number means a later start, whichever
        // sound it was.
        v.startOrder_ = ++s.order;
        s.backend->start(source, buffer_, loop_);
        s.applyGain(v);
        return &v;
    }
    return nullptr;
}

void SoundGroup::stopAll() {
    for (Voice& v : voices_)
        v.stop();
}

// ---- PlaylistController --------------------------------------------------------------------------------------------

const std::string& PlaylistController::songName() const {
    static const std::string kNone;
    if (current_.song < 0) return kNone;
    // The qualifier is needed because the member function state() hides the free one.
    return zq::state().songs[static_cast<size_t>(current_.song)].recipe.name;
}

// A song that still waits for its buffer counts as playing. A song fading out counts as
// cross-fading even when no other follows it.
PlaylistController::State PlaylistController::state() const {
    if (current_.song < 0 && leaving_.song < 0) return State::Stopped;
    if (paused_) return State::Paused;
    if (leaving_.song >= 0) return State::CrossFading;
    return State::Playing;
}

// Sends the current song into its fade-out and leaves the current deck empty. A song already
// leaving is cut off, and one that has not started is dropped.
void PlaylistController::retire(double fade) {
    AudioState& s = zq::state();
    if (paused_) {
        // A paused song makes way at once.
        s.releaseDeck(current_);
        paused_ = false;
    }
    s.releaseDeck(leaving_);
    if (current_.song >= 0 && current_.started) {
        leaving_ = current_;
        leaving_.from = leaving_.level;
        leaving_.to = 0;
        // The time shrinks with the level, so the song fades at its usual rate: at level 0.4 with
        // a fade of 3 s, it is silent after 1.2 s.
        leaving_.fadeTotal = leaving_.fadeLeft = fade * leaving_.level;
        current_ = {};
    } else {
        s.releaseDeck(current_);
    }
    // Keeps updateController() from choosing a next song; lastIndex_ still remembers the place for
    // playNextSong().
    index_ = -1;
}

// The index must lie within the playlist. Without a known playlist nothing changes, and the
// present song plays on.
void PlaylistController::crossFadeTo(int index) {
    AudioState& s = zq::state();
    const Playlist* p = s.playlist(playlist_);
    if (!p) return;
    retire(p->crossFade);
    current_.song = p->songs[static_cast<size_t>(index)];
    current_.to = 1;
    current_.fadeTotal = current_.fadeLeft = p->crossFade;
    // With a cross-fade the song starts silent and rises to 1; without one it starts at full
    // level.
    current_.level = p->crossFade > 0 ? 0 : 1;
    index_ = lastIndex_ = index;
    s.startDeck(*this, current_, *p);
}

bool PlaylistController::changePlaylist(const std::string& playlist, bool start) {
    AudioState& s = zq::state();
    if (!s.playlist(playlist)) {
        Log::warning("no playlist {}", playlist);
        return false;
    }
    playlist_ = playlist;
    // Makes playNextSong() begin the new playlist at its first song, as (-1 + 1) is 0. An unknown
    // playlist returns earlier and leaves the old one playing.
    lastIndex_ = -1;
    if (start)
        crossFadeTo(0);
    else
        retire(s.playlist(playlist)->crossFade); // the old song fades out under whatever comes next
    return true;
}

// Cuts both songs without a fade. The playlist and lastIndex_ are kept, so playNextSong() goes on
// from where it was.
void PlaylistController::stop() {
    AudioState& s = zq::state();
    s.releaseDeck(current_);
    s.releaseDeck(leaving_);
    paused_ = false;
    index_ = -1;
}

bool PlaylistController::playClip(const std::string& song) {
    AudioState& s = zq::state();
    const Playlist* p = s.playlist(playlist_);
    auto named = s.songByName.find(song);
    if (!p || named == s.songByName.end()) return false;
    auto it = std::find(p->songs.begin(), p->songs.end(), named->second);
    if (it == p->songs.end()) return false;
    // A song already current is not restarted, but a paused one is: it begins anew, and the pause
    // ends.
    if (current_.song == named->second && !paused_) return true;
    crossFadeTo(static_cast<int>(it - p->songs.begin()));
    return true;
}

void PlaylistController::playNextSong() {
    const Playlist* p = zq::state().playlist(playlist_);
    if (!p) return;
    int from = index_ >= 0 ? index_ : lastIndex_;
    // Wraps around whether or not the controller loops: with 3 songs, index 2 leads to 0.
    crossFadeTo((from + 1) % static_cast<int>(p->songs.size()));
}

void PlaylistController::pause() {
    // Needs a current song, so a song that is only fading out with none behind it cannot be
    // paused.
    if (paused_ || current_.song < 0) return;
    AudioState& s = zq::state();
    paused_ = true;
    for (Deck* d : {&current_, &leaving_})
        if (d->started) s.backend->pause(d->source);
}

void PlaylistController::resume() {
    if (!paused_) return;
    AudioState& s = zq::state();
    paused_ = false;
    for (Deck* d : {&current_, &leaving_})
        if (d->started) s.backend->resume(d->source);
}

// Sets no gain itself; the next update() applies the volume to the decks that are playing.
void PlaylistController::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    fadeLeft_ = 0;
}

void PlaylistController::fadeTo(float volume, double seconds) {
    if (seconds <= 0) return setVolume(volume);
    fadeFrom_ = volume_;
    fadeTarget_ = std::clamp(volume, 0.0f, 1.0f);
    fadeTotal_ = fadeLeft_ = seconds;
}

// ---- Audio ---------------------------------------------------------------------------------------------------------

void Audio::open(const std::filesystem::path& soundsFolder) {
    auto device = AudioBackend::openDevice();
    if (!device) {
        Log::info("no sound device; the game plays silently");
        return openWith(AudioBackend::openSilent(), true, soundsFolder);
    }
    openWith(std::move(device), false, soundsFolder);
}

void Audio::openLoopback(const std::filesystem::path& soundsFolder, int sampleRate) {
    auto loopback = AudioBackend::openLoopback(sampleRate);
    if (!loopback) throw std::runtime_error("the loopback mixer cannot be opened");
    openWith(std::move(loopback), false, soundsFolder);
}

void Audio::openSilent(const std::filesystem::path& soundsFolder) {
    openWith(AudioBackend::openSilent(), true, soundsFolder);
}

// Does nothing when already closed, so openWith() can call it each time.
void Audio::close() {
    AudioState*& s = AudioState::instance();
    if (!s) return;
    // The renderer stops before the back end goes, and voices before their buffers.
    s->releaseAll();
    delete s;
    s = nullptr;
}

bool Audio::isOpen() {
    return AudioState::instance() != nullptr;
}
int Audio::openCount() {
    return openings;
}
bool Audio::hasDevice() {
    return isOpen() && state().backend->hasDevice();
}

void Audio::update() {
    if (isOpen()) state().update();
}

// Blocks until the queue is rendered, then makes the buffers at once, so sounds can be played
// without an update() in between.
void Audio::finishRendering() {
    AudioState& s = state();
    if (!s.renderer) return;
    s.renderer->waitUntilIdle();
    s.adoptRendered();
}

bool Audio::hasSound(const std::string& name) {
    return state().groupByName.contains(name);
}

SoundGroup* Audio::group(const std::string& name) {
    auto& map = state().groupByName;
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

Voice* Audio::play(const std::string& name, float volume) {
    // An empty name means no sound and is passed over quietly. An unknown one is logged once per
    // opening, however often it is asked for, and kept for missingSounds().
    if (name.empty()) return nullptr;
    SoundGroup* g = group(name);
    if (!g) {
        if (isOpen() && state().missing.insert(name).second) Log::warning("no sound {}", name);
        return nullptr;
    }
    return g->play(volume);
}

std::vector<std::string> Audio::sounds() {
    std::vector<std::string> out;
    for (auto& [name, g] : state().groupByName)
        out.push_back(name);
    return out;
}

std::vector<std::string> Audio::missingSounds() {
    auto& m = state().missing;
    return {m.begin(), m.end()};
}

void Audio::pauseAll() {
    state().pauseAll(true);
}
void Audio::resumeAll() {
    state().pauseAll(false);
}

void Audio::stopSound(const std::string& name) {
    if (SoundGroup* g = group(name)) g->stopAll();
}

void Audio::stopAllSounds() {
    for (auto& g : state().groups)
        g->stopAll();
}

float Audio::effectsVolume() {
    return state().effects;
}

void Audio::setEffectsVolume(float volume) {
    // The volumes belong to the open state, so each opening starts again at 1.
    state().effects = std::clamp(volume, 0.0f, 1.0f);
    state().applyVolumes();
}

float Audio::musicVolume() {
    return state().music;
}

void Audio::setMusicVolume(float volume) {
    state().music = std::clamp(volume, 0.0f, 1.0f);
    state().applyVolumes();
}

PlaylistController* Audio::playlistController(const std::string& name) {
    for (auto& c : state().controllers)
        if (c->name() == name) return c.get();
    return nullptr;
}

bool Audio::hasPlaylist(const std::string& name) {
    return state().playlist(name) != nullptr;
}

void Audio::stopAllPlaylists() {
    for (auto& c : state().controllers)
        c->stop();
}

void Audio::renderLoopback(std::span<float> out) {
    state().backend->render(out);
}

} // namespace zq

/*
 * Keeps a list of coroutines and resumes them as their wait conditions come true.
 * Routines::start() and a co_await on another Routine both go through adopt(), which moves the
 * coroutine handle into a shared RoutineState, and run the first step through resume(). A wait
 * stores its condition in that state, and the run functions test it through wakeAll() at their
 * points of the frame. An adopted routine ends through finish(), which destroys the coroutine
 * frame and lets a waiting parent go on.
 */
#include "platform/scene/Routine.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace zq {

struct RoutineState {
    std::coroutine_handle<Routine::promise_type> handle;
    // Null means no owner. Whether the owner still lives is asked of ownerRef, not of this
    // pointer.
    Component* owner = nullptr;
    Ref<Component> ownerRef;
    WakeCondition condition;
    int64_t suspendFrame = 0;
    int64_t suspendFixed = 0;
    int64_t suspendEnd = 0;
    bool running = false;
    bool stopRequested = false; // stopped from inside its own step; ends when the step returns
    bool done = false;
    std::exception_ptr error;
    std::weak_ptr<RoutineState> parent; // waits for this one
    std::weak_ptr<RoutineState> child;  // this one waits for it
};

namespace {

std::vector<std::shared_ptr<RoutineState>> routines;
int64_t fixedCounter = 0;
int64_t endCounter = 0;

void finish(const std::shared_ptr<RoutineState>& s);

void destroyFrame(RoutineState& s) {
    if (s.handle) {
        // The handle is cleared first because destroying the frame runs the destructors of the
        // routine's locals, which may reach this state again. The promise holds a shared pointer
        // to the state, so destroying the frame also breaks that cycle.
        auto h = s.handle;
        s.handle = {};
        h.destroy();
    }
}

void resume(const std::shared_ptr<RoutineState>& s) {
    if (s->done || s->stopRequested || !s->handle || s->running) return;
    s->running = true;
    s->handle.resume();
    // Must be reset before finish(), which only sets stopRequested on a routine that is still
    // running.
    s->running = false;
    if (s->error) {
        try {
            std::rethrow_exception(s->error);
        } catch (const std::exception& e) {
            Log::error("routine failed: {}", e.what());
        } catch (...) {
            Log::error("routine failed with an unknown exception");
        }
        s->error = nullptr;
        finish(s);
    } else if (s->stopRequested || s->handle.done()) {
        finish(s);
    }
}

// Ends a routine (returned, failed or stopped) and lets a parent that waits for it go on.
void finish(const std::shared_ptr<RoutineState>& s) {
    if (s->done) return;
    // A coroutine frame cannot be destroyed while it executes, so resume() completes the stop once
    // the step suspends or returns.
    if (s->running) {
        s->stopRequested = true;
        return;
    }
    s->done = true;
    if (auto child = s->child.lock()) {
        // Unlinked first, so that the child's end does not try to resume this routine, which is
        // ending itself.
        child->parent.reset();
        finish(child);
    }
    destroyFrame(*s);
    if (auto parent = s->parent.lock()) {
        s->parent.reset();
        if (!parent->done && parent->condition.kind == WakeCondition::Kind::Child) resume(parent);
    }
}

// Deactivating the object or one of its ancestors counts as gone; the component's own enabled
// state is not consulted.
bool ownerGone(const RoutineState& s) {
    Component* c = s.ownerRef.get();
    return !c || !c->object().activeInHierarchy();
}

template <class Ready> void wakeAll(Ready ready) {
    // A resumed routine may start others and so grow the list. The copy keeps iteration valid and
    // leaves new routines for a later pass.
    auto snapshot = routines;
    for (auto& s : snapshot) {
        if (s->done) continue;
        if (s->owner && ownerGone(*s)) {
            finish(s);
            continue;
        }
        bool go = false;
        try {
            go = ready(*s);
        } catch (const std::exception& e) {
            Log::error("routine condition failed: {}", e.what());
            finish(s);
        }
        if (go) resume(s);
    }
    std::erase_if(routines, [](const std::shared_ptr<RoutineState>& s) { return s->done; });
}

std::shared_ptr<RoutineState> adopt(Component* owner, std::coroutine_handle<Routine::promise_type> h) {
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    s->owner = owner;
    s->ownerRef = Ref<Component>(owner);
    h.promise().state = s;
    routines.push_back(s);
    return s;
}

} // namespace

Routine Routine::promise_type::get_return_object() {
    return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
}

void Routine::promise_type::unhandled_exception() {
    // Kept for resume() to log. It is not passed to an awaiting parent, which goes on as if the
    // child had returned.
    if (state) state->error = std::current_exception();
}

Routine::~Routine() {
    // Only a routine that was neither started nor awaited still has its handle here; release()
    // empties it.
    if (handle_) handle_.destroy();
}

bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    auto parentState = parent.promise().state;
    auto child = adopt(parentState ? parentState->owner : nullptr, release());
    resume(child);
    // The parent is linked only after the child's first step. If the child ends within that step,
    // false lets the parent continue without suspending, and finish() has no parent to resume.
    if (child->done) return false;
    parentState->condition = WakeCondition{WakeCondition::Kind::Child};
    parentState->child = child;
    child->parent = parentState;
    return true;
}

void RoutineHandle::stop() {
    if (auto s = state_.lock(); s && !s->done) finish(s);
}

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->done && !s->stopRequested;
}

void Wait::Awaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    auto& s = *h.promise().state;
    s.condition = std::move(condition);
    s.suspendFrame = Engine::frameCount();
    s.suspendFixed = fixedCounter;
    s.suspendEnd = endCounter;
    // Turns a duration into a moment: seconds(0.5) awaited at game time 12 stores 12.5.
    if (s.condition.kind == WakeCondition::Kind::GameTime) s.condition.time += Engine::time();
    if (s.condition.kind == WakeCondition::Kind::RealTime) s.condition.time += Engine::realtimeSinceStartup();
}

Wait::Awaiter Wait::nextFrame() {
    return frames(1);
}
Wait::Awaiter Wait::frames(int n) {
    return {{WakeCondition::Kind::Frame, n < 1 ? 1 : n}};
}
Wait::Awaiter Wait::endOfFrame() {
    return {{WakeCondition::Kind::EndOfFrame}};
}
Wait::Awaiter Wait::fixedStep() {
    return {{WakeCondition::Kind::FixedStep}};
}
Wait::Awaiter Wait::seconds(double s) {
    return {{WakeCondition::Kind::GameTime, 1, s}};
}
Wait::Awaiter Wait::realSeconds(double s) {
    return {{WakeCondition::Kind::RealTime, 1, s}};
}
Wait::Awaiter Wait::until(std::function<bool()> p) {
    return {{WakeCondition::Kind::Predicate, 1, 0, std::move(p)}};
}
Wait::Awaiter Wait::whileTrue(std::function<bool()> p) {
    return until([p = std::move(p)] { return !p(); });
}

RoutineHandle Routines::start(Component* owner, Routine routine) {
    auto s = adopt(owner, routine.release());
    // With an inactive owner the routine ends before its first step, and the returned handle
    // reports that it is not running.
    if (owner && ownerGone(*s)) {
        finish(s);
        return RoutineHandle(s);
    }
    resume(s);
    return RoutineHandle(s);
}

void Routines::stopAll(Component* owner) {
    auto snapshot = routines;
    // adopt() appends, so a parent stands before its child in the list. It is finished first and
    // takes the child with it, instead of being resumed by the child's end.
    for (auto& s : snapshot)
        if (s->owner == owner && !s->done) finish(s);
}

void Routines::stopOwnedBy(const SceneObject* object) {
    auto snapshot = routines;
    for (auto& s : snapshot) {
        if (s->done || !s->owner) continue;
        Component* c = s->ownerRef.get();
        if (!c) {
            finish(s);
            continue;
        }
        // The walk up the parents also stops routines owned by components on descendants of the
        // object.
        for (const SceneObject* o = &c->object(); o; o = o->parent())
            if (o == object) {
                finish(s);
                break;
            }
    }
}

void Routines::runFixedStep() {
    // Counted before waking: a wait begun at count 7 resumes in the pass that makes it 8, while
    // one begun during that pass needs 9.
    ++fixedCounter;
    wakeAll([](RoutineState& s) {
        return s.condition.kind == WakeCondition::Kind::FixedStep && fixedCounter > s.suspendFixed;
    });
}

void Routines::runFrame() {
    const int64_t frame = Engine::frameCount();
    wakeAll([frame](RoutineState& s) {
        // Even seconds(0) or a predicate that is already true waits for a later frame.
        if (frame <= s.suspendFrame) return false;
        switch (s.condition.kind) {
        case WakeCondition::Kind::Frame:
            // The frame count is not decremented: frames(3) awaited in frame 10 resumes in frame
            // 13.
            return frame >= s.suspendFrame + s.condition.frames;
        case WakeCondition::Kind::GameTime:
            return Engine::time() >= s.condition.time;
        case WakeCondition::Kind::RealTime:
            return Engine::realtimeSinceStartup() >= s.condition.time;
        case WakeCondition::Kind::Predicate: {
            auto check = s.condition.predicate; // the routine may replace its condition
            return check();
        }
        default:
            return false;
        }
    });
}

void Routines::runEndOfFrame() {
    ++endCounter;
    wakeAll([](RoutineState& s) {
        return s.condition.kind == WakeCondition::Kind::EndOfFrame && endCounter > s.suspendEnd;
    });
}

void Routines::clear() {
    auto snapshot = routines;
    for (auto& s : snapshot)
        if (!s->done) finish(s);
    routines.clear();
}

size_t Routines::count() {
    size_t n = 0;
    for (auto& s : routines)
        n += !s->done;
    return n;
}

} // namespace zq

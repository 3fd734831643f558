#pragma once
// Routines: C++20 coroutines that the engine resumes on later frames.
//
//   Routine Blink(Ref<SceneObject> target, int times) {     // arguments by value: the caller's frame is gone
//       for (int i = 0; i < times; ++i) {
//           target->setActive(!target->activeSelf());
//           co_await Wait::seconds(0.5f);
//       }
//   }
//   component.startRoutine(Blink(someObject, 3));
//
// The first step runs inside startRoutine. A routine ends when it returns, when its handle is stopped, when its
// owner is destroyed or when the owner's object is deactivated. An exception ends it and is logged as an error.
// `co_await` on another Routine runs that one (first step at once) and resumes when it ends.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace zq {

class Component;
class SceneObject;

// When a waiting routine may go on.
struct WakeCondition {
    enum class Kind { Frame, EndOfFrame, FixedStep, GameTime, RealTime, Predicate, Child } kind = Kind::Frame;
    int frames = 1;  // Frame: how many frames are left to wait
    double time = 0; // GameTime/RealTime: the moment to wake at
    std::function<bool()> predicate;
};

struct RoutineState;

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine(Routine&& other) noexcept
        : handle_(other.handle_) {
        other.handle_ = {};
    }
    Routine& operator=(Routine&&) = delete;
    ~Routine();

    // Awaiting a routine from inside another one.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() {}

    std::coroutine_handle<promise_type> release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> h)
        : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

// Stops a running routine; harmless when it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state)
        : state_(std::move(state)) {}
    void stop();
    bool running() const;

private:
    std::weak_ptr<RoutineState> state_;
};

// The awaitable waits. Game time is scaled by Engine::timeScale; real time is not.
namespace Wait {
struct Awaiter {
    WakeCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};
// Resumes in the next frame (or the n-th), after the frame hooks.
Awaiter nextFrame();
Awaiter frames(int n);
// Resumes after this frame has been drawn, before destructions and scene loads take effect.
Awaiter endOfFrame();
// Resumes after the next fixed step.
Awaiter fixedStep();
Awaiter seconds(double gameSeconds);
Awaiter realSeconds(double seconds);
// Checked once a frame, first in the frame after this one.
Awaiter until(std::function<bool()> predicate);
Awaiter whileTrue(std::function<bool()> predicate);
} // namespace Wait

// Runs routines for the engine; the game does not call this.
namespace Routines {
RoutineHandle start(Component* owner, Routine routine);
void stopAll(Component* owner);
void stopOwnedBy(const SceneObject* object); // when deactivated
// Resumes what waits for this point of the frame.
void runFixedStep();
void runFrame();
void runEndOfFrame();
void clear();
size_t count();
} // namespace Routines

} // namespace zq

// Step sequences: C++20 coroutines that wait in scaled game time.
//
//   engine::Routine Foo::IEnum_fade() {
//       co_await engine::wait(0.25);       // resumes in the first frame whose scaled time >= now + 0.25
//       co_await engine::next_frame();
//       co_await other->IEnum_job();       // run another sequence and wait for it to end
//       launch(IEnum_other());             // Component::launch: runs alongside
//   }
//
// Compiler caution (GCC 12): a temporary with a destructor that is materialised inside a co_await
// expression is destroyed twice when the sequence suspends there: a lambda capturing by value
// (`wait_until([request] {...})`) or an aggregate bound to a reference parameter. Capture by
// reference (the sequence's locals live while it waits: `wait_until([&] {...})`) or make the object
// a named local first. Arguments passed by value (`co_await job(std::string(...))`) are not affected.
//
// A Routine does nothing until it is launched by a component (Component::launch) or awaited by a
// running sequence. It then runs at once up to its first wait. A launched sequence belongs to that
// component: it ends with the component's object (destroyed or deactivated) or its scene, at its
// current wait, and is never resumed. Time is kept in integer ticks, so waits do not drift.
// A sequence of another component that is awaited runs inside the awaiting one: await sequences of
// components that live at least as long (the same object, usually).
#pragma once

// The coroutine library: the standard <coroutine>, or the experimental
// <experimental/coroutine> where the standard library has only that (libc++ 14, which the browser
// build's Emscripten carries). `coro` names whichever namespace holds it.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace engine {

namespace detail {
struct Task;  // one launched sequence in the scheduler (engine/core/scheduler.h)
}

class [[nodiscard]] Routine {
  public:
    struct promise_type {
        detail::Task* task = nullptr;           // the launched sequence this frame runs in
        coro::coroutine_handle<> continuation;  // the awaiting sequence, resumed when this one ends
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine{coro::coroutine_handle<promise_type>::from_promise(*this)};
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) noexcept : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    [[nodiscard]] bool valid() const noexcept { return static_cast<bool>(handle_); }
    [[nodiscard]] Handle release() noexcept { return std::exchange(handle_, {}); }

    // co_await routine: runs it inside the awaiting sequence; an error in it propagates.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> parent) noexcept;
        void await_resume() const;
    };
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

  private:
    void reset() noexcept {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Ticks of simulated time: 705,600,000 a second, so that 1/60, 1/30, 1/50 ... s are whole numbers.
inline constexpr std::int64_t ticks_per_second = 705'600'000;
[[nodiscard]] std::int64_t seconds_to_ticks(double seconds);

// Awaitables. They may be awaited only inside a running sequence.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> ready;  // tested once per frame, in the step-sequence phase
    bool await_ready() const { return ready(); }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

[[nodiscard]] inline WaitSeconds wait(double seconds) { return {seconds}; }
[[nodiscard]] inline NextFrame next_frame() { return {}; }
[[nodiscard]] inline WaitUntil wait_until(std::function<bool()> ready) { return {std::move(ready)}; }

}  // namespace engine

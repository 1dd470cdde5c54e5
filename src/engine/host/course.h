// A run's course: what a run does from its first frame to its end (the main loop, or a script's
// steps), written as a coroutine that asks for each frame it needs instead of running it. A driver
// runs the frames: the desktop's in a loop, a page's one per animation frame, the same course.
//
//   Course<bool> tap(Vec2 p) {
//       push_pointer_down(p);
//       const bool goes_on = co_await next_run_frame();  // false: the run is over
//       if (!goes_on) co_return false;
//       push_pointer_up(p);
//       co_return co_await next_run_frame();
//   }
//   Course<int> course = play(...);            // nothing runs yet
//   CourseDriver driver(std::move(course));
//   for (bool goes_on = true; driver.advance(goes_on);) goes_on = loop.frame();
//   return driver.result();                    // the course's value; its exception, rethrown
//
// A course awaits other courses (`co_await steps(...)`), which run inside it: an awaited course
// that ends without asking for a frame hands back at once, on the same stack, so a script of many
// steps that need no frame uses no more stack than one (the compilers here do not all make the
// coroutines' hand-over a tail call). One driver runs at a time; the frame a course asks for is the
// one of the driver that resumed it.
//
// Compiler caution (GCC 12): a co_await that is a condition (`if (!co_await x)`, `while (co_await
// x)`) is miscompiled in some shapes (a frame laid out too small, a resume into no suspend point):
// keep the awaited answer in a named local first, `const bool goes_on = co_await x;`.
#pragma once

#include <exception>
#include <utility>

#include "platform/routine.h"  // engine::coro

namespace engine::detail {

// The chain of courses a driver runs: its innermost course, the one that asked for the frame and is
// resumed after it.
struct CourseChain {
    coro::coroutine_handle<> waiting;
    bool goes_on = true;  // the last frame's answer: false when the run is over

    // The chain of the driver that is running a course, while it does.
    static CourseChain*& running() noexcept {
        static CourseChain* chain = nullptr;
        return chain;
    }
};

template <class T>
class [[nodiscard]] Course {
  public:
    struct promise_type {
        T value{};
        std::exception_ptr error;
        coro::coroutine_handle<> continuation;  // the awaiting course, when it is not running inline
        bool started_inline = false;            // running inside its awaiter's first resume

        Course get_return_object() {
            return Course(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (p.started_inline || !p.continuation) return coro::noop_coroutine();
                return p.continuation;
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_value(T v) noexcept { value = std::move(v); }
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Course(Course&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Course& operator=(Course&&) = delete;
    Course(const Course&) = delete;
    ~Course() {
        if (handle_) handle_.destroy();
    }

    // co_await course: runs it inside the awaiting one; its value, or its exception rethrown.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return false; }
        template <class P>
        bool await_suspend(coro::coroutine_handle<P> parent) {
            promise_type& p = child.promise();
            p.continuation = parent;
            p.started_inline = true;
            child.resume();
            p.started_inline = false;
            return !child.done();  // ended already: the parent goes on at once
        }
        T await_resume() const {
            if (child.promise().error) std::rethrow_exception(child.promise().error);
            return std::move(child.promise().value);
        }
    };
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

  private:
    friend class CourseDriver;
    explicit Course(Handle h) noexcept : handle_(h) {}
    Handle handle_;
};

// co_await next_run_frame(): suspends the whole chain until the driver has run one frame; true while
// the run goes on.
struct NextRunFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> h) const noexcept { CourseChain::running()->waiting = h; }
    bool await_resume() const noexcept { return CourseChain::running()->goes_on; }
};
[[nodiscard]] inline NextRunFrame next_run_frame() { return {}; }

// Runs a course of a whole run (its value: the run's exit code) frame by frame.
class CourseDriver {
  public:
    explicit CourseDriver(Course<int> course) : course_(std::move(course)) {
        chain_.waiting = course_.handle_;
    }

    // Runs the course up to the next frame it asks for; `goes_on` is the last frame's answer (for
    // the first call, true). False once the course has ended.
    bool advance(bool goes_on) {
        if (ended()) return false;
        chain_.goes_on = goes_on;
        coro::coroutine_handle<> next = std::exchange(chain_.waiting, {});
        CourseChain* const outer = std::exchange(CourseChain::running(), &chain_);
        next.resume();
        CourseChain::running() = outer;
        return !ended();
    }

    [[nodiscard]] bool ended() const noexcept { return course_.handle_.done(); }

    // The course's value once it has ended; its exception, rethrown.
    [[nodiscard]] int result() const {
        const auto& p = course_.handle_.promise();
        if (p.error) std::rethrow_exception(p.error);
        return p.value;
    }

  private:
    CourseChain chain_;
    Course<int> course_;
};

}  // namespace engine::detail

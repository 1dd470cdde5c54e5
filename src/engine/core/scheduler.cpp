// Step sequences: the coroutine plumbing of platform/routine.h and the scheduler of scheduler.h.
//
// A launched sequence is a Task. Its root coroutine may await other Routines (run and wait): each
// awaited child inherits the task and resumes its parent when it ends (symmetric transfer). Waits
// record, in the task, the innermost coroutine and when it is due. An exception leaving the root
// is logged with the task's name and owner, and the task ends.
#include "engine/core/scheduler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/engine_state.h"
#include "engine/core/object_internal.h"
#include "platform/component.h"
#include "platform/log.h"
#include "platform/object.h"

namespace engine {
namespace detail {
namespace {

// Runs coroutine sequences frame by frame. launch_task() stores a task and resumes it at once;
// each later wait passes through suspend_at(), which records where and in which frame it stopped,
// and run_due_tasks() resumes it when due() agrees. Ending a task only marks it and unlinks it
// from its owner, while sweep_tasks() later frees its frames. The tasks are held by pointer, so a
// Task keeps its address when a launch grows the list.
struct Scheduler {
    std::vector<std::unique_ptr<Task>> tasks;  // launch order
    Task* running = nullptr;
};

Scheduler& scheduler() {
    static Scheduler s;
    return s;
}

// The task pointer is set by launch_task() on the root and copied to each awaited child, so null
// means that no launch stands behind this coroutine.
Task& task_of(coro::coroutine_handle<Routine::promise_type> h) {
    Task* t = h.promise().task;
    if (!t)
        throw std::logic_error(
            "a step sequence waited outside a running sequence; launch it with Component::launch");
    return *t;
}

// Safe to repeat: the owner is null after the first call.
void forget_owner(Task& task) {
    if (!task.owner) return;
    auto& list = ComponentAccess::tasks(*task.owner);
    std::erase(list, &task);
    task.owner = nullptr;
}

std::string describe_owner(const Task& task) {
    if (!task.owner) return "a component that has ended";
    const Component& c = *task.owner;
    return c.type().name + " on \"" + c.object().path() + "\"";
}

std::string error_text(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

void resume(Task& task) {
    Scheduler& s = scheduler();
    // Calls can nest, since a running sequence may launch another, which runs at once. The outer
    // task becomes the running one again afterwards.
    Task* previous = s.running;
    s.running = &task;
    task.wait = Task::Wait::running;
    // Continues the innermost coroutine, not the root, and returns at the next wait or when the
    // root ends.
    task.current.resume();
    s.running = previous;
    if (!task.root.done()) return;
    // Logged before forget_owner(), which clears the owner named in the message.
    if (auto& error = task.root.promise().error)
        log_engine("step sequence \"" + task.name + "\" of " + describe_owner(task) +
                   " failed and was ended: " + error_text(error));
    task.ended = true;
    forget_owner(task);
}

void suspend_at(coro::coroutine_handle<Routine::promise_type> h, Task::Wait wait) {
    Task& t = task_of(h);
    t.current = h;
    t.wait = wait;
    t.suspend_frame = state().clock.frame;
}

bool due(Task& t, std::int64_t frame, std::int64_t ticks) {
    // A task that waited in this frame is not due until a later one, even after a wait of zero
    // seconds. Suspended in frame 10 at tick 100 with wake_tick 130, it resumes in the first later
    // frame whose tick is at least 130.
    if (t.ended || t.wait == Task::Wait::running || t.suspend_frame >= frame) return false;
    switch (t.wait) {
        case Task::Wait::ticks:
            return ticks >= t.wake_tick;
        case Task::Wait::frame:
            return true;
        case Task::Wait::until:
            return t.until();
        case Task::Wait::running:
            return false;
    }
    return false;
}

}  // namespace

void launch_task(Component& owner, Routine routine, std::string name) {
    Scheduler& s = scheduler();
    auto task = std::make_unique<Task>();
    Task& t = *task;
    t.owner = &owner;
    t.name = std::move(name);
    t.root = routine.release();
    t.root.promise().task = &t;
    t.current = t.root;
    // Both lists must know the task before resume(), because its first run may already end it or
    // launch others.
    ComponentAccess::tasks(owner).push_back(&t);
    s.tasks.push_back(std::move(task));
    resume(t);
}

void end_task(Task& task) {
    task.ended = true;
    forget_owner(task);
}

void run_due_tasks() {
    Scheduler& s = scheduler();
    const std::int64_t frame = state().clock.frame;
    const std::int64_t ticks = state().clock.ticks;
    // Tasks launched during this phase have run already; they are not visited again.
    const std::size_t count = s.tasks.size();
    // Goes by index, because a resumed task may launch another and make the vector reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        Task& t = *s.tasks[i];
        bool is_due = false;
        // A condition that throws ends its own task only; the loop goes on with the rest.
        try {
            is_due = due(t, frame, ticks);
        } catch (...) {
            t.root.promise().error = std::current_exception();
            log_engine(
                "step sequence \"" + t.name + "\" of " + describe_owner(t) +
                " failed and was ended: its wait condition threw: " + error_text(std::current_exception()));
            end_task(t);
        }
        if (is_due) resume(t);
    }
}

void sweep_tasks() {
    Scheduler& s = scheduler();
    std::erase_if(s.tasks, [&](const std::unique_ptr<Task>& t) {
        // A running task keeps its frames, as destroying a coroutine that is not suspended is
        // undefined. It stays for a later sweep.
        if (!t->ended || t.get() == s.running) return false;
        t->root.destroy();  // destroys the awaited children with it
        return true;
    });
}

void clear_tasks() {
    Scheduler& s = scheduler();
    for (auto& t : s.tasks) end_task(*t);
    sweep_tasks();
}

std::size_t task_count() { return scheduler().tasks.size(); }

}  // namespace detail

// [SECTION] awaitables

std::int64_t seconds_to_ticks(double seconds) {
    // Rounds to the nearest tick, halves away from zero: at 60 ticks a second, 0.025 s is 1.5
    // ticks and becomes 2.
    return std::llround(seconds * static_cast<double>(ticks_per_second));
}

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
    // A root has no continuation; the no-op handle then returns control to resume(), which finds
    // the root done.
    if (auto c = h.promise().continuation) return c;
    return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::Awaiter::await_suspend(
    coro::coroutine_handle<promise_type> parent) noexcept {
    child.promise().task = parent.promise().task;
    child.promise().continuation = parent;
    return child;
}

void Routine::Awaiter::await_resume() const {
    // Rethrows the child's exception inside the parent, which may catch it or let it travel on
    // towards the root.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void WaitSeconds::await_suspend(coro::coroutine_handle<Routine::promise_type> h) const {
    detail::Task& t = detail::task_of(h);
    detail::suspend_at(h, detail::Task::Wait::ticks);
    t.wake_tick = detail::state().clock.ticks + seconds_to_ticks(seconds);
}

void NextFrame::await_suspend(coro::coroutine_handle<Routine::promise_type> h) const {
    detail::suspend_at(h, detail::Task::Wait::frame);
}

void WaitUntil::await_suspend(coro::coroutine_handle<Routine::promise_type> h) const {
    detail::Task& t = detail::task_of(h);
    detail::suspend_at(h, detail::Task::Wait::until);
    t.until = ready;
}

}  // namespace engine

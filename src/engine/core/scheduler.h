// The scheduler of step sequences (platform/routine.h). Each launched sequence is a Task owned by the
// component that launched it. Tasks resume in the step-sequence phase of a frame, in launch order.
// An ended task (by its owner's end, a deactivation or stop_all_routines) is never resumed again;
// its coroutine frames are destroyed at the end of the frame, or at once when it is not running.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/routine.h"

namespace engine {
class Component;
}

namespace engine::detail {

struct Task {
    enum class Wait { running, ticks, frame, until };

    Component* owner = nullptr;  // null once ended
    std::string name;
    Routine::Handle root;
    coro::coroutine_handle<> current;  // the innermost sequence, where the task waits
    Wait wait = Wait::running;
    std::int64_t wake_tick = 0;
    std::int64_t suspend_frame = 0;
    std::function<bool()> until;
    bool ended = false;  // finished or cancelled: never resumed
};

// Launches `routine` owned by `owner` and runs it at once up to its first wait.
void launch_task(Component& owner, Routine routine, std::string name);
// Ends the task at its current wait.
void end_task(Task& task);
// Resumes every task due in the current frame (the frame's step-sequence phase).
void run_due_tasks();
// Destroys the coroutine frames of ended tasks that are not running.
void sweep_tasks();
// Ends and destroys every task (engine shutdown).
void clear_tasks();
[[nodiscard]] std::size_t task_count();

}  // namespace engine::detail

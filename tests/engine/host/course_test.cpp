/*
 * Runs coroutine courses under a CourseDriver without an engine, and checks how many frames they
 * ask for, what they return and how exceptions travel. A course suspends at next_run_frame(); the
 * driver's next advance() resumes it with the answer whether the run goes on. Courses can await
 * other courses, so a frame asked for deep inside still comes out at the one driver. The result is
 * read once advance() has returned false.
 */
#include "engine/host/course.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::detail::Course;
using engine::detail::CourseDriver;
using engine::detail::next_run_frame;

// Drives a course with frames that answer "the run goes on" until `frame_limit` frames have run.
struct Driven {
    int frames = 0;
    int result = 0;
};
Driven drive(Course<int> course, int frame_limit) {
    CourseDriver driver(std::move(course));
    Driven d;
    // Each true from advance() is one frame asked for. The first argument answers nothing, as no
    // frame is pending yet. With a limit of 5, frames 1 to 4 are answered true and the fifth
    // false. A course that ignored the false would keep the loop going.
    for (bool goes_on = true; driver.advance(goes_on);) goes_on = ++d.frames < frame_limit;
    d.result = driver.result();
    return d;
}

Course<int> frames_until_over() {
    for (int frames = 0;; ++frames) {
        const bool goes_on = co_await next_run_frame();
        if (!goes_on) co_return frames;
    }
}

// True when the run outlasted all the frames; a count of 0 gives true without suspending.
Course<bool> frames(int count) {
    for (int i = 0; i < count; ++i) {
        const bool goes_on = co_await next_run_frame();
        if (!goes_on) co_return false;
    }
    co_return true;
}

Course<bool> no_frame() { co_return true; }

TEST(Course, EachFrameTheCourseAsksForIsRunByTheDriverAndTheLastAnswerEndsIt) {
    const Driven d = drive(frames_until_over(), 5);
    EXPECT_EQ(d.frames, 5);
    EXPECT_EQ(d.result, 4) << "the fifth frame's answer ended the run";
}

// The log is held by reference across suspensions, so it must outlive the course. With a limit of
// 6, two frames go to the first wait and four to the last, whose false answer leads to result 3.
Course<int> steps_in_turn(std::vector<std::string>& log) {
    log.push_back("start");
    const bool after_two = co_await frames(2);
    if (!after_two) co_return 1;
    log.push_back("after two");
    const bool after_none = co_await no_frame();
    if (!after_none) co_return 2;
    log.push_back("after none");
    const bool after_many = co_await frames(100);
    if (!after_many) {
        log.push_back("over");
        co_return 3;
    }
    co_return 0;
}

TEST(Course, AwaitedCoursesRunInsideTheirAwaiterAndSeeTheRunEnd) {
    std::vector<std::string> log;
    const Driven d = drive(steps_in_turn(log), 6);
    EXPECT_EQ(d.frames, 6);
    EXPECT_EQ(d.result, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "after two", "after none", "over"}));
}

Course<bool> failing_after_a_frame() {
    co_await next_run_frame();
    // Thrown after a resumption, so the exception has to travel back through a course that was
    // already suspended.
    throw std::runtime_error("step failed");
}

Course<int> catching() {
    try {
        co_await failing_after_a_frame();
    } catch (const std::runtime_error&) {
        co_return 7;
    }
    co_return 0;
}

TEST(Course, AnExceptionOfAnAwaitedCourseReachesItsAwaiterAndTheDriver) {
    EXPECT_EQ(drive(catching(), 100).result, 7);
    // The temporary closure is gone before the first advance(), so a capture used in the body
    // would dangle; this one captures nothing.
    CourseDriver driver([]() -> Course<int> {
        co_await failing_after_a_frame();
        co_return 0;
    }());
    // An escaped exception ends the course like a return does: advance() gives false, and result()
    // throws it later.
    while (driver.advance(true)) {
    }
    EXPECT_THROW((void)driver.result(), std::runtime_error);
}

// A script of many steps that need no frame: each hands back on the same stack.
Course<int> a_million_steps_without_a_frame() {
    int count = 0;
    for (int i = 0; i < 1'000'000; ++i) {
        const bool done = co_await no_frame();
        if (done) ++count;
    }
    co_return count;
}

// If each awaited course left a call on the stack, a million of them would overflow it. Zero
// frames means that the very first advance() ran the whole course.
TEST(Course, AMillionAwaitedCoursesThatNeedNoFrameRunInOneStackDepth) {
    const Driven d = drive(a_million_steps_without_a_frame(), 100);
    EXPECT_EQ(d.result, 1'000'000);
    EXPECT_EQ(d.frames, 0);
}

}  // namespace

// Step sequences in simulated time: frame counts of waits, run-and-wait, launch, and how
// sequences end.
#include "engine/core/scheduler.h"

#include "core_test_support.h"
#include "platform/routine.h"

namespace core_test {
namespace {

using engine::Routine;
using Events = std::vector<std::string>;

// A component that only owns sequences.
class Owner : public engine::Component {};

// Records when it is destroyed: a coroutine frame destroyed at its wait destroys it.
struct Sentinel {
    std::string name;
    ~Sentinel() { events().push_back(name + " frame destroyed"); }
};

// Writes the frame number after the last wait. The list is copied into the coroutine frame, but
// resumed_frame points at the test's own variable, which must outlive the sequence.
Routine waits(std::vector<double> seconds, std::int64_t* resumed_frame) {
    for (double s : seconds) co_await engine::wait(s);
    *resumed_frame = engine::frame_count();
}

Routine child(std::string name) {
    events().push_back(name + " begins");
    co_await engine::wait(0.1);
    events().push_back(name + " ends");
}

Routine alongside() {
    events().push_back("alongside begins");
    co_await engine::wait(1);
    events().push_back("alongside ends");
}

// co_await runs child as part of this sequence and goes on only when it has ended. launch starts
// alongside as a sequence of its own and returns at that one's first wait, so parent finishes
// first.
Routine parent(Owner* self) {
    events().push_back("parent begins");
    co_await child("child");
    events().push_back("parent after child");
    self->launch(alongside(), "alongside");
    events().push_back("parent ends");
}

Routine guarded_forever(std::string name) {
    // A local of the coroutine, so it lives until the frame is destroyed. The loop never ends, so
    // that happens only when the engine ends the sequence.
    Sentinel s{name};
    for (;;) {
        co_await engine::next_frame();
        events().push_back(name + " resumed");
    }
}

// Fails after 3 frames (0.05 s at 60 frames a second), from inside a resume rather than during the
// launch.
Routine failing_child() {
    co_await engine::wait(0.05);
    throw std::runtime_error("the card name list is missing");
}

// The exception thrown in the child comes out of this co_await, so the event after it is never
// recorded.
Routine failing_parent() {
    co_await failing_child();
    events().push_back("must not run");
}

// Puts one Owner on an object named "owner", which is why the log lines checked below speak of
// Owner on "/owner".
class SchedulerTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        engine::register_component<Owner>("Owner");
        object_ = engine::create_object("owner");
        owner_ = object_->add_component<Owner>();
    }
    // Borrowed pointers: the engine owns both, and neither may be used once the object has been
    // destroyed.
    engine::Object* object_ = nullptr;
    Owner* owner_ = nullptr;
};

TEST_F(SchedulerTest, WaitsLastWholeFramesAndChainsAddTheirRounding) {
    struct Case {
        const char* name;
        std::vector<double> waits;
        std::int64_t frames;
    };
    // Each wait is rounded up to whole frames by itself: 0.088 s x 60 = 5.28 gives 6 frames, and
    // two of them 12, while their sum of 0.176 s would give 10.56 and so 11. One sixtieth of a
    // second must not be pushed to 2 frames by rounding error.
    const Case cases[] = {
        {"half a second is 30 frames", {0.5}, 30},
        {"0.088 s rounds up to 6 frames", {0.088}, 6},
        {"a chain adds up its rounding", {0.088, 0.088}, 12},
        {"one frame's time is one frame", {1.0 / 60}, 1},
        {"a zero wait still lasts a frame", {0}, 1},
        {"two seconds are 120 frames", {2}, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame counter runs on from row to row, so the result is taken relative to the
        // launch.
        const std::int64_t launched = engine::frame_count();
        std::int64_t resumed = -1;
        owner_->launch(waits(c.waits, &resumed), c.name);
        // Stops one frame short to show that the sequence has not resumed early; the single step
        // after it must then be enough. For a one-frame wait this steps zero frames.
        engine().step_frames(static_cast<int>(c.frames) - 1);
        EXPECT_EQ(resumed, -1);
        engine().step_frame();
        EXPECT_EQ(resumed - launched, c.frames);
    }
}

TEST_F(SchedulerTest, RunAndWaitResumesTheCallerWhenTheChildEndsAndLaunchRunsAlongside) {
    owner_->launch(parent(owner_), "parent");
    EXPECT_EQ(events(), (Events{"parent begins", "child begins"})) << "runs at once up to its first wait";
    // 0.1 s is 6 frames. In the sixth the child ends, and parent goes on in the same frame and
    // launches alongside, whose 1 s then takes the 60 frames stepped next.
    engine().step_frames(6);
    EXPECT_EQ(events(), (Events{"parent begins", "child begins", "child ends", "parent after child",
                                "alongside begins", "parent ends"}));
    engine().step_frames(60);
    EXPECT_EQ(events().back(), "alongside ends");
    EXPECT_EQ(engine::detail::task_count(), 0u);
}

TEST_F(SchedulerTest, SequencesEndWithTheirObjectAtTheirCurrentWait) {
    owner_->launch(guarded_forever("s"), "forever");
    engine().step_frame();
    EXPECT_EQ(events(), (Events{"s resumed"}));
    // The sequence is not resumed again after this: its frame goes away at the wait where it
    // stands, and the Sentinel in it is destroyed exactly once.
    engine::destroy(object_);
    engine().step_frames(3);
    EXPECT_EQ(events(), (Events{"s resumed", "s frame destroyed"}));
}

TEST_F(SchedulerTest, DeactivatingAnObjectEndsItsSequencesForGood) {
    owner_->launch(guarded_forever("s"), "forever");
    object_->set_active(false);
    engine().step_frame();
    // Switching the object back on does not bring the sequence back; it would have to be launched
    // again.
    object_->set_active(true);
    engine().step_frames(3);
    EXPECT_EQ(events(), (Events{"s frame destroyed"}));
}

TEST_F(SchedulerTest, StopAllRoutinesEndsOnlyThatComponentsSequences) {
    Owner* other = object_->add_component<Owner>();
    owner_->launch(guarded_forever("mine"), "mine");
    other->launch(guarded_forever("other"), "other");
    owner_->stop_all_routines();
    engine().step_frame();
    // The order shows that a stopped sequence is not destroyed inside stop_all_routines but during
    // the next frame, after the other one has resumed. Both components have one type and sit on
    // one object, so sequences must be told apart by component.
    EXPECT_EQ(events(), (Events{"other resumed", "mine frame destroyed"}));
}

TEST_F(SchedulerTest, AnExceptionInASequenceIsLoggedWithItsNameAndObjectAndEndsIt) {
    owner_->launch(failing_parent(), "IEnum_operate_db_job");
    engine().step_frames(10);
    EXPECT_TRUE(events().empty());
    // The log gives the name under which the outer sequence was launched, though it was the
    // awaited child that threw.
    EXPECT_TRUE(
        logged("step sequence \"IEnum_operate_db_job\" of Owner on \"/owner\" failed and was ended: "
               "the card name list is missing"))
        << log_text();
    EXPECT_EQ(engine::detail::task_count(), 0u);
}

TEST_F(SchedulerTest, AnUnnamedSequenceIsNamedByWhereItWasLaunched) {
    owner_->launch(failing_parent());
    engine().step_frames(10);
    // The file stands without its folders, right after the quote. The text stops at the colon, so
    // the test does not depend on where in the file the launch stands.
    EXPECT_TRUE(logged("step sequence \"scheduler_test.cpp:")) << log_text();
}

TEST_F(SchedulerTest, WaitUntilIsTestedOncePerFrame) {
    int polls = 0;
    bool open = false;
    auto gate = [](int* polls, bool* open) -> Routine {
        // The comma counts the poll first and then gives *open as the result. The lambda copies
        // the pointers, so it sees the later change of open.
        co_await engine::wait_until([=] { return ++*polls, *open; });
        events().push_back("through");
    };
    owner_->launch(gate(&polls, &open), "gate");
    engine().step_frames(3);
    EXPECT_EQ(polls, 4);  // once when awaited, then once a frame
    open = true;
    engine().step_frame();
    EXPECT_EQ(events(), (Events{"through"}));
}

TEST_F(SchedulerTest, ALaunchOnAnInactiveObjectIsRefusedWithALogLine) {
    object_->set_active(false);
    std::int64_t resumed = -1;
    owner_->launch(waits({0}, &resumed), "IEnum_late");
    // Two frames are more than the one a zero wait takes, so a sequence that had started would
    // have set resumed by now.
    engine().step_frames(2);
    EXPECT_EQ(resumed, -1);
    EXPECT_TRUE(logged("\"IEnum_late\" of Owner on \"/owner\" was not started")) << log_text();
}

TEST_F(SchedulerTest, TimeScaleStretchesWaits) {
    engine::set_time_scale(0.5f);
    std::int64_t resumed = -1;
    owner_->launch(waits({0.5}, &resumed), "slow");
    engine().step_frames(60);
    // Half a second at half speed takes 60 frames instead of 30. No launch frame is subtracted, so
    // this relies on the frame counter being 0 at the launch.
    EXPECT_EQ(resumed, 60);
}

}  // namespace
}  // namespace core_test

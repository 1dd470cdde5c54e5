// The headless engine holds simulated time while a web request is in flight.
#include <httplib.h>

#include <thread>

#include "engine/core/core_test_support.h"
#include "platform/web.h"

namespace core_test {
namespace {

class WebWaiter : public engine::Component {};

engine::Routine fetch(std::string url, std::int64_t* done_frame, std::string* body) {
    auto request = engine::web_post(std::move(url));
    co_await engine::wait_until([&] { return request->done(); });
    *done_frame = engine::frame_count();
    *body = request->body();
}

class HeadlessEngineTest : public CoreTest {};

TEST_F(HeadlessEngineTest, AFrameDoesNotBeginWhileAWebRequestIsInFlight) {
    httplib::Server server;
    server.set_keep_alive_max_count(1);  // close after the answer, so stop() need not wait
    server.Post("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the network's latency, not the test's
        res.set_content("timestamp", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread listener([&] { server.listen_after_bind(); });

    engine::register_component<WebWaiter>("WebWaiter");
    std::int64_t done_frame = -1;
    std::string body;
    engine::create_object("job")->add_component<WebWaiter>()->launch(
        fetch("http://127.0.0.1:" + std::to_string(port) + "/slow", &done_frame, &body), "IEnum_fetch");
    engine().step_frame();
    EXPECT_EQ(done_frame, 1) << "the 150 ms of network time took no simulated time";
    EXPECT_EQ(body, "timestamp");
    EXPECT_EQ(engine::frame_count(), 1);

    server.stop();
    listener.join();
}

}  // namespace
}  // namespace core_test

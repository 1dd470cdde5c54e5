// A background worker made by the first request that needs it: runs that never make a request start
// no thread and load nothing for it, and polling costs nothing until then.
#pragma once

namespace engine::detail {

// The base of a worker class with one instance per process (`class W : public FirstRequest<W>`),
// which keeps its constructor and destructor private and makes FirstRequest<W> a friend. The worker
// is made (its thread started) by the first call of instance() and ends with the program; it is
// never copied.
template <class Worker>
class FirstRequest {
  public:
    [[nodiscard]] static Worker& instance() {
        static Worker worker;
        started_ = true;
        return worker;
    }
    // Whether instance() has made the worker.
    [[nodiscard]] static bool started() noexcept { return started_; }

    FirstRequest(const FirstRequest&) = delete;
    FirstRequest& operator=(const FirstRequest&) = delete;

  protected:
    FirstRequest() = default;
    ~FirstRequest() = default;

  private:
    static inline bool started_ = false;
};

}  // namespace engine::detail

/*
 * Checks that a type deriving from FirstRequest is constructed by the first instance() call and
 * that later calls return the same object.
 */
#include "engine/system/first_request.h"

#include <gtest/gtest.h>

namespace {

class CountedWorker : public engine::detail::FirstRequest<CountedWorker> {
  public:
    static inline int made = 0;

  private:
    // The constructor is private, so only the base class can make the worker.
    friend class engine::detail::FirstRequest<CountedWorker>;
    CountedWorker() { ++made; }
};

TEST(FirstRequest, TheWorkerIsMadeByTheFirstRequestAndOnlyOnce) {
    EXPECT_FALSE(CountedWorker::started());
    EXPECT_EQ(CountedWorker::made, 0) << "nothing is made before a request";
    CountedWorker& first = CountedWorker::instance();
    EXPECT_TRUE(CountedWorker::started());
    EXPECT_EQ(&CountedWorker::instance(), &first);
    EXPECT_EQ(CountedWorker::made, 1);
}

}  // namespace

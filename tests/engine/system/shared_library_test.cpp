/*
 * Checks opening a shared library at run time and looking up functions in it by name. Failed
 * lookups do not stop the caller: they collect in one text, so a single message can list
 * everything a library lacks.
 */
#include "engine/system/shared_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(SharedLibrary, FindsTheFunctionsItHasAndListsThoseItLacks) {
    engine::detail::SharedLibrary c;
    std::string error;
    ASSERT_TRUE(c.open("libc.so.6", error)) << error;
    decltype(&std::strlen) length = nullptr;
    int (*missing_one)() = nullptr, (*missing_two)() = nullptr;
    std::string missing;
    // A function that is found adds nothing to `missing`. The two that follow are appended with a
    // comma between them.
    c.find("strlen", length, missing);
    c.find("no_such_function_here", missing_one, missing);
    c.find("nor_this_one", missing_two, missing);
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("four"), 4u);
    EXPECT_EQ(missing_one, nullptr);
    EXPECT_EQ(missing, "no_such_function_here, nor_this_one");
}

TEST(SharedLibrary, ALibraryThatIsNotThereFailsWithTheLoadersReason) {
    engine::detail::SharedLibrary none;
    std::string error;
    EXPECT_FALSE(none.open("libtarot-no-such-library.so.1", error));
    EXPECT_NE(error.find("libtarot-no-such-library.so.1"), std::string::npos) << error;
    int (*f)() = nullptr;
    std::string missing;
    // Looking something up after a failed open is allowed: the pointer stays null and the name is
    // listed as missing.
    none.find("anything", f, missing);
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(missing, "anything");
}

}  // namespace

/*
 * Opens shared libraries at run time and checks which functions are found, which are reported
 * missing and what the error text says. The first tests look up single names in one SharedLibrary;
 * the later ones use lists of functions, each declared by a macro that yields pointers and a
 * find_all. load_once keeps one outcome per list for the whole process, so the order of calls
 * matters there. A LateLibrary built directly keeps its outcome to itself.
 */
#include "engine/system/shared_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

extern "C" int tarot_test_absent_one();  // declared only: no library has them
extern "C" int tarot_test_absent_two();

namespace {

TEST(SharedLibrary, FindsTheFunctionsItHasAndListsThoseItLacks) {
    engine::detail::SharedLibrary c;
    std::string error;
    ASSERT_TRUE(c.open("libc.so.6", error)) << error;
    // The pointer takes its type from the declaration in the header, so the call below is checked
    // like a direct call to strlen.
    decltype(&std::strlen) length = nullptr;
    int (*missing_one)() = nullptr, (*missing_two)() = nullptr;
    std::string missing;
    // All three lookups share one list. A name that is found adds nothing, and the missing ones
    // are joined with a comma in the order they were asked for.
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
    // A lookup in a library that did not open counts the name as missing, so callers may go
    // through a whole list without checking first.
    none.find("anything", f, missing);
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(missing, "anything");
}

// Two functions of the C library, and two that no library has.
#define TAROT_TEST_C_FUNCTIONS(X) X(strlen) X(strcmp)
#define TAROT_TEST_ABSENT_FUNCTIONS(X) X(tarot_test_absent_one) X(tarot_test_absent_two)

namespace c_functions {
// The macro declares pointers with the same names as the C functions. The namespace keeps them
// apart from the real ones and gives each list a find_all of its own.
TAROT_LATE_FUNCTIONS(TAROT_TEST_C_FUNCTIONS)
}
namespace absent {
TAROT_LATE_FUNCTIONS(TAROT_TEST_ABSENT_FUNCTIONS)
}

TEST(LateLibrary, PointsTheDeclaredFunctionsAtTheLibrary) {
    std::string error = "not yet asked";
    // The error starts with some text so that the empty result proves a successful load clears it.
    EXPECT_TRUE(engine::detail::load_once<c_functions::find_all>("libc.so.6", "the C library", error));
    EXPECT_EQ(error, "");
    ASSERT_NE(c_functions::strlen, nullptr);
    EXPECT_EQ(c_functions::strlen("four"), 4u);
    ASSERT_NE(c_functions::strcmp, nullptr);
    EXPECT_EQ(c_functions::strcmp("a", "a"), 0);
    // The file name here cannot be loaded, so success can only come from the remembered first
    // call. This must stay after that call, and no other test may load this list through load_once
    // first.
    EXPECT_TRUE(engine::detail::load_once<c_functions::find_all>("libtarot-no-such-library.so.1", "", error))
        << "a list is loaded once; later calls give the first outcome";
}

TEST(LateLibrary, FailsNamingTheLibraryAndWhatItLacksOrWhyItDidNotOpen) {
    // The first library opens but lacks both functions, and the second does not open at all. The
    // two reasons begin differently, and each must contain the detail a user needs.
    const struct {
        const char* file;
        engine::detail::LateLibrary::FindAll find_all;
        std::string reason_begins;
        std::string reason_holds;
    } cases[] = {
        {"libc.so.6", absent::find_all, "the C library lacks ",
         "tarot_test_absent_one, tarot_test_absent_two"},
        {"libtarot-no-such-library.so.1", c_functions::find_all,
         "cannot load the C library: ", "libtarot-no-such-library.so.1"},
    };
    for (const auto& c : cases) {
        // A new object for each row loads for itself, so the outcome remembered by load_once in
        // the other test has no effect here.
        const engine::detail::LateLibrary library(c.file, "the C library", c.find_all);
        std::string error;
        EXPECT_FALSE(library.loaded(error)) << c.file;
        EXPECT_TRUE(error.starts_with(c.reason_begins)) << error;
        EXPECT_NE(error.find(c.reason_holds), std::string::npos) << error;
        std::string again;
        EXPECT_FALSE(library.loaded(again));
        EXPECT_EQ(again, error) << "every call gives the outcome of the first load";
    }
}

}  // namespace

/*
 * Checks both sides of need_reference: a set pointer comes back as a reference to the same object,
 * and a null one throws an engine::Error whose text is the remaining arguments joined in order.
 */
#include "present/need_reference.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/error.h"

namespace {

TEST(NeedReference, AReferenceThatIsThereIsGivenBack) {
    int value = 7;
    int& found = need_reference(&value, "unused text");
    // Compares addresses, because a reference to a copy would also hold 7.
    EXPECT_EQ(&found, &value);
}

TEST(NeedReference, AMissingReferenceThrowsTheJoinedTextOfWhoseItIsAndWhatToDo) {
    const std::string field = "page";
    try {
        (void)need_reference(static_cast<int*>(nullptr), "SceneManager_library: the field \"", field,
                             "\" is not set; give it in the scene file (assets/scenes/6_library.json)");
        FAIL() << "no error";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(),
                     "SceneManager_library: the field \"page\" is not set; give it in the scene file "
                     "(assets/scenes/6_library.json)");
    }
}

}  // namespace

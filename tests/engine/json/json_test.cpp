#include "platform/json.h"

#include <gtest/gtest.h>

namespace {

using engine::Json;

TEST(Json, DumpIsCompactWithSlashesAndHangulAsTheyAre) {
    Json root;
    root.set("like_arraylist", Json::Array{"131964246000000000@3@운명의 수레바퀴@True", "a/b"});
    EXPECT_EQ(root.dump(), R"({"like_arraylist":["131964246000000000@3@운명의 수레바퀴@True","a/b"]})");
    EXPECT_EQ(Json(Json::Object{}).dump(), "{}");
    EXPECT_EQ(Json("tab\tquote\"").dump(), R"("tab\tquote\"")");
}

TEST(Json, ParseAcceptsAnyValidEscapingAndKeepsMemberOrder) {
    const Json j =
        Json::parse(R"( { "z": "\uBCC4\/\n", "a": [1, -2.5, true, null], "big": 131964246000000000 } )");
    EXPECT_EQ(j.find("z")->as_string(), "별/\n");
    EXPECT_EQ(j.find("a")->as_array().size(), 4u);
    EXPECT_EQ(j.find("a")->as_array()[1].as_double(), -2.5);
    EXPECT_TRUE(j.find("a")->as_array()[3].is_null());
    EXPECT_EQ(j.find("big")->as_int(), 131964246000000000);
    EXPECT_EQ(j.dump(), R"({"z":"별/\n","a":[1,-2.5,true,null],"big":131964246000000000})");
    EXPECT_EQ(j.find("missing"), nullptr);
}

TEST(Json, ParseErrorsSayWhere) {
    for (const char* text : {"", "{", R"({"a":})", "[1,]", "nothing", R"({"a":1} x)"}) {
        try {
            (void)Json::parse(text);
            ADD_FAILURE() << "parsed: " << text;
        } catch (const engine::JsonError& e) {
            EXPECT_NE(std::string(e.what()).find("parse error"), std::string::npos) << e.what();
        }
    }
}

TEST(Json, ReadingAValueAsAnotherTypeThrows) {
    const Json j = Json::parse(R"({"n":1.5,"s":"x"})");
    EXPECT_THROW((void)j.find("n")->as_int(), engine::JsonError);
    EXPECT_THROW((void)j.find("s")->as_array(), engine::JsonError);
    EXPECT_THROW((void)j.as_string(), engine::JsonError);
    EXPECT_EQ(Json(3).as_double(), 3.0);
}

TEST(Json, SetReplacesAMemberInPlace) {
    Json j;
    j.set("a", 1);
    j.set("b", 2);
    j.set("a", "one");
    EXPECT_EQ(j.dump(), R"({"a":"one","b":2})");
}

TEST(Json, ATextThatIsNotUtf8CannotBeWritten) { EXPECT_THROW((void)Json("\xFF").dump(), engine::JsonError); }

}  // namespace

/*
 * Checks the JSON value type in both directions: building values and dumping them to compact text,
 * and parsing text back with typed reads. Parse errors are compared by position and path, since
 * whoever edits the data finds the fault by them. A further group pins the nesting limit, and the
 * rest covers wrong-type reads, replaced members and text that cannot be written.
 */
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
    // This number is above 2^53, past which a double cannot hold every integer, so it has to be
    // kept as an integer.
    EXPECT_EQ(j.find("big")->as_int(), 131964246000000000);
    EXPECT_EQ(j.dump(), R"({"z":"별/\n","a":[1,-2.5,true,null],"big":131964246000000000})");
    EXPECT_EQ(j.find("missing"), nullptr);
}

TEST(Json, ParseErrorsSayTheLineColumnAndPath) {
    struct Case {
        const char* text;
        const char* message;  // how the error starts
    };
    // Lines and columns count from 1, array indexes in the path from 0, and a key that contains a
    // dot is quoted. In {"a":} the stray brace is the sixth character, hence column 6; for 1e400
    // the column is that of the number's last character.
    const Case cases[] = {
        {"", "line 1, column 1: syntax error while parsing value - unexpected end of input"},
        {"{", "line 1, column 2: syntax error while parsing object key"},
        {R"({"a":})", "line 1, column 6, at a: syntax error"},
        {"[1,]", "line 1, column 4, at [1]: syntax error"},
        {"nothing", "line 1, column 2: syntax error while parsing value - invalid literal"},
        {R"({"a":1} x)", "line 1, column 9: syntax error"},
        {"{\n \"web\": {\"b.c\": [true,\n x]}}", "line 3, column 2, at web.\"b.c\"[1]: syntax error"},
        {R"({"like_arraylist":[1, 1e400]})",
         "line 1, column 27, at like_arraylist[1]: number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        try {
            (void)Json::parse(c.text);
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const engine::JsonError& e) {
            // Searching from position 0 only makes this a test of how the message starts.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

// A text of `depth` arrays or objects inside one another.
std::string nested(std::size_t depth, bool objects) {
    std::string text;
    // A depth of 2 gives [[1]] or {"a":{"a":1}}.
    for (std::size_t i = 0; i < depth; ++i) text += objects ? R"({"a":)" : "[";
    text += "1";
    for (std::size_t i = 0; i < depth; ++i) text += objects ? "}" : "]";
    return text;
}

TEST(Json, NestingDeeperThan256LevelsIsAnErrorNotACrash) {
    EXPECT_NO_THROW((void)Json::parse(nested(256, false)));
    EXPECT_NO_THROW((void)Json::parse(nested(256, true)));
    for (const bool objects : {false, true}) {
        // 257 is the first depth refused; 100,000 would exhaust the stack of a parser that
        // recursed without a limit.
        for (const std::size_t depth : {257u, 100'000u}) {
            try {
                (void)Json::parse(nested(depth, objects));
                ADD_FAILURE() << depth << " levels parsed";
            } catch (const engine::JsonError& e) {
                // Long paths are cut to their first six and last six steps, so both depths give
                // the same message.
                const std::string path =
                    objects ? "at a.a.a.a.a.a...a.a.a.a.a.a" : "at [0][0][0][0][0][0]...[0][0][0][0][0][0]";
                EXPECT_EQ(e.what(), path + ": nesting deeper than 256 levels of arrays and objects");
            }
        }
    }
}

TEST(Json, ReadingAValueAsAnotherTypeThrows) {
    const Json j = Json::parse(R"({"n":1.5,"s":"x"})");
    // A fraction is refused rather than truncated, while the integer 3 below does read as a
    // double.
    EXPECT_THROW((void)j.find("n")->as_int(), engine::JsonError);
    EXPECT_THROW((void)j.find("s")->as_array(), engine::JsonError);
    EXPECT_THROW((void)j.as_string(), engine::JsonError);
    EXPECT_EQ(Json(3).as_double(), 3.0);
}

TEST(Json, SetReplacesAMemberInPlace) {
    Json j;
    j.set("a", 1);
    j.set("b", 2);
    // The new value may have another type, and the member keeps its place ahead of b.
    j.set("a", "one");
    EXPECT_EQ(j.dump(), R"({"a":"one","b":2})");
}

TEST(Json, ATextThatIsNotUtf8CannotBeWritten) { EXPECT_THROW((void)Json("\xFF").dump(), engine::JsonError); }

}  // namespace

/*
 * Checks how text gets into the program: reading files, repairing bytes that are not UTF-8, and
 * looking up built-in texts by name. The file tests write exact bytes into a temporary folder and
 * compare what comes back. The resource tests go through the assets folder, which is process-wide
 * state that has to be put back after use.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/utf8.h"
#include "support/temp_dir.h"

namespace {

using test_support::TempDir;

TEST(ReadTextFile, SkipsTheByteOrderMarkAndKeepsEverythingElse) {
    const TempDir dir;
    EXPECT_EQ(engine::read_text_file(dir.write("a.tsv", "\xEF\xBB\xBF바보\r\n\t\"x\"")), "바보\r\n\t\"x\"");
    EXPECT_EQ(engine::read_text_file(dir.write("empty", "")), "");
}

TEST(ReadTextFile, ReplacesBytesThatAreNotUtf8) {
    const TempDir dir;
    // The literals are split because a hex escape takes every hex digit that follows it: "\xFFb"
    // would be read as one escape, not as the byte FF and the letter b.
    EXPECT_EQ(engine::read_text_file(dir.write("bad",
                                               "a\xFF"
                                               "b")),
              "a\xEF\xBF\xBD"
              "b");
}

TEST(ReadTextFile, NamesThePathAndTheReasonOnFailure) {
    const TempDir dir;
    const auto message = [](const std::filesystem::path& p) {
        try {
            (void)engine::read_text_file(p);
        } catch (const engine::FileError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    const std::string missing = message(dir.path() / "nope.txt");
    EXPECT_NE(missing.find("nope.txt"), std::string::npos);
    EXPECT_NE(missing.find("No such file"), std::string::npos);
    EXPECT_NE(message(dir.path()).find("is a folder"), std::string::npos);
}

struct Utf8Case {
    const char* name;
    std::string_view in;
    std::string_view out;
};

TEST(Utf8, IllFormedSequencesBecomeOneReplacementCharacterEach) {
    const std::string_view fffd = "\xEF\xBF\xBD";
    // A cut-off but so far correct start such as EB B0 counts as one error. C0 can never start a
    // character and A0 may not follow ED, so in the last two ill-formed cases each byte is
    // replaced by itself.
    const Utf8Case cases[] = {
        {"ascii and hangul stay", "ab 바보", "ab 바보"},
        {"a stray continuation byte", "a\x80z", "a\xEF\xBF\xBDz"},
        {"a truncated three-byte sequence", "\xEB\xB0z", "\xEF\xBF\xBDz"},
        {"a sequence cut by the end", "z\xEB\xB0", "z\xEF\xBF\xBD"},
        {"an overlong form", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"an encoded surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a four-byte character", "\xF0\x9F\x82\xA1", "\xF0\x9F\x82\xA1"},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(engine::to_valid_utf8(c.in), c.out) << c.name;
        // Valid text has to pass through unchanged and ill-formed text has to change, so comparing
        // input with output gives the expected verdict.
        EXPECT_EQ(engine::is_valid_utf8(c.in), c.in == c.out) << c.name;
    }
    EXPECT_EQ(engine::to_valid_utf8("\xFF"), fffd);
}

TEST(TextResources, LoadsBuiltInTextsByPlainNameOnly) {
    const TempDir dir;
    std::filesystem::create_directories(dir.path() / "text");
    std::ofstream(dir.path() / "text" / "hello") << "안녕\n";
    std::ofstream(dir.path() / "secret") << "outside";
    const std::filesystem::path saved = engine::assets_dir();
    engine::set_assets_dir(dir.path());
    EXPECT_EQ(engine::load_text_resource("hello"), "안녕\n");
    // "../secret" would lead from the text folder to a file that exists, so getting nothing shows
    // that the name itself is refused. An absolute name matters too, since joining it to a
    // std::filesystem path replaces the folder in front.
    for (const char* name : {"missing", "", "..", "../secret", "text/hello", "/etc/passwd"}) {
        EXPECT_EQ(engine::load_text_resource(name), std::nullopt) << name;
    }
    // The checks above are EXPECTs, which carry on after a failure, so this line is still reached
    // and later tests find the real assets folder.
    engine::set_assets_dir(saved);
}

TEST(TextResources, TheShippedNameListIsThere) {
    const auto list = engine::load_text_resource("card_name_list");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->starts_with("바보(정방향)\n바보(역방향)\n마법사(정방향)\n"));
}

}  // namespace

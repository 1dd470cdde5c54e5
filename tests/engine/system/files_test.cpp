/*
 * Checks how text reaches the engine from files and built-in resources: which files are accepted,
 * how much is read, how bad UTF-8 is repaired and what the errors say. Most reading tests write
 * small files into a temporary folder and compare the returned text. For reads with a limit, a
 * helper turns the result or the error into one string, so that accepted, refused and failed reads
 * can be compared alike. The resource tests share the process-wide assets folder, so the one that
 * changes it has to put it back.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <thread>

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
    // The literal is split because a hex escape takes every hex digit that follows, and "b" is
    // one. The lone byte FF comes back as EF BF BD, the UTF-8 form of U+FFFD.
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

// What a read with a limit gives: the bytes, or the start of its error after the path.
std::string read_or_error(const std::filesystem::path& file, engine::ReadLimit limit) {
    try {
        return engine::read_text_file(file, limit);
    } catch (const engine::FileRefusedError& e) {
        const std::string message = e.what();
        // The message starts with the path, which differs from run to run, so its length is cut
        // off and ": is a folder, not a file" stays. The min keeps substr from throwing if a
        // message is shorter than the path.
        return "refused" + message.substr(std::min(message.size(), file.string().size()));
    } catch (const engine::FileError& e) {
        return std::string("failed: ") + e.what();
    }
}

// A pipe that a thread fills with `bytes`, as a shell's `<(printf ...)` does.
class FilledPipe {
  public:
    FilledPipe(const std::filesystem::path& file, std::string bytes) : file_(file) {
        if (mkfifo(file.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
        // Opening a named pipe for writing blocks until someone opens it for reading, so the
        // writer needs its own thread. It reads file_ through this, which is why the object must
        // be neither copied nor moved.
        writer_ = std::thread(
            [this, bytes = std::move(bytes)] { std::ofstream(file_, std::ios::binary) << bytes; });
    }
    // Waits for the writer, which can only finish once the pipe has been opened for reading. A
    // pipe that no one reads would hang the test here.
    ~FilledPipe() { writer_.join(); }
    FilledPipe(const FilledPipe&) = delete;
    FilledPipe& operator=(const FilledPipe&) = delete;

  private:
    std::filesystem::path file_;
    std::thread writer_;
};

TEST(ReadTextFile, TakesRegularFilesAndPipesUpToTheLimitAndRefusesAllElse) {
    const TempDir dir;
    // The limit is inclusive: 8 bytes pass and 9 do not. The second field is the wording that ends
    // the message.
    const engine::ReadLimit limit{8, "a test file"};
    EXPECT_EQ(read_or_error(dir.write("eight", "12345678"), limit), "12345678");
    EXPECT_EQ(read_or_error(dir.write("nine", "123456789"), limit),
              "refused: larger than 8 bytes, the limit for a test file");
    EXPECT_EQ(read_or_error(dir.write("bom",
                                      "\xEF\xBB\xBF"
                                      "12345"),
                            limit),
              "12345")
        << "a byte-order mark counts towards the limit";
    EXPECT_EQ(read_or_error(dir.path(), limit), "refused: is a folder, not a file");
    // This device never ends, so it has to be refused for its kind and not by reading until a size
    // is known.
    EXPECT_EQ(read_or_error("/dev/zero", limit), "refused: is a character device, not a file");
    EXPECT_EQ(
        read_or_error(dir.write("big", std::string(2 * 1024 * 1024, 'x')), {engine::mebibyte, "a script"}),
        "refused: larger than 1 MiB, the limit for a script");
    // One byte over 4 * 1024 = 4096; the message gives the limit in the largest fitting unit.
    EXPECT_EQ(read_or_error(dir.write("kib", std::string(4097, 'x')), {4 * engine::kibibyte, "a key file"}),
              "refused: larger than 4 KiB, the limit for a key file");
    {
        const FilledPipe pipe(dir.path() / "short_pipe", "pipe");
        EXPECT_EQ(read_or_error(dir.path() / "short_pipe", limit), "pipe");
    }
    {
        const FilledPipe pipe(dir.path() / "long_pipe", "123456789");
        EXPECT_EQ(read_or_error(dir.path() / "long_pipe", limit),
                  "refused: larger than 8 bytes, the limit for a test file");
    }
    // A missing file is a failure with the system's reason, not a refusal, so it takes the other
    // catch branch of the helper.
    const std::string missing = read_or_error(dir.path() / "missing", limit);
    EXPECT_TRUE(missing.starts_with("failed: ") &&
                missing.ends_with("missing: cannot open: No such file or directory"))
        << missing;
}

struct Utf8Case {
    const char* name;
    std::string_view in;
    std::string_view out;
};

TEST(Utf8, IllFormedSequencesBecomeOneReplacementCharacterEach) {
    const std::string_view fffd = "\xEF\xBF\xBD";
    // A cut sequence that began correctly counts as one error: EB B0 gives one replacement. Bytes
    // that cannot begin or continue a character count singly, so C0 AF gives two and the surrogate
    // ED A0 80 three.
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
        // Text is valid exactly when the repair leaves it unchanged, so one table serves both
        // functions.
        EXPECT_EQ(engine::is_valid_utf8(c.in), c.in == c.out) << c.name;
    }
    EXPECT_EQ(engine::to_valid_utf8("\xFF"), fffd);
}

TEST(TextResources, LoadsBuiltInTextsByPlainNameOnly) {
    const TempDir dir;
    std::filesystem::create_directories(dir.path() / "text");
    std::ofstream(dir.path() / "text" / "hello") << "안녕\n";
    std::ofstream(dir.path() / "secret") << "outside";
    // The assets folder is global to the process; without putting it back, the test of the shipped
    // list would look in a deleted temporary folder.
    const std::filesystem::path saved = engine::assets_dir();
    engine::set_assets_dir(dir.path());
    EXPECT_EQ(engine::load_text_resource("hello"), "안녕\n");
    // "../secret" names a file that does exist, so an empty result there shows that the path was
    // refused and not merely missing.
    for (const char* name : {"missing", "", "..", "../secret", "text/hello", "/etc/passwd"}) {
        EXPECT_EQ(engine::load_text_resource(name), std::nullopt) << name;
    }
    engine::set_assets_dir(saved);
}

TEST(TextResources, TheShippedNameListIsThere) {
    const auto list = engine::load_text_resource("card_name_list");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->starts_with("바보(정방향)\n바보(역방향)\n마법사(정방향)\n"));
}

}  // namespace

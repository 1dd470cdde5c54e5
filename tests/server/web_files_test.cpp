// The card server's web root (--web-root): which file a request path names, its type and its
// compressed twin, and the real program serving the page beside the card files.
#include "server/web_files.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/programs.h"
#include "support/raw_client.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using card_server::accepts_gzip;
using card_server::web_file;
using test_support::TempDir;

// Checks how a request path becomes a file to send, first by calling web_file and accepts_gzip
// directly, then over HTTP against the running card server. The fixture builds a small site in a
// temporary folder for each test, with a secret file beside it and a link to that secret inside
// it. The direct tests pass the gzip choice as a plain bool; the server test joins it to a real
// Accept-Encoding header.
class WebRoot : public testing::Test {
  protected:
    WebRoot() {
        fs::create_directories(dir_.path() / "site" / "sub");
        dir_.write("site/index.html", "<!doctype html>");
        // The length is given because the bytes begin with a zero: read as a C string, the text
        // would end there and the file would be empty.
        dir_.write("site/tarot.wasm", std::string_view("\0asm", 4));
        // Plain text, not real gzip data, so the body alone tells which of the two files was sent.
        dir_.write("site/tarot.wasm.gz", "compressed");
        dir_.write("site/tarot.data", "files");
        dir_.write("site/sub/page.js", "'use strict';");
        dir_.write("secret.txt", "not for the page");
        // The link's own path lies inside the site, so a check of the path's text alone would let
        // it through; only following it shows that it leads outside.
        fs::create_symlink(dir_.path() / "secret.txt", site() / "out.txt");
    }
    [[nodiscard]] fs::path site() const { return dir_.path() / "site"; }
    TempDir dir_;
};

TEST_F(WebRoot, APathNamesItsFileTypedByItsEnding) {
    struct Case {
        const char* path;
        const char* file;
        const char* type;
    } const cases[] = {
        {"/", "index.html", "text/html; charset=utf-8"},
        {"/index.html", "index.html", "text/html; charset=utf-8"},
        {"/tarot.wasm", "tarot.wasm", "application/wasm"},
        {"/tarot.data", "tarot.data", "application/octet-stream"},
        {"/sub/page.js", "sub/page.js", "text/javascript; charset=utf-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto found = web_file(site(), c.path, false);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->path, site() / c.file);
        EXPECT_EQ(found->type, c.type);
        EXPECT_FALSE(found->gzip);
    }
}

TEST_F(WebRoot, APathOutOfTheRootOrToNoFileNamesNone) {
    // The first two lack the leading slash. /sub/../index.html and /./index.html are refused
    // although they would resolve to a file inside the root, and /sub is a folder, not a file.
    for (const char* path : {"", "index.html", "/../secret.txt", "/sub/../index.html", "/./index.html",
                             "//index.html", "/sub", "/sub/", "/missing.js", "/out.txt", "/sub\\page.js"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(web_file(site(), path, true));
    }
}

TEST_F(WebRoot, TheCompressedTwinIsTakenOnlyWhereTheBrowserAcceptsGzip) {
    const auto compressed = web_file(site(), "/tarot.wasm", true);
    ASSERT_TRUE(compressed);
    EXPECT_EQ(compressed->path, site() / "tarot.wasm.gz");
    // The type stays that of the file asked for, since gzip is only the encoding it travels in.
    EXPECT_EQ(compressed->type, "application/wasm");
    EXPECT_TRUE(compressed->gzip);
    EXPECT_FALSE(web_file(site(), "/tarot.wasm", false)->gzip);
    EXPECT_FALSE(web_file(site(), "/tarot.data", true)->gzip) << "no twin: sent as it is";
}

TEST(AcceptEncoding, GzipIsAcceptedByNameOrStarWithAQualityAboveZero) {
    struct Case {
        const char* header;
        bool gzip;
    } const cases[] = {
        {"gzip", true},
        {"gzip, deflate, br", true},
        {"deflate, gzip;q=0.5", true},
        {"*", true},
        {"br, *;q=0.1", true},
        {"", false},
        {"deflate, br", false},
        {"gzip;q=0", false},
        {"gzip;q=0.0, br", false},
        {"x-gzip-like", false},
    };
    // The name must match whole, so x-gzip-like does not count; a quality of 0 or 0.0 is a
    // refusal, while 0.1 is enough.
    for (const Case& c : cases) EXPECT_EQ(accepts_gzip(c.header), c.gzip) << '"' << c.header << '"';
}

TEST_F(WebRoot, TheServerServesThePageBesideTheCardFilesFromOneOrigin) {
    fs::create_directories(dir_.path() / "cards");
    // The constructor returns only after the server has printed its listening line, so the port is
    // known and requests can follow at once.
    test_support::CardServerProgram server(dir_.path() / "cards", dir_.path() / "server.log", {}, 0,
                                           {"--web-root", site().string()});
    httplib::Client client("127.0.0.1", server.port());
    const auto page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body, "<!doctype html>");
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");

    // On a socket of its own: the HTTP library would refuse a gzip body it cannot inflate.
    test_support::RawClient raw(server.port());
    ASSERT_TRUE(raw.send("GET /tarot.wasm HTTP/1.1\r\nHost: x\r\nAccept-Encoding: gzip, deflate\r\n\r\n"));
    const std::string compressed = raw.read_response();
    EXPECT_EQ(test_support::status_line(compressed), "HTTP/1.1 200 OK");
    for (const char* header : {"\r\nContent-Type: application/wasm\r\n", "\r\nContent-Encoding: gzip\r\n",
                               "\r\nVary: Accept-Encoding\r\n"})
        EXPECT_NE(compressed.find(header), std::string::npos) << header << " in\n" << compressed;
    // read_response cuts the body by Content-Length, so this also needs that header to say 10, the
    // twin's size; without it the text would stop at the blank line.
    EXPECT_TRUE(compressed.ends_with("\r\n\r\ncompressed")) << compressed;
    const auto plain = client.Get("/tarot.wasm");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->body, std::string("\0asm", 4));
    EXPECT_FALSE(plain->has_header("Content-Encoding"));

    for (const char* path : {"/missing.js", "/out.txt", "/sub/"}) {
        const auto missing = client.Get(path);
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->status, 404) << path;
    }
    const auto posted = client.Post("/", "", "text/plain");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 405);
    EXPECT_EQ(posted->get_header_value("Allow"), "GET, HEAD");
    const auto card_file = client.Get("/Brontal/zendri/tarot_infos.txt");
    ASSERT_TRUE(card_file);
    EXPECT_EQ(card_file->status, 404) << "the card paths stay the card server's: nothing uploaded yet";
}

TEST(WebRootOption, AFolderWithoutIndexHtmlIsRefused) {
    TempDir dir;
    // run_program waits for the program to end, so a server that took the folder and kept serving
    // would hang the test here.
    const auto result = test_support::run_program(
        {TAROT_CARD_SERVER, "--root", dir.path().string(), "--web-root", dir.path().string()},
        dir.path() / "out");
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.output.find("--web-root " + dir.path().string() + " has no index.html"),
              std::string::npos)
        << result.output;
}

}  // namespace

// The files of a web root (--web-root): the browser build's page beside the card files, from one
// origin. A request path names a file under the root ("/" the root's index.html); it is served with
// the type of its name's ending and, where the browser accepts gzip and the root holds the file
// compressed beside it (NAME.gz, made when the page is built), compressed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace card_server {

struct WebFile {
    std::filesystem::path path;  // the file to send: NAME, or NAME.gz
    std::string type;            // Content-Type
    bool gzip = false;           // sent with Content-Encoding: gzip
};

// The file a decoded request path names under `root`; nothing when it names none: a path that does
// not start with "/", has an empty, "." or ".." segment or a backslash, or leads to no regular file
// (a folder, a link out of the root, nothing at all).
[[nodiscard]] std::optional<WebFile> web_file(const std::filesystem::path& root, std::string_view path,
                                              bool accepts_gzip);

// Whether an Accept-Encoding header value takes gzip: "gzip" or "*" with a quality above 0.
[[nodiscard]] bool accepts_gzip(std::string_view accept_encoding);

}  // namespace card_server

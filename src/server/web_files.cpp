// The files of a web root (server/web_files.h).
#include "server/web_files.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace card_server {
namespace {

// The endings carry their dot, as path::extension() returns them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> types = {{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".json", "application/json"},
    {".css", "text/css; charset=utf-8"},
    {".txt", "text/plain; charset=utf-8"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".webm", "video/webm"},
    {".ogg", "audio/ogg"},
    {".webmanifest", "application/manifest+json"},
}};

// Only the last ending counts: "a.min.js" gives ".js". The comparison is case-sensitive, so ".PNG"
// falls through to the general type.
[[nodiscard]] std::string type_of(const std::filesystem::path& file) {
    const std::string ending = file.extension().string();
    for (const auto& [name, type] : types)
        if (ending == name) return std::string(type);
    return "application/octet-stream";  // tarot.data, the page's file system
}

[[nodiscard]] std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A regular file inside `root` itself, not reached through a link that leads out of it.
[[nodiscard]] bool is_file_inside(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::error_code error;
    // is_regular_file follows links, so a link to a file elsewhere passes here and is caught by
    // the comparison of real paths below. With an error code, a missing file gives false and does
    // not throw.
    if (!std::filesystem::is_regular_file(file, error)) return false;
    const std::filesystem::path real_root = std::filesystem::canonical(root, error);
    if (error) return false;
    const std::filesystem::path real_file = std::filesystem::canonical(file, error);
    if (error) return false;
    // Compares whole path components, not characters: the root /srv/web contains /srv/web/a.js but
    // not /srv/web2/a.js, where the mismatch comes before the root's end.
    const auto [end, ignored] =
        std::mismatch(real_root.begin(), real_root.end(), real_file.begin(), real_file.end());
    return end == real_root.end();
}

}  // namespace

bool accepts_gzip(std::string_view accept_encoding) {
    while (!accept_encoding.empty()) {
        const std::size_t comma = accept_encoding.find(',');
        std::string_view item = trimmed(accept_encoding.substr(0, comma));
        // Without a comma the item was all that remained, and the emptied list ends the loop.
        accept_encoding =
            comma == std::string_view::npos ? std::string_view() : accept_encoding.substr(comma + 1);
        const std::size_t semicolon = item.find(';');
        const std::string_view coding = trimmed(item.substr(0, semicolon));
        if (coding != "gzip" && coding != "*") continue;
        if (semicolon == std::string_view::npos) return true;
        const std::string_view parameter = trimmed(item.substr(semicolon + 1));
        if (!parameter.starts_with("q=")) return true;
        // strtod needs a terminating null, which a string_view does not promise, hence the copy.
        const std::string quality(parameter.substr(2));
        char* end = nullptr;
        const double q = std::strtod(quality.c_str(), &end);
        // "gzip;q=0.5" is accepted here. "q=0" is not, nor is "q=" without a number, which leaves
        // `end` at the start; the loop then goes on to the next item.
        if (end != quality.c_str() && q > 0) return true;
    }
    return false;
}

std::optional<WebFile> web_file(const std::filesystem::path& root, std::string_view path, bool gzip) {
    // Windows takes a backslash as a separator, so one inside a segment could hide a ".." from the
    // check below.
    if (!path.starts_with('/') || path.find('\\') != std::string_view::npos) return std::nullopt;
    std::filesystem::path file = root;
    std::string_view rest = path.substr(1);
    if (rest.empty()) rest = "index.html";
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        // Checked before the segment is appended, since ".." would climb out of the root. An empty
        // segment comes from a doubled slash, as in "/a//b".
        if (segment.empty() || segment == "." || segment == "..") return std::nullopt;
        file /= std::string(segment);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // Without this the loop would simply end, and "/a.js/" would name the file a.js.
        if (slash != std::string_view::npos && rest.empty()) return std::nullopt;  // "/folder/"
    }
    if (!is_file_inside(root, file)) return std::nullopt;
    // The type comes from the plain name and stays when the compressed file is chosen, so
    // app.js.gz is still sent as JavaScript.
    WebFile found{file, type_of(file), false};
    std::filesystem::path compressed = file;
    // += extends the last name, where /= would add a component. The result gets its own check
    // against the root, as it may be a link itself.
    compressed += ".gz";
    if (gzip && is_file_inside(root, compressed)) {
        found.path = compressed;
        found.gzip = true;
    }
    return found;
}

}  // namespace card_server

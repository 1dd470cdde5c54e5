// tarot-db publish: what the upload tool scene does, from the command line, and then whether the
// server took it. The file is checked (enciphered, deciphered again and parsed), enciphered and
// posted as the upload form with a new timestamp; the answer's status decides the exit code.
#include <cstdlib>
#include <iostream>

#include "data/crypto_manager.h"
#include "data/db_upload_manager.h"
#include "data/statics.h"
#include "dbtext/card_server_paths.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/web.h"
#include "tools/tarot_db.h"

namespace tarot_db {

namespace {

std::string upload_url(std::string base) {
    if (!base.starts_with("http://") && !base.starts_with("https://"))
        throw UsageError(
            "--server: expected the server's base address, such as https://cards.example, got \"" + base +
            "\"");
    while (base.ends_with('/')) base.pop_back();
    return base + dbtext::upload_path;
}

std::string upload_password() {
    const char* password = std::getenv("TAROT_UPLOAD_PASSWORD");
    if (!password || !*password)
        throw std::runtime_error(
            "no upload password: set TAROT_UPLOAD_PASSWORD to the server's upload password");
    return password;
}

// The start of the server's answer, on one line, without control characters.
std::string answer_text(std::string_view body) {
    std::string text(body.substr(0, 200));
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return text;
}

}  // namespace

int run_publish(const Args& args) {
    args.expect_positional(1, 1);
    const auto server = args.value("--server");
    if (!server) throw UsageError("--server URL is required");
    const std::string url = upload_url(*server);
    const std::string password = upload_password();
    const auto overrides = args.value("--settings");
    engine::set_web_limits(engine::web_limits_from(
        engine::Settings::load(engine::assets_dir() / "settings.default.json", overrides.value_or(""))));

    const std::string key = pass_phrase(args);
    const Db_upload_manager::Checked checked = Db_upload_manager::check_text(
        engine::read_text_file(args.positional()[0], Db_upload_manager::db_file_limit), name_list(args), key);
    const std::int64_t timestamp = Db_upload_manager::upload_timestamp(engine::utc_now());
    const engine::WebRequestPtr request = engine::web_post_form(
        url, Db_upload_manager::upload_form(password, Crypto_manager::Encrypt(checked.text, key), timestamp));
    request->wait();

    if (!request->has_error()) {
        std::cout << "published " << checked.records << " records to " << url << " with the timestamp "
                  << timestamp << '\n';
        return 0;
    }
    if (request->status() != 0)
        std::cerr << "tarot-db publish: the server refused the upload (HTTP status " << request->status()
                  << "): " << answer_text(request->body()) << '\n';
    else
        std::cerr << "tarot-db publish: the upload did not reach the server: " << request->error() << '\n';
    return 1;
}

}  // namespace tarot_db

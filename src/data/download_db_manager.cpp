/*
 * Brings the cached card database up to date and loads it into Statics. The job tests the stored
 * text, compares the stored timestamp with the server's, and when either fails runs download,
 * deciphering, check and store in that order, passing the server's answers along in members. Only
 * after the store succeeds or the cache proves current are the records parsed, from the store in
 * both cases. use_stored_data() is a separate way in that uses the cache without asking the
 * server.
 */
#include "data/download_db_manager.h"

#include <chrono>
#include <exception>
#include <memory>

#include "data/crypto_manager.h"
#include "data/get_tarot_db.h"
#include "data/statics.h"
#include "dbtext/upload_timestamp.h"
#include "platform/clock.h"
#include "platform/crypto.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/web.h"

namespace {

constexpr std::string_view case_1 = "case 1: we already have data";
constexpr std::string_view case_2 = "case 2: we download data";

std::string true_false(bool b) { return b ? "True" : "False"; }

// An upload moment, as the card server takes it from the upload tools, or one ended by a line end,
// as a timestamp file written by hand is. The text itself is compared and stored as it came.
bool is_readable_timestamp(std::string_view text) {
    // Only one line end is dropped, and only for this test: "1700000000\r\n" is judged as ten
    // digits.
    if (text.ends_with('\n')) text.remove_suffix(text.ends_with("\r\n") ? 2 : 1);
    // The system clock's own unit differs between standard libraries (nanoseconds, microseconds).
    return dbtext::is_upload_timestamp(
        text, std::chrono::floor<std::chrono::system_clock::duration>(engine::utc_now()));
}

// A text the log must not hold whole: its size and digest, enough to tell two downloads apart.
void log_size_and_digest(const char* what, std::string_view text) {
    engine::log(std::string(what) + ": " + std::to_string(text.size()) + " bytes, SHA-256 " +
                engine::to_hex(engine::sha256(engine::as_bytes(text))));
}

// POSTs an empty body to `url` and waits for the answer; the request, done.
engine::Routine post_and_wait(const std::string& url, engine::WebRequestPtr& request) {
    // The request is kept in the caller's variable, which must outlive this routine: the wait
    // polls it there, and the caller reads its error state and body afterwards.
    request = engine::web_post(url);
    co_await engine::wait_until([&request] { return request->done(); });
    if (request->has_error()) engine::log(request->error());
}

}  // namespace

engine::Routine Download_db_manager::IEnum_operate_db_job() {
    const std::string saved = engine::store().get_string(saved_card_raw_data_key, "");
    bool is_have_to_download = saved.empty() || !is_this_data_okay(saved);

    // The fallback "nothing" matches neither an upload moment nor "-1", so a missing entry leads
    // to a download.
    const std::string saved_updated_timestamp =
        engine::store().get_string(saved_updated_timestamp_key, "nothing");
    co_await IEnum_get_servers_updated_timestamp();
    // A failed request's "-1" differs from a stored upload moment too, so the data request is then
    // still tried.
    if (saved_updated_timestamp != servers_updated_timestamp) is_have_to_download = true;
    engine::log(true_false(is_have_to_download));

    if (!is_have_to_download) {
        is_all_okay = is_having_data = is_latest_data = true;
        success_type = case_1;
        engine::log(success_type);
    } else {
        // Copied now because the second timestamp request below overwrites the member.
        const std::string timestamp_before = servers_updated_timestamp;
        co_await IEnum_get_cardinfos_fromServer();
        engine::log(servers_updated_timestamp);
        log_size_and_digest("the server's card database", servers_card_infos);
        const std::string card_raw_data = accepted_download();
        if (card_raw_data.empty()) {
            is_network_error = true;
            // A kind already set by the data request is kept; otherwise the refusal came from
            // deciphering or checking the text.
            if (failure == Failure::none) failure = Failure::not_a_database;
        } else {
            co_await IEnum_get_servers_updated_timestamp();
            if (store_download(card_raw_data, timestamp_to_store(timestamp_before))) {
                is_all_okay = is_having_data = is_latest_data = true;
                success_type = case_2;
                engine::log(success_type);
            } else {
                failure = Failure::not_stored;
            }
        }
    }

    if (is_all_okay) {
        // Both successful ways meet here, so the records come from the stored text whether it is
        // new or old.
        parse_stored_into_statics();
        Statics::is_reading_offline = false;
    }
    co_await engine::next_frame();
}

engine::Routine Download_db_manager::IEnum_get_servers_updated_timestamp() {
    engine::WebRequestPtr request;
    co_await post_and_wait(Statics::cardinfo_updatdTime_url, request);
    if (request->has_error()) {
        servers_updated_timestamp = "-1";
    } else if (!is_readable_timestamp(request->body())) {
        engine::log("the server's timestamp (" + std::to_string(request->body().size()) +
                    " bytes) is not an upload moment: taken as a failed timestamp request");
        servers_updated_timestamp = "-1";
    } else {
        servers_updated_timestamp = request->body();
    }
}

engine::Routine Download_db_manager::IEnum_get_cardinfos_fromServer() {
    engine::WebRequestPtr request;
    co_await post_and_wait(Statics::cardinfo_data_url, request);
    // A 404 thus counts as not_a_database, and a 200 whose transfer broke off as no_connection.
    if (request->has_error()) {
        is_network_error = true;
        // An error status is the server's answer; anything else is a transfer that did not end.
        failure = request->status() >= 300 ? Failure::not_a_database : Failure::no_connection;
    } else {
        servers_card_infos = request->body();
    }
}

bool Download_db_manager::is_this_data_okay(std::string_view card_raw_data_without_crypto) const {
    return passes_check(card_raw_data_without_crypto, false);
}

bool Download_db_manager::is_stored_data_usable() const {
    return is_this_data_okay(engine::store().get_string(saved_card_raw_data_key, ""));
}

bool Download_db_manager::use_stored_data() const {
    // The parsing below has no try block around it, so the check comes first; on false Statics
    // keeps what it had.
    if (!is_stored_data_usable()) return false;
    parse_stored_into_statics();
    Statics::is_reading_offline = true;
    engine::log("going on offline with the stored card database");
    return true;
}

bool Download_db_manager::passes_check(std::string_view card_raw_data, bool must_be_complete) const {
    try {
        engine::log("get card namelist");
        const Get_tarotDB db;
        const std::vector<std::string> names = db.get_card_namelist();
        engine::log(std::to_string(names.size()));
        // An empty result counts as a failure, just like an exception from the parser.
        return !(must_be_complete ? db.get_complete_tarotDataset(names, card_raw_data)
                                  : db.get_tarotDataset(names, card_raw_data))
                    .empty();
    } catch (const std::exception& e) {
        engine::log(e.what());
        return false;
    }
}

std::string Download_db_manager::accepted_download() const {
    std::string card_raw_data;
    bool accepted = false;
    try {
        // A failure to decipher throws and is caught below with accepted still false, so an
        // undecipherable text and an incomplete one both come back as "".
        card_raw_data = Crypto_manager::Decrypt(servers_card_infos, Statics::cryto_pw);
        log_size_and_digest("deciphered", card_raw_data);
        accepted = passes_check(card_raw_data, true);
    } catch (const std::exception& e) {
        engine::log(e.what());
    }
    engine::log(true_false(accepted));
    return accepted ? card_raw_data : std::string();
}

std::string Download_db_manager::timestamp_to_store(const std::string& timestamp_before) const {
    // For example, "1700000000" before and "1700000500" after stores the first, which no longer
    // matches the server at the next start. A failed second request gives "-1" and also keeps an
    // upload moment fetched first.
    if (servers_updated_timestamp == timestamp_before) return servers_updated_timestamp;
    engine::log("the server's timestamp changed during the download (\"" + timestamp_before + "\", then \"" +
                servers_updated_timestamp +
                "\"): the text is stored under the first, so the next start downloads "
                "it again");
    return timestamp_before;
}

// Only the store's own error becomes false; any other exception leaves the function.
bool Download_db_manager::store_download(const std::string& card_raw_data,
                                         const std::string& timestamp) const {
    try {
        engine::KeyValueStore& kv = engine::store();
        kv.transaction([&] {
            kv.set_string(saved_updated_timestamp_key, timestamp);
            kv.set_string(saved_card_raw_data_key, card_raw_data);
        });
        return true;
    } catch (const engine::StoreError& e) {
        engine::log(std::string("the downloaded card database was not stored: ") + e.what());
        return false;
    }
}

void Download_db_manager::parse_stored_into_statics() const {
    const Get_tarotDB db;
    // The vector is complete before Statics is assigned, so a throw while reading leaves the
    // earlier records in use.
    auto records = std::make_shared<std::vector<Tarot_dataset>>(db.get_saved_tarotDataset());
    Statics::tarot_datasets = records;
    db.tarotDataset_print_forCheck(*records);
}

// Download_db_manager: the synchronisation of the card database with the card server.
//
// One job per start of a screen (the intro, the download screen): it fetches the server's
// timestamp text, downloads and deciphers the server's database text when the stored timestamp
// differs or the stored text no longer parses, checks that the download parses, caches it
// deciphered in the key-value store, and parses the cached text into Statics.tarot_datasets. The
// screens read only is_all_okay afterwards.
//
// A download is taken only when it is a complete database (every card in both orientations, five
// meanings each); a stored text is used as long as it parses.
//
// Store entries (written only here): "saved_card_raw_data" (the last text that passed the check,
// plain) and "saved_updated_timestamp" (the server's timestamp fetched right after that download).
// When that timestamp differs from the one fetched before the download, an upload may have landed
// in between and the text may be the older one: the earlier timestamp is stored then, so the next
// start downloads again instead of keeping old data under the new timestamp for ever. Both are
// written in one transaction, so a crash can never leave a new timestamp over the old text. Every
// failure leaves both as they were, and `failure` says of which kind it was.
//
// The log gets the downloaded text's size and SHA-256 digest, enciphered and deciphered, never the
// text itself: it is large and it is the pass phrase's secret.
#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"

class Download_db_manager : public engine::Component {
  public:
    // Why the job failed, for the download screen's notice.
    enum class Failure {
        none,
        no_connection,   // the data request got no whole answer (no connection, a time-out, cut short)
        not_a_database,  // the server answered something else: an error status, or a text that does
                         // not decipher with the pass phrase or does not parse
        not_stored,      // a good download that the store refused (a full disk)
    };

    bool is_having_data = false;
    bool is_latest_data = false;
    bool is_all_okay = false;  // the job ended with a usable database cached and parsed
    bool is_network_error = false;
    std::string success_type = "nothing";  // "case 1: we already have data" or "case 2: we download data"
    std::string servers_updated_timestamp = "server_nothing";  // "-1" when the latest request failed
    std::string servers_card_infos = "server_nothing";         // kept when the latest request failed
    Failure failure = Failure::none;

    static constexpr std::string_view saved_card_raw_data_key = "saved_card_raw_data";
    static constexpr std::string_view saved_updated_timestamp_key = "saved_updated_timestamp";

    // The job. The caller runs it on this component's object and waits until it ends; every
    // failure ends it normally with is_all_okay false.
    engine::Routine IEnum_operate_db_job();
    // The timestamp text into servers_updated_timestamp: "-1" on a failed request, and (logged) on
    // an answer that is no upload moment (digits of whole seconds from 2000 to 100 years ahead,
    // one line end allowed after them), so that an HTML page or "0" is never stored as a version.
    engine::Routine IEnum_get_servers_updated_timestamp();
    // The enciphered database text into servers_card_infos (unchanged, with is_network_error and
    // `failure`, on a failed request).
    engine::Routine IEnum_get_cardinfos_fromServer();
    // True when the plain text parses with the built-in card name list into records: the test of
    // the stored text, which is read as long as it parses.
    [[nodiscard]] bool is_this_data_okay(std::string_view card_raw_data_without_crypto) const;

  private:
    // is_this_data_okay, and with `must_be_complete` also every card in both orientations with five
    // meanings (Get_tarotDB::get_complete_tarotDataset); the reason of a failure is logged.
    [[nodiscard]] bool passes_check(std::string_view card_raw_data, bool must_be_complete) const;
    // Deciphers servers_card_infos and checks that it is a complete database; the plain text when
    // it passes, else "".
    [[nodiscard]] std::string accepted_download() const;
    // The timestamp to store with the download: the one fetched after it, unless it differs from
    // `timestamp_before` (logged), which is then stored.
    [[nodiscard]] std::string timestamp_to_store(const std::string& timestamp_before) const;
    // Writes both store entries in one transaction; false (logged) when the store refused them.
    [[nodiscard]] bool store_download(const std::string& card_raw_data, const std::string& timestamp) const;
    void parse_stored_into_statics() const;
};

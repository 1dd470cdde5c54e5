// Process-wide state: the settings the app runs with, the parsed card database, and the values the
// screens hand to each other. Nothing here is persisted; the fields start at their defaults and
// live until the process ends.
//
// The settings fields are empty until apply_settings runs: the program calls
// Statics::apply_settings(engine::settings()) at start, after choosing the data folder (relative
// paths in the settings resolve against it).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/fair_draw.h"
#include "data/tarot_dataset.h"
#include "platform/math.h"
#include "platform/settings.h"

struct Statics {
    enum class CARD_CATEGORY : std::int32_t {
        LOVE_COUPLE = 0,
        LOVE_SIGNLE = 1,
        WEALTH = 2,
        DAY = 3,
        MONTH = 4
    };

    // Each field says who writes it (settings: only apply_settings) and who reads it.

    // settings → the ad manager: test advert units instead of the production ones
    static inline bool is_ad_test = false;
    // settings → the result screen: its larger-card layout
    static inline bool is_card_big_forTEST = false;
    // the menu (both ways of leaving it) → the meaning lookup, the result screen (stored with a favourite)
    static inline CARD_CATEGORY target_card_category = CARD_CATEGORY::LOVE_COUPLE;
    // the play screen, right before "5_result" (the picked card's world position, world angles, local
    // scale) → the result screen, which applies them when any of the three differs from (1, 1, 1)
    static inline engine::Vec3 selected_card_pos{1, 1, 1};
    static inline engine::Vec3 selected_card_Eangle{1, 1, 1};
    static inline engine::Vec3 selected_card_lscale{1, 1, 1};
    // settings → the synchronisation (decipher), the upload tool (encipher)
    static inline std::string cryto_pw;
    // settings → the upload tool
    static inline std::string upload_url;
    // settings → the synchronisation
    static inline std::string cardinfo_data_url;
    static inline std::string cardinfo_updatdTime_url;
    // settings → the upload tool; ends with a path separator
    static inline std::string upload_folder;
    // declared only: nobody writes or reads it
    static inline bool is_having_latest_data = false;
    // the synchronisation (a usable database), the result screen (at creation) → the result screen;
    // null until parsed, always replaced whole
    static inline std::shared_ptr<std::vector<Tarot_dataset>> tarot_datasets;
    // the menu → the menu (the carousel reopens where the user left it)
    static inline std::int32_t last_selected_index = 0;
    // the menu, 0.28 s after it starts (the close button's local position) → the menu, the play and
    // result screens; (0, 0, 0): not recorded yet
    static inline engine::Vec3 last_btnX_pos{0, 0, 0};
    // the menu's countdown (false), the favourites history (true), the result screen's heart → the
    // result screen: the reading on show is a favourite
    static inline bool is_just_liked_this_card = false;
    // the same writers (the countdown: empty) → the result screen: the favourite's save index
    static inline std::optional<std::string> just_liked_index;  // null until set
    // the intro or the download screen, when a start goes on with the stored database because the
    // card server could not give one (the reader's "offline_readings" choice or button); a later
    // synchronisation that ends well, false → the menu: its "오프라인" notice
    static inline bool is_reading_offline = false;
    // the play screen, when it is created (a fresh seed; it shows the commitment) → the result
    // screen's draw, which takes it (null again afterwards; a draw without one makes its own)
    static inline std::optional<Draw_seed> draw_seed;

    // settings → the upload tool: its password (the setting, else env TAROT_UPLOAD_PASSWORD)
    static inline std::string upload_password;
    // settings → the ad manager: the eight advert unit ids
    static inline std::string ad_unit_banner_android;
    static inline std::string ad_unit_banner_ios;
    static inline std::string ad_unit_interstitial_android;
    static inline std::string ad_unit_interstitial_ios;
    static inline std::string ad_unit_banner_android_test;
    static inline std::string ad_unit_banner_ios_test;
    static inline std::string ad_unit_interstitial_android_test;
    static inline std::string ad_unit_interstitial_ios_test;

    // Takes the settings fields from `s`. Throws engine::SettingsError for a missing or mistyped key.
    static void apply_settings(const engine::Settings& s);
    // Every field with its display value, in declaration order, secrets shown as "***": texts as
    // JSON strings, booleans true/false, numbers in shortest form, vectors as (x, y, z), the
    // category by name, absent values as null.
    [[nodiscard]] static std::vector<std::pair<std::string, std::string>> describe();
};

// "LOVE_COUPLE" ...; the number for a value outside the enumeration.
[[nodiscard]] std::string to_string(Statics::CARD_CATEGORY c);
// The record's meaning for the category (couple, single, job and money, today, month); null for a
// value outside the enumeration.
[[nodiscard]] const std::string* meaning_for(const Tarot_dataset& d, Statics::CARD_CATEGORY c);

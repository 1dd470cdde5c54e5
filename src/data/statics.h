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

#include "data/tarot_dataset.h"
#include "platform/math.h"
#include "platform/settings.h"
#include "platform/web.h"

struct Statics {
    enum class CARD_CATEGORY : std::int32_t {
        LOVE_COUPLE = 0,
        LOVE_SIGNLE = 1,
        WEALTH = 2,
        DAY = 3,
        MONTH = 4
    };

    static inline bool is_ad_test = false;
    static inline bool is_card_big_forTEST = false;
    static inline CARD_CATEGORY target_card_category = CARD_CATEGORY::LOVE_COUPLE;
    static inline engine::Vec3 selected_card_pos{1, 1, 1};
    static inline engine::Vec3 selected_card_Eangle{1, 1, 1};
    static inline engine::Vec3 selected_card_lscale{1, 1, 1};
    static inline std::string cryto_pw;
    static inline std::string upload_url;
    static inline std::string cardinfo_data_url;
    static inline std::string cardinfo_updatdTime_url;
    static inline std::string upload_folder;  // ends with a path separator
    static inline bool is_having_latest_data = false;
    static inline std::shared_ptr<std::vector<Tarot_dataset>> tarot_datasets;  // null until parsed
    static inline std::int32_t last_selected_index = 0;
    static inline engine::Vec3 last_btnX_pos{0, 0, 0};
    static inline bool is_just_liked_this_card = false;
    static inline std::optional<std::string> just_liked_index;  // null until set

    // Further settings: the upload tool's password and the advert unit ids.
    static inline std::string upload_password;  // the setting, else env TAROT_UPLOAD_PASSWORD
    static inline std::string ad_unit_banner_android;
    static inline std::string ad_unit_banner_ios;
    static inline std::string ad_unit_interstitial_android;
    static inline std::string ad_unit_interstitial_ios;
    static inline std::string ad_unit_banner_android_test;
    static inline std::string ad_unit_banner_ios_test;
    static inline std::string ad_unit_interstitial_android_test;
    static inline std::string ad_unit_interstitial_ios_test;

    // Takes the settings fields from `s`, and sets the web layer's limits to web_limits_of(s). Throws
    // engine::SettingsError for a missing or mistyped key.
    static void apply_settings(const engine::Settings& s);
    // The settings web_connect_timeout_s, web_stall_timeout_s and web_max_body_bytes.
    [[nodiscard]] static engine::WebLimits web_limits_of(const engine::Settings& s);
    // Every field with its display value, in declaration order, secrets shown as "***": texts as
    // JSON strings, booleans true/false, numbers in shortest form, vectors as (x, y, z), the
    // category by name, absent values as null.
    [[nodiscard]] static std::vector<std::pair<std::string, std::string>> describe();
};

// "LOVE_COUPLE" ...; the number for a value outside the enumeration.
[[nodiscard]] std::string to_string(Statics::CARD_CATEGORY c);

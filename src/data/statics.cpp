/*
 * Fills the process-wide settings fields and turns the whole shared state into printable pairs of
 * name and value. apply_settings joins the server's base address with the fixed paths and settles
 * the form of the upload folder. describe reads the same static fields later, through the small
 * formatters that each handle one kind of value. Neither takes a lock, so a call must not overlap
 * with another thread's writes to these fields.
 */
#include "data/statics.h"

#include <cstdlib>
#include <filesystem>

#include "dbtext/card_server_paths.h"
#include "platform/json.h"
#include "platform/number_text.h"
#include "platform/paths.h"

namespace {

// The folder as a text ending in a separator; relative folders lie in the data folder.
std::string resolve_folder(const std::string& setting) {
    std::filesystem::path folder = setting;
    // An empty setting counts as relative too, so it gives the data folder itself; an absolute
    // folder stays as it is.
    if (folder.is_relative()) folder = engine::data_dir() / folder;
    std::string text = folder.string();
    // A file name can then be appended directly: "db/in" becomes "db/in/", and "db/in/" is left
    // alone.
    if (!text.ends_with('/')) text += '/';
    return text;
}

// The JSON writer adds the quotes and escapes, so a quote or line feed inside a setting cannot
// break up the shown value.
std::string text_value(const std::string& s) { return engine::Json(s).dump(); }
std::string bool_value(bool b) { return b ? "true" : "false"; }

std::string float_value(float f) { return engine::shortest_text(f); }

std::string vec_value(engine::Vec3 v) {
    return "(" + float_value(v.x) + ", " + float_value(v.y) + ", " + float_value(v.z) + ")";
}

// An empty secret shows as "", which tells an unset one from a set one; the mask has a fixed
// width, so it does not give away the length.
std::string secret_value(const std::string& s) { return s.empty() ? text_value(s) : "\"***\""; }

}  // namespace

std::string to_string(Statics::CARD_CATEGORY c) {
    using C = Statics::CARD_CATEGORY;
    switch (c) {
        case C::LOVE_COUPLE:
            return "LOVE_COUPLE";
        case C::LOVE_SIGNLE:
            return "LOVE_SIGNLE";
        case C::WEALTH:
            return "WEALTH";
        case C::DAY:
            return "DAY";
        case C::MONTH:
            return "MONTH";
    }
    // Reached only by a number cast to the enumeration from outside its range: 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(c));
}

// The fields are assigned one by one, so when a key throws, the fields before it already hold new
// values and those after it still hold the old ones.
void Statics::apply_settings(const engine::Settings& s) {
    std::string base = s.get_string("server_base_address");
    // The joined paths begin with "/", so "host" and "host/" must both end up as "host" here. One
    // slash is removed, not a run of them.
    if (base.ends_with('/')) base.pop_back();
    is_ad_test = s.get_bool("is_ad_test");
    is_card_big_forTEST = s.get_bool("is_card_big_forTEST");
    cryto_pw = s.get_string("cryto_pw");
    upload_url = base + dbtext::upload_path;
    cardinfo_data_url = base + dbtext::data_path;
    cardinfo_updatdTime_url = base + dbtext::timestamp_path;
    upload_folder = resolve_folder(s.get_string("upload_folder"));
    upload_password = s.get_string("upload_password");
    // The setting wins over the environment, and with neither the password stays empty. The null
    // test is needed because a std::string must not be assigned from a null pointer.
    if (const char* env = std::getenv("TAROT_UPLOAD_PASSWORD"); upload_password.empty() && env)
        upload_password = env;
    ad_unit_banner_android = s.get_string("ad_unit_banner_android");
    ad_unit_banner_ios = s.get_string("ad_unit_banner_ios");
    ad_unit_interstitial_android = s.get_string("ad_unit_interstitial_android");
    ad_unit_interstitial_ios = s.get_string("ad_unit_interstitial_ios");
    ad_unit_banner_android_test = s.get_string("ad_unit_banner_android_test");
    ad_unit_banner_ios_test = s.get_string("ad_unit_banner_ios_test");
    ad_unit_interstitial_android_test = s.get_string("ad_unit_interstitial_android_test");
    ad_unit_interstitial_ios_test = s.get_string("ad_unit_interstitial_ios_test");
}

// The names are written by hand: a new field needs its own entry at its place in the order, and a
// new secret must go through secret_value.
std::vector<std::pair<std::string, std::string>> Statics::describe() {
    // Shows the record count instead of the records; an empty database reads "(0 records)", which
    // differs from "null".
    const std::string datasets =
        tarot_datasets ? "(" + std::to_string(tarot_datasets->size()) + " records)" : std::string("null");
    return {
        {"is_ad_test", bool_value(is_ad_test)},
        {"is_card_big_forTEST", bool_value(is_card_big_forTEST)},
        {"target_card_category", to_string(target_card_category)},
        {"selected_card_pos", vec_value(selected_card_pos)},
        {"selected_card_Eangle", vec_value(selected_card_Eangle)},
        {"selected_card_lscale", vec_value(selected_card_lscale)},
        {"cryto_pw", secret_value(cryto_pw)},
        {"upload_url", text_value(upload_url)},
        {"cardinfo_data_url", text_value(cardinfo_data_url)},
        {"cardinfo_updatdTime_url", text_value(cardinfo_updatdTime_url)},
        {"upload_folder", text_value(upload_folder)},
        {"is_having_latest_data", bool_value(is_having_latest_data)},
        {"tarot_datasets", datasets},
        {"last_selected_index", std::to_string(last_selected_index)},
        {"last_btnX_pos", vec_value(last_btnX_pos)},
        {"is_just_liked_this_card", bool_value(is_just_liked_this_card)},
        {"just_liked_index", just_liked_index ? text_value(*just_liked_index) : std::string("null")},
        {"is_reading_offline", bool_value(is_reading_offline)},
        {"draw_seed", draw_seed ? text_value(draw_seed->hex()) : std::string("null")},
        {"upload_password", secret_value(upload_password)},
        {"ad_unit_banner_android", text_value(ad_unit_banner_android)},
        {"ad_unit_banner_ios", text_value(ad_unit_banner_ios)},
        {"ad_unit_interstitial_android", text_value(ad_unit_interstitial_android)},
        {"ad_unit_interstitial_ios", text_value(ad_unit_interstitial_ios)},
        {"ad_unit_banner_android_test", text_value(ad_unit_banner_android_test)},
        {"ad_unit_banner_ios_test", text_value(ad_unit_banner_ios_test)},
        {"ad_unit_interstitial_android_test", text_value(ad_unit_interstitial_android_test)},
        {"ad_unit_interstitial_ios_test", text_value(ad_unit_interstitial_ios_test)},
    };
}

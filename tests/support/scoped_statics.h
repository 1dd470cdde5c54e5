// Keeps every field of Statics as it was before a test and puts it back afterwards, so that no test
// sees what another one left there (the process-wide fields outlive each test of a binary).
#pragma once

#include <gtest/gtest.h>

#include <tuple>
#include <type_traits>

#include "data/statics.h"

namespace test_support {

// Every field of Statics, in declaration order.
[[nodiscard]] inline auto statics_fields() {
    using S = Statics;
    return std::tie(S::is_ad_test, S::is_card_big_forTEST, S::target_card_category, S::selected_card_pos,
                    S::selected_card_Eangle, S::selected_card_lscale, S::cryto_pw, S::upload_url,
                    S::cardinfo_data_url, S::cardinfo_updatdTime_url, S::upload_folder,
                    S::is_having_latest_data, S::tarot_datasets, S::last_selected_index, S::last_btnX_pos,
                    S::is_just_liked_this_card, S::just_liked_index, S::is_reading_offline, S::draw_seed,
                    S::upload_password, S::ad_unit_banner_android, S::ad_unit_banner_ios,
                    S::ad_unit_interstitial_android, S::ad_unit_interstitial_ios,
                    S::ad_unit_banner_android_test, S::ad_unit_banner_ios_test,
                    S::ad_unit_interstitial_android_test, S::ad_unit_interstitial_ios_test);
}

class ScopedStatics {
  public:
    ScopedStatics() : saved_(statics_fields()), described_(Statics::describe()) {}
    ~ScopedStatics() {
        statics_fields() = saved_;
        // describe() shows every field: a difference is a field that statics_fields() misses.
        EXPECT_EQ(Statics::describe(), described_)
            << "a field of Statics was not put back; add it to statics_fields()";
    }
    ScopedStatics(const ScopedStatics&) = delete;
    ScopedStatics& operator=(const ScopedStatics&) = delete;

  private:
    using Values = decltype(std::apply(
        [](auto&... f) { return std::tuple<std::decay_t<decltype(f)>...>(f...); }, statics_fields()));
    Values saved_;
    decltype(Statics::describe()) described_;
};

}  // namespace test_support

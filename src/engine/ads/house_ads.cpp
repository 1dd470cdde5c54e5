// House adverts: promotions of the app's own features (the card library, the journal of favourites
// and notes, the reading read aloud), drawn from its card art as UI objects under the owner object
// (each under a UIRoot of its own, above every screen). They never advertise a reading category: the
// interstitial comes right after the reader has chosen one.
//
//   OWNER/banner         the banner, 560 x 88 UI units at the bottom (or top) of the screen;
//                        a tap follows it (opening, then leaving application)
//   OWNER/interstitial   the full-screen advert over a dimmed screen
//     .../btn_close      closes it (closed)
//     .../btn_follow     follows it (leaving application, then closed)
//
// A load picks the next feature in turn (no draw from the shared random generator, so seeded runs
// are the same with or without adverts), loads its textures and answers after load_delay_s of game
// time: loaded, or failed to load naming the texture that is missing. While the interstitial is
// open and the pause-on-background setting is on, game time stands still (time scale 0), as the app
// pauses behind a full-screen advert on a phone; closing or destroying it restores the time scale.
//
// [SECTION] promotions
// [SECTION] building the views
// [SECTION] the banner
// [SECTION] the interstitial
#include <array>
#include <functional>
#include <string>

#include "engine/ads/networks.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace engine::detail {
namespace {

// [SECTION] promotions
struct Promotion {
    const char* texture;
    const char* title;
    const char* line;
};

constexpr std::array<Promotion, 3> promotions{{
    {"textures/cards/마법사.png", "카드 사전", "스물두 장의 뜻을 언제든 찾아보세요"},
    {"textures/cards/여사제.png", "나의 기록", "마음에 든 리딩에 메모를 남기고 다시 만나요"},
    {"textures/cards/심판.png", "소리로 듣기", "리딩을 소리 내어 읽어 드려요"},
}};

const Promotion& next_promotion() {
    static std::size_t served = 0;
    return promotions[served++ % promotions.size()];
}

constexpr const char* font_bold = "NanumSquareRoundB.ttf";
constexpr const char* font_regular = "NanumSquareRoundR.ttf";
constexpr Color gold{0.984f, 0.918f, 0.733f, 1};
constexpr Color cream{0.965f, 0.933f, 0.859f, 1};
constexpr Color navy{0.063f, 0.102f, 0.271f, 1};
constexpr Color line_gold{0.910f, 0.769f, 0.467f, 1};

// The art of one advert, loaded before it answers.
struct Art {
    const Promotion* promotion = nullptr;
    TextureRef face, button, panel, close;
};

// Loads the textures; the reason of the failure when one is missing.
std::string load_art(Art& art, bool interstitial) {
    art.promotion = &next_promotion();
    struct Wanted {
        TextureRef* slot;
        const char* path;
    };
    std::vector<Wanted> wanted{{&art.face, art.promotion->texture},
                               {&art.button, "textures/ui/button_gold.png"}};
    if (interstitial) {
        wanted.push_back({&art.panel, "textures/ui/panel.png"});
        wanted.push_back({&art.close, "textures/ui/close.png"});
    }
    for (const Wanted& w : wanted) {
        *w.slot = load_texture(w.path);
        if (!*w.slot) return std::string("house advert art is missing: assets/") + w.path;
    }
    return {};
}

// [SECTION] building the views
// Answers the taps on a house advert's buttons (handlers "follow" and "close"). A copy answers none.
class HouseAdView : public Component {
  public:
    std::function<void()> on_follow, on_close;

    HouseAdView() = default;
    HouseAdView(const HouseAdView& other) : Component(other) {}
    void follow() {
        if (on_follow) on_follow();
    }
    void close() {
        if (on_close) on_close();
    }
    static void describe(TypeBuilder<HouseAdView>& t) {
        t.handler("follow", &HouseAdView::follow);
        t.handler("close", &HouseAdView::close);
    }
};

Object& child(Object& parent, std::string name, Vec2 position) {
    Object* o = create_object(std::move(name), &parent);
    o->set_local_position({position.x, position.y, 0});
    return *o;
}

void rect(Object& o, TextureRef texture, Vec2 size, int depth, Color color = {}) {
    auto* w = o.add_component<UITexture>();
    w->texture = std::move(texture);
    w->width = size.x;
    w->height = size.y;
    w->depth = depth;
    w->color = color;
}

void label(Object& o, std::string text, const char* font, int size, Color color, int depth,
           Pivot pivot = Pivot::center) {
    auto* l = o.add_component<UILabel>();
    l->text = std::move(text);
    l->font = load_font(font);
    l->font_size = size;
    l->color = color;
    l->alignment = pivot == Pivot::left ? TextAlign::left : TextAlign::center;
    l->pivot = pivot;
    l->depth = depth;
}

// A hit box over `size` that calls the view's handler.
void button(Object& o, Object& view, const char* handler, Vec2 size) {
    o.add_component<BoxCollider>()->size = {size.x, size.y, 1};
    auto* message = o.add_component<UIButtonMessage>();
    message->target = &view;
    message->function_name = handler;
}

// The view object: its own UI root, drawn above the screens; inactive until shown.
Object& make_view(Object& owner, const char* name, int panel_depth) {
    Object& view = child(owner, name, {0, 0});
    view.set_active(false);
    view.add_component<UIRoot>();
    view.add_component<UIPanel>()->depth = panel_depth;
    view.add_component<HouseAdView>();
    return view;
}

void remove_view(Object*& view) {
    if (view && !view->destroyed()) destroy(view);
    view = nullptr;
}

constexpr int banner_depth = 900;
constexpr int interstitial_depth = 1000;

// What both house adverts do: a load finds the art and answers after the delay; the view is built
// when the answer arrives and goes with destroy.
template <class Base>
class HouseAdvert : public Base {
  protected:
    HouseAdvert(std::string kind, std::string unit_id, Object& owner)
        : Base(std::move(kind), std::move(unit_id)), owner_(owner) {}

    // Builds view_ (the old one is gone) from the art.
    virtual void build(const Art& art) = 0;

    void on_load(const AdRequest&) override {
        Art art;
        const double delay = ad_options().load_delay_s;
        if (std::string missing = load_art(art, this->kind() == "interstitial"); !missing.empty()) {
            this->post(AdEventKind::failed_to_load, std::move(missing), delay);
            return;
        }
        this->post(AdEventKind::loaded, {}, delay, [this, art] {
            remove_view(view_);
            build(art);
        });
    }
    void on_destroy() override { remove_view(view_); }

    Object& owner_;
    Object* view_ = nullptr;  // built once loaded
};

// [SECTION] the banner
class HouseBanner final : public HouseAdvert<BannerView> {
  public:
    HouseBanner(Object& owner, std::string unit_id, AdPosition position)
        : HouseAdvert("banner", std::move(unit_id), owner), position_(position) {}
    ~HouseBanner() override { destroy(); }

    void show() override {
        check_alive("show");
        hidden_ = false;
        update_visibility();
    }
    void hide() override {
        check_alive("hide");
        hidden_ = true;
        update_visibility();
    }

  private:
    void build(const Art& art) override {
        view_ = &make_view(owner_, "banner", banner_depth);
        const float y = position_ == AdPosition::bottom ? -640.f + 44 : 640.f - 44;
        Object& frame = child(*view_, "frame", {0, y});
        rect(frame, nullptr, {560, 88}, 0, navy);
        button(frame, *view_, "follow", {560, 88});
        rect(child(frame, "edge", {0, 44}), nullptr, {560, 3}, 1, line_gold);
        rect(child(frame, "face", {-248, 0}), art.face, {46, 78}, 1);
        label(child(frame, "title", {-212, 16}), art.promotion->title, font_bold, 26, gold, 1, Pivot::left);
        label(child(frame, "line", {-212, -18}), art.promotion->line, font_regular, 18, cream, 1,
              Pivot::left);
        Object& go = child(frame, "go", {222, -6});
        rect(go, art.button, {96, 32}, 1);
        label(child(go, "text", {0, 0}), "보기", font_bold, 18, navy, 2);
        label(child(frame, "mark", {258, 30}), "광고", font_regular, 13, cream, 1);
        view_->get_component<HouseAdView>()->on_follow = [this] {
            post(AdEventKind::opening);
            post(AdEventKind::leaving_application);
        };
        update_visibility();
    }

    void update_visibility() {
        if (view_) view_->set_active(!hidden_);
    }

    AdPosition position_;
    bool hidden_ = false;
};

// [SECTION] the interstitial
class HouseInterstitial final : public HouseAdvert<InterstitialAd> {
  public:
    HouseInterstitial(Object& owner, std::string unit_id)
        : HouseAdvert("interstitial", std::move(unit_id), owner) {}
    ~HouseInterstitial() override { destroy(); }

    [[nodiscard]] bool is_loaded() const override {
        check_alive("is loaded");
        return view_ && !shown_;
    }
    void show() override {
        check_alive("show");
        if (!is_loaded()) throw AdError("interstitial \"" + unit_id() + "\": show before it has loaded");
        shown_ = true;
        view_->set_active(true);
        if (ios_app_pause_on_background()) {
            paused_scale_ = time_scale();
            set_time_scale(0);
        }
        post(AdEventKind::opening);
    }

  protected:
    void on_destroy() override {
        resume_time();
        HouseAdvert::on_destroy();
    }

  private:
    void build(const Art& art) override {
        view_ = &make_view(owner_, "interstitial", interstitial_depth);
        Object& dim = child(*view_, "dim", {0, 0});
        rect(dim, nullptr, {4000, 1280}, 0, {0.01f, 0.02f, 0.07f, 0.88f});
        dim.add_component<BoxCollider>()->size = {4000, 1280, 1};  // the screen below takes no taps
        rect(child(*view_, "ground", {0, 0}), nullptr, {536, 816}, 1, navy);  // the panel art is see-through
        rect(child(*view_, "panel", {0, 0}), art.panel, {560, 840}, 1);
        label(child(*view_, "mark", {-230, 385}), "광고", font_regular, 18, cream, 2);
        rect(child(*view_, "face", {0, 110}), art.face, {300, 510}, 2);
        label(child(*view_, "title", {0, -195}), art.promotion->title, font_bold, 40, gold, 2);
        label(child(*view_, "line", {0, -250}), art.promotion->line, font_regular, 24, cream, 2);
        Object& follow = child(*view_, "btn_follow", {0, -335});
        rect(follow, art.button, {280, 84}, 2);
        button(follow, *view_, "follow", {280, 84});
        label(child(follow, "text", {0, 0}), "자세히 보기", font_bold, 28, navy, 3);
        Object& close = child(*view_, "btn_close", {236, 376});
        rect(close, art.close, {72, 72}, 3);
        button(close, *view_, "close", {88, 88});
        auto& taps = *view_->get_component<HouseAdView>();
        taps.on_close = [this] { close_view(); };
        taps.on_follow = [this] {
            post(AdEventKind::leaving_application);
            close_view();
        };
    }

    void close_view() {
        if (!view_ || !view_->active_self()) return;
        view_->set_active(false);
        resume_time();
        post(AdEventKind::closed);
    }

    void resume_time() {
        if (paused_scale_ < 0) return;
        set_time_scale(paused_scale_);
        paused_scale_ = -1;
    }

    bool shown_ = false;
    float paused_scale_ = -1;  // the time scale before the pause; -1: not paused
};

}  // namespace

void register_house_view() { register_component<HouseAdView>("HouseAdView"); }

std::unique_ptr<BannerView> make_house_banner(Object& owner, std::string unit_id, AdPosition position) {
    return std::make_unique<HouseBanner>(owner, std::move(unit_id), position);
}

std::unique_ptr<InterstitialAd> make_house_interstitial(Object& owner, std::string unit_id) {
    return std::make_unique<HouseInterstitial>(owner, std::move(unit_id));
}

}  // namespace engine::detail

#include "present/share_picture_manager.h"

#include <cstdio>
#include <stdexcept>

#include "platform/log.h"
#include "platform/object.h"
#include "platform/paths.h"
#include "platform/picture.h"
#include "platform/ui.h"

namespace {

constexpr const char* template_path = "share/reading_picture";
constexpr float meaning_bottom = -610;  // UI units: the meaning ends above this line

template <class Widget>
Widget& widget_at(engine::Object& root, std::string_view path) {
    engine::Object* o = root.find_path(path);
    Widget* w = o ? o->get_component<Widget>() : nullptr;
    if (!w) throw std::runtime_error(std::string(template_path) + ": no " + std::string(path));
    return *w;
}

// The largest size, up to the label's own, at which the text ends above `bottom` (whole sizes, by
// halving: measuring a long text is not cheap); size 1 when none fits.
void fit_text(engine::UILabel& label, float bottom) {
    const float room = label.object().local_position().y - bottom;
    const auto fits = [&](int size) {
        label.font_size = size;
        return label.size().y <= room;
    };
    int lo = 1, hi = label.font_size;  // the answer lies in [lo, hi]
    if (!fits(hi)) {
        --hi;
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (fits(mid)) lo = mid;
            else hi = mid - 1;
        }
        label.font_size = lo;
    }
    if (label.font_size < Share_picture_manager::smallest_readable_size)
        engine::log("Share_picture_manager: a long meaning set at " + std::to_string(label.font_size));
}

void fill(engine::Object& root, const Share_picture_contents& c) {
    auto& face = widget_at<engine::UITexture>(root, "card/face");
    face.texture = c.face;
    face.set_enabled(c.face != nullptr);
    if (!c.is_forward) face.object().set_local_euler({0, 0, 180});
    widget_at<engine::UILabel>(root, "card_title").text = c.card_title;
    const char* between = c.category_title.empty() || c.date.empty() ? "" : "  ·  ";
    widget_at<engine::UILabel>(root, "category").text = c.category_title + between + c.date;
    auto& meaning = widget_at<engine::UILabel>(root, "meaning");
    meaning.text = c.meaning;
    fit_text(meaning, meaning_bottom);
}

}  // namespace

std::filesystem::path Share_picture_manager::picture_file(engine::TimePoint now) {
    const std::filesystem::path folder =
        engine::data_dir_chosen() ? engine::data_dir() / "pictures" : engine::user_pictures_dir() / "Tarot";
    const engine::DateTime t = engine::to_local_time(now);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return folder / (std::string("타로_") + stamp + ".png");
}

engine::Object* Share_picture_manager::make_picture(const Share_picture_contents& contents) const {
    const engine::Object* layout = engine::load_template(template_path);
    if (!layout) throw std::runtime_error(std::string("no picture layout ") + template_path + " (see the log)");
    engine::Object* root = engine::instantiate(*layout);
    try {
        fill(*root, contents);
    } catch (...) {
        engine::destroy(root);
        throw;
    }
    return root;
}

engine::SavedPicture Share_picture_manager::write_picture(const Share_picture_contents& contents,
                                                          const std::filesystem::path& file) const {
    engine::Object* root = nullptr;
    try {
        root = make_picture(contents);
    } catch (const std::exception& e) {
        return {{}, engine::PictureFault::no_drawing, e.what()};
    }
    engine::SavedPicture saved = engine::render_picture(*root, picture_width, picture_height, file);
    engine::destroy(root);
    return saved;
}

std::string Share_picture_manager::saved_notice(const engine::SavedPicture& saved,
                                                const std::filesystem::path& file) {
    const std::string folder = file.parent_path().string();
    switch (saved.fault) {
        case engine::PictureFault::none:
            return "사진을 저장했습니다: " + saved.file.string();
        case engine::PictureFault::no_space:
            return "사진을 저장하지 못했습니다: 저장 공간이 부족합니다 (" + folder + ")";
        case engine::PictureFault::not_writable:
            return "사진을 저장하지 못했습니다: 이 폴더에는 쓸 수 없습니다 (" + folder + ")";
        case engine::PictureFault::no_drawing:
        case engine::PictureFault::other:
            break;
    }
    return "사진을 저장하지 못했습니다: " + saved.error;
}

std::string Share_picture_manager::clipboard_text(const Share_picture_contents& c) {
    return c.card_title + "\n" + c.category_title + "\n\n" + c.meaning;
}

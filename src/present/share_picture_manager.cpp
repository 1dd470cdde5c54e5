/*
 * Turns a reading into a picture file and into the short texts told about it. write_picture has
 * make_picture copy the layout template and fill it, renders that copy to the file, then destroys
 * it. A layout that cannot be built comes back as a fault in the result, not as an exception.
 * saved_notice then words the result, naming folders through folder_title, which must recognise
 * the same two folders that picture_file chooses between.
 */
#include "present/share_picture_manager.h"

#include <cstdio>
#include <stdexcept>

#include "platform/log.h"
#include "platform/object.h"
#include "platform/paths.h"
#include "platform/picture.h"
#include "platform/ui.h"
#include "present/label_fit.h"

namespace {

constexpr const char* template_path = "share/reading_picture";
constexpr float meaning_bottom = -610;  // UI units: the meaning ends above this line
constexpr float text_box_margin = 20;   // the text's box reaches this far below its last line

template <class Widget>
Widget& widget_at(engine::Object& root, std::string_view path) {
    engine::Object* o = root.find_path(path);
    Widget* w = o ? o->get_component<Widget>() : nullptr;
    // A missing object and an object without the wanted widget end in the same error.
    if (!w) throw std::runtime_error(std::string(template_path) + ": no " + std::string(path));
    return *w;
}

// The meaning as large as it fits above `bottom`, up to the template's size.
void fit_text(engine::UILabel& label, float bottom) {
    // The text hangs down from the label's y, so the room is y minus bottom: a label at -200 with
    // the line at -610 has 410 units.
    shrink_label_to_height(label, label.object().local_position().y - bottom);
    if (label.font_size < Share_picture_manager::smallest_readable_size)
        engine::log("Share_picture_manager: a long meaning set at " + std::to_string(label.font_size));
}

void fill(engine::Object& root, const Share_picture_contents& c) {
    auto& face = widget_at<engine::UITexture>(root, "card/face");
    face.texture = c.face;
    face.set_enabled(c.face != nullptr);
    // Only a reversed card needs a turn, since each picture starts from a fresh copy of the
    // template.
    if (!c.is_forward) face.object().set_local_euler({0, 0, 180});
    widget_at<engine::UILabel>(root, "card_title").text = c.card_title;
    // The separator appears only between two non-empty texts, so a lone category or date stands
    // without a dot.
    const char* between = c.category_title.empty() || c.date.empty() ? "" : "  ·  ";
    widget_at<engine::UILabel>(root, "category").text = c.category_title + between + c.date;
    auto& meaning = widget_at<engine::UILabel>(root, "meaning");
    meaning.text = c.meaning;
    fit_text(meaning, meaning_bottom);
    // The box behind the text keeps its top and ends a margin under the last line.
    auto& box = widget_at<engine::UITexture>(root, "dim");
    engine::Vec3 at = box.object().local_position();
    const float top = at.y + box.height / 2;
    // Read after fit_text, because the box must follow the shrunken text's height. A box at y 0,
    // 1000 tall, has its top at 500; a meaning at y 300, 400 tall, puts the bottom at -120, so the
    // box becomes 620 tall, centred at 190.
    const float bottom = meaning.object().local_position().y - meaning.size().y - text_box_margin;
    box.height = top - bottom;
    at.y = top - box.height / 2;
    box.object().set_local_position(at);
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

std::string Share_picture_manager::folder_title(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    // Whole paths are compared, so another folder that merely happens to be called Tarot falls
    // through to its bare name.
    if (folder == engine::user_pictures_dir() / "Tarot") return "사진/Tarot";
    if (folder == engine::data_dir() / "pictures") return "데이터 폴더/pictures";
    return folder.filename().string();
}

engine::Object* Share_picture_manager::make_picture(const Share_picture_contents& contents) const {
    const engine::Object* layout = engine::load_template(template_path);
    if (!layout)
        throw std::runtime_error(std::string("no picture layout ") + template_path + " (see the log)");
    engine::Object* root = engine::instantiate(*layout);
    try {
        fill(*root, contents);
    } catch (...) {
        // The caller never receives this root when filling fails, so the half-filled copy has to
        // be removed from the scene here.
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
    // The tree must outlive the rendering; it is destroyed afterwards whether the result reports a
    // saved file or a fault.
    engine::SavedPicture saved = engine::render_picture(*root, picture_width, picture_height, file);
    engine::destroy(root);
    return saved;
}

std::string Share_picture_manager::saved_notice(const engine::SavedPicture& saved,
                                                const std::filesystem::path& file) {
    const std::string folder = "'" + folder_title(file) + "'";
    switch (saved.fault) {
        case engine::PictureFault::none:
            // Success names the folder of the file really written; the failures use the requested
            // path, as a result without a picture may carry an empty one.
            return "사진을 '" + folder_title(saved.file) + "'에 저장했어요";
        case engine::PictureFault::no_space:
            return "사진을 저장하지 못했어요: " + folder + "에 저장 공간이 부족해요";
        case engine::PictureFault::not_writable:
            return "사진을 저장하지 못했어요: " + folder + "에는 쓸 수 없어요";
        case engine::PictureFault::no_drawing:
        case engine::PictureFault::other:
            break;
    }
    return "사진을 저장하지 못했어요";  // what failed is the log's
}

std::string Share_picture_manager::clipboard_text(const Share_picture_contents& c) {
    return c.card_title + "\n" + c.category_title + "\n\n" + c.meaning;
}

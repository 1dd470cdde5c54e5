// A reading as a picture to share: 1080 x 1920 pixels in the deck's night and gold, drawn by the
// engine's renderer apart from the screen (platform/picture.h), so it works in every kind of run.
// It shows the app's title, the card face as drawn (turned 180 degrees for a reversed card), the
// card's title, the category and the date, and the whole meaning, set smaller the longer it is so
// that it always fits, on a box that ends under its last line. The layout is the template
// "share/reading_picture" of the resource folder.
#pragma once

#include <filesystem>
#include <string>

#include "platform/assets.h"
#include "platform/clock.h"
#include "platform/picture.h"

namespace engine {
class Object;
}

struct Share_picture_contents {
    engine::TextureRef face;     // the card face; none: no picture of the card
    bool is_forward = true;      // false: the face turned 180 degrees
    std::string card_title;      // as the screen shows it, " (역방향)" included
    std::string category_title;  // "오늘의 운세"
    std::string date;            // "2019.3.7"
    std::string meaning;         // as the screen shows it
};

class Share_picture_manager {
  public:
    static constexpr int picture_width = 1080, picture_height = 1920;
    // The meaning's type shrinks from the template's size as far as the text needs; below this size
    // (very long texts only) it is logged.
    static constexpr int smallest_readable_size = 14;

    // Where a picture taken at `now` goes: the user's pictures folder's Tarot/ (the data folder's
    // pictures/ when the run was given a data folder, as automation is), named
    // 타로_YYYYMMDD_HHMMSS.png in local time; saving it takes _2, _3, ... when that name is taken.
    [[nodiscard]] static std::filesystem::path picture_file(engine::TimePoint now);
    // The folder of a picture_file as a reader knows it, for a short notice: "사진/Tarot" for the
    // pictures folder's Tarot/, "데이터 폴더/pictures" for the data folder's, else the folder's name.
    [[nodiscard]] static std::string folder_title(const std::filesystem::path& file);
    // The picture's tree, filled in: an inactive copy of the template in the active scene, which the
    // screen does not draw; destroy it when done. Throws std::runtime_error when the template is
    // missing or lacks a part.
    [[nodiscard]] engine::Object* make_picture(const Share_picture_contents& contents) const;
    // Draws the picture and saves it as a new file named `file` (or `file`'s free name with _2, _3,
    // ...: platform/picture.h); what it took, or what failed and why.
    [[nodiscard]] engine::SavedPicture write_picture(const Share_picture_contents& contents,
                                                     const std::filesystem::path& file) const;
    // What the user is told, briefly and without the whole path (folder_title): where the picture
    // went, or why it was not saved (a full disk, a folder that may not be written), else only that
    // it was not; the failure's own text is for the log.
    [[nodiscard]] static std::string saved_notice(const engine::SavedPicture& saved,
                                                  const std::filesystem::path& file);
    // The reading as text to paste into a message: the title, the category and the meaning.
    [[nodiscard]] static std::string clipboard_text(const Share_picture_contents& contents);
};

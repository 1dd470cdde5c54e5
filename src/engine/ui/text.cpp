// Text of the UI toolkit: measuring and rasterising labels with SDL2_ttf (HarfBuzz shaping), which
// needs no window. Fonts are opened once per file and kept until the process ends, from the file
// mapped into memory once (a glyph read from a file stream would cost a seek and a read each); one
// open font serves every pixel size, set before each use (a font opened per size would keep tables
// and caches of its own). A font file that cannot be opened is logged once and NanumGothic is used
// instead; when even that fails, texts measure 0 x 0 and render nothing.
//
// Libraries: SDL2 (surfaces, memory streams), SDL2_ttf.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/assets_internal.h"
#include "engine/system/mapped_file.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class Fonts {
  public:
    Fonts() = default;
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts() {
        for (const auto& [path, font] : open_) TTF_CloseFont(font.font);
        if (initialised_) TTF_Quit();
    }

    // The font at `path` set to `pixels`, else NanumGothic at that size; nullptr when neither opens.
    // It stays at that size until the next get() of its file.
    TTF_Font* get(const std::string& path, int pixels) {
        if (!ready()) return nullptr;
        if (TTF_Font* f = open(path, pixels)) return f;
        const std::string fallback = detail::font_file(UILabel::default_font).string();
        return path == fallback ? nullptr : open(fallback, pixels);
    }

  private:
    struct OpenFont {
        TTF_Font* font = nullptr;
        int pixels = 0;  // its size now
    };

    bool ready() {
        if (TTF_WasInit()) return true;
        if (TTF_Init() == 0) return initialised_ = true;
        if (!init_reported_) log_engine(std::string("UI text: TTF_Init failed: ") + TTF_GetError());
        init_reported_ = true;
        return false;
    }
    TTF_Font* open(const std::string& path, int pixels) {
        if (auto it = open_.find(path); it != open_.end()) return sized(it->second, pixels);
        if (failed_.contains(path)) return nullptr;
        std::string error;
        TTF_Font* f = nullptr;
        if (const detail::MappedFile* file = mapped(path, error)) {
            f = TTF_OpenFontRW(SDL_RWFromConstMem(file->data(), static_cast<int>(file->size())), 1, pixels);
            if (!f) error = TTF_GetError();
        }
        if (!f) {
            log_engine("UI text: cannot open font \"" + path + "\": " + error +
                       "; check the label's font (a system font's file name, a path under assets/ or "
                       "an absolute path); using NanumGothic");
            failed_.insert(path);
            return nullptr;
        }
        open_[path] = {f, pixels};
        return f;
    }
    static TTF_Font* sized(OpenFont& open, int pixels) {
        if (open.pixels == pixels) return open.font;
        if (TTF_SetFontSize(open.font, pixels) != 0) {
            log_engine("UI text: cannot set a font to " + std::to_string(pixels) +
                       " pixels: " + TTF_GetError());
            return nullptr;
        }
        open.pixels = pixels;
        return open.font;
    }
    // The font file at `path` in memory, mapped at its first use; nullptr, with `error`, when it cannot be.
    const detail::MappedFile* mapped(const std::string& path, std::string& error) {
        auto& file = files_[path];
        if (file) return file.get();
        auto opened = std::make_unique<detail::MappedFile>();
        if (!opened->open(path, error)) {
            files_.erase(path);
            return nullptr;
        }
        file = std::move(opened);
        return file.get();
    }

    std::map<std::string, std::unique_ptr<detail::MappedFile>> files_;  // outlive the fonts read from them
    std::map<std::string, OpenFont> open_;
    std::set<std::string> failed_;
    bool init_reported_ = false;
    bool initialised_ = false;  // by us, so ours to end
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

// What is drawn of a label text: "\r" is dropped.
std::string drawn_text(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8)
        if (c != '\r') out += c;
    return out;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

int widest_line(TTF_Font* font, const std::string& text) {
    int widest = 0;
    for (const auto& line : lines_of(text)) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    return widest;
}

int wrapped_align(TextAlign a) {
    switch (a) {
        case TextAlign::left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// The byte length of the first `count` characters of UTF-8 `text`.
std::size_t utf8_prefix(const std::string& text, int count) {
    std::size_t at = 0;
    for (int i = 0; i < count && at < text.size(); ++i) {
        do ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
    }
    return at;
}

// The text with a line feed wherever it wraps at max_width in `font`: after the last space that
// still fits, or between two characters when a word alone is wider (as Korean without spaces is
// written). Labels break their lines here once, at their own font size, so that they break at the
// same places at every pixel size they are drawn at and their drawn height is the measured one.
std::string broken_into_lines(TTF_Font* font, const std::string& text, int max_width) {
    std::string out;
    const std::vector<std::string> paragraphs = lines_of(text);
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        if (p > 0) out += '\n';
        std::string rest = paragraphs[p];
        for (;;) {
            int extent = 0, count = 0;
            if (TTF_MeasureUTF8(font, rest.c_str(), max_width, &extent, &count) != 0) count = 0;
            const std::size_t fits = utf8_prefix(rest, count);
            if (fits >= rest.size()) {
                out += rest;
                break;
            }
            const std::size_t space = rest.rfind(' ', fits);
            if (space != std::string::npos && space > 0) {
                out += rest.substr(0, rest.find_last_not_of(' ', space) + 1) + '\n';
                rest.erase(0, rest.find_first_not_of(' ', space));
            } else {
                const std::size_t cut =
                    std::max(fits, utf8_prefix(rest, 1));  // at least one character a line
                out += rest.substr(0, cut) + '\n';
                rest.erase(0, cut);
            }
            if (rest.empty()) break;
        }
    }
    return out;
}

// The text as a white surface; wrap_pixels 0 breaks only at "\n".
Surface render(TTF_Font* font, const std::string& text, int wrap_pixels, TextAlign align) {
    static constexpr SDL_Color white{255, 255, 255, 255};
    TTF_SetFontWrappedAlign(font, wrapped_align(align));
    const bool one_line = wrap_pixels == 0 && text.find('\n') == std::string::npos;
    return Surface(one_line ? TTF_RenderUTF8_Blended(font, text.c_str(), white)
                            : TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                             static_cast<Uint32>(wrap_pixels)));
}

// The surface placed in one `width` pixels wide (when it is narrower), as its alignment puts it: a
// wrapped label's image spans its wrapping width.
Surface widened(Surface s, int width, TextAlign align) {
    if (s->w >= width) return s;
    Surface wide(SDL_CreateRGBSurfaceWithFormat(0, width, s->h, 32, s->format->format));
    if (!wide) return s;
    SDL_FillRect(wide.get(), nullptr, SDL_MapRGBA(wide->format, 255, 255, 255, 0));
    SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);
    const int spare = width - s->w;
    SDL_Rect at{align == TextAlign::left ? 0 : align == TextAlign::center ? spare / 2 : spare, 0, s->w, s->h};
    SDL_BlitSurface(s.get(), nullptr, wide.get(), &at);
    return wide;
}

std::string resolve_font(const std::string& path) {
    return detail::font_file(path.empty() ? UILabel::default_font : std::string_view(path)).string();
}

}  // namespace

Vec2 ui_measure_text(std::string_view utf8, const std::string& font_path, int font_size, float max_width) {
    const std::string text = drawn_text(utf8);
    if (text.empty() || font_size <= 0) return {};
    TTF_Font* font = fonts().get(font_path, font_size);
    if (!font) return {};
    const int widest = widest_line(font, text);
    const bool wraps = max_width > 0 && static_cast<float>(widest) > max_width;
    const float width = wraps ? max_width : static_cast<float>(widest);
    if (!wraps && text.find('\n') == std::string::npos)
        return {width, static_cast<float>(TTF_FontHeight(font))};
    const std::string lines = wraps ? broken_into_lines(font, text, static_cast<int>(max_width)) : text;
    const Surface s = render(font, lines, 0, TextAlign::left);
    const int height = s ? s->h : static_cast<int>(lines_of(lines).size()) * TTF_FontLineSkip(font);
    return {width, static_cast<float>(height)};
}

std::string UILabel::font_path() const { return resolve_font(font ? font->path : std::string()); }

Vec2 UILabel::size() const {
    const std::string path = font_path();
    if (measure_.text != text || measure_.font != path || measure_.font_size != font_size ||
        measure_.max_width != max_width) {
        measure_ = {text, path, font_size, max_width, ui_measure_text(text, path, font_size, max_width)};
    }
    return measure_.size;
}

TextureRef ui_render_label(const UILabel& label, float pixels_per_unit) {
    const std::string text = drawn_text(label.text);
    if (text.empty() || label.font_size <= 0 || pixels_per_unit <= 0) return nullptr;
    TTF_Font* unit_font = fonts().get(label.font_path(), label.font_size);
    if (!unit_font) return nullptr;
    // Lines break where the label measured them (SDL_ttf would break them anew at this size).
    const bool wraps =
        label.max_width > 0 && static_cast<float>(widest_line(unit_font, text)) > label.max_width;
    const std::string lines =
        wraps ? broken_into_lines(unit_font, text, static_cast<int>(label.max_width)) : text;
    // The font size rounded to whole pixels can make many lines taller than the measured box (and a
    // scroll area then cuts the last one): a pixel smaller until they fit.
    const int box_height = static_cast<int>(std::ceil(label.size().y * pixels_per_unit)) + 1;
    Surface s;
    for (int pixels = std::max(
             1, static_cast<int>(std::lround(static_cast<float>(label.font_size) * pixels_per_unit)));
         pixels >= 1; --pixels) {
        TTF_Font* font = fonts().get(label.font_path(), pixels);
        if (!font) return nullptr;
        s = render(font, lines, 0, label.alignment);
        if (!s || s->h <= box_height || !wraps) break;
    }
    if (s && wraps)
        s = widened(std::move(s), static_cast<int>(std::ceil(label.max_width * pixels_per_unit)),
                    label.alignment);
    if (!s) return nullptr;
    // Converted straight into the texture's pixels: a long text's image is held twice at most.
    auto tex = std::make_shared<Texture>();
    tex->width = s->w;
    tex->height = s->h;
    tex->rgba.resize(static_cast<std::size_t>(s->w) * s->h * 4);
    if (SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGBA32,
                          tex->rgba.data(), s->w * 4) != 0)
        return nullptr;
    return tex;
}

void UILabel::describe(TypeBuilder<UILabel>& t) {
    describe_rect(t);
    t.field("text", &UILabel::text);
    t.field("font", &UILabel::font);
    t.field("font_size", &UILabel::font_size);
    t.field("alignment", &UILabel::alignment);
    t.field("max_width", &UILabel::max_width);
}

}  // namespace engine

/* One program, built for the desktop and for the browser, that runs each library the web build links
 * once and prints what it got: tests/web/lib_check_test.sh runs both and compares their lines. Lines
 * starting with "info:" may differ between the two (they name the platform's own parts).
 *
 * Reads, below ASSETS_DIR: settings.default.json (the pass phrase), textures/ui/button_gold.png,
 * sounds/button_click.ogg; and FONT_FILE (NanumGothic). Writes lib_check.db in the current folder.
 *
 * Libraries: SDL2 (window, renderer, audio), SDL2_ttf with FreeType and HarfBuzz, SDL2_mixer, OpenSSL's
 * libcrypto, SQLite, libvpx (VP9 decoder), libpng, zlib. */
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <openssl/evp.h>
#include <png.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>
#include <zlib.h>

static int failures;
static int checks;

static void failed(const char* what, const char* why) {
    fprintf(stderr, "lib_check: FAILED: %s: %s\n", what, why);
    ++failures;
}

static char* read_file(const char* path, size_t* size) {
    FILE* f = fopen(path, "rb");
    if (!f) return NULL;
    fseek(f, 0, SEEK_END);
    long length = ftell(f);
    fseek(f, 0, SEEK_SET);
    char* data = malloc((size_t)length + 1);
    if (data && fread(data, 1, (size_t)length, f) == (size_t)length) {
        data[length] = '\0';
        *size = (size_t)length;
    } else {
        free(data);
        data = NULL;
    }
    fclose(f);
    return data;
}

/* The text of the JSON string member KEY of a flat settings file, into OUT. */
static int settings_text(const char* json, const char* key, char* out, size_t out_size) {
    char quoted[64];
    snprintf(quoted, sizeof quoted, "\"%s\"", key);
    const char* at = strstr(json, quoted);
    if (!at || !(at = strchr(at + strlen(quoted), ':')) || !(at = strchr(at, '"'))) return 0;
    const char* end = strchr(++at, '"');
    if (!end || (size_t)(end - at) >= out_size) return 0;
    memcpy(out, at, (size_t)(end - at));
    out[end - at] = '\0';
    return 1;
}

/* Korean text and the heart, shaped by HarfBuzz and drawn by FreeType; shown on the window. */
static void check_text(SDL_Renderer* renderer) {
    ++checks;
    const char* text = "운명의 수레바퀴 ♥";
    if (TTF_Init() != 0) return failed("text", TTF_GetError());
    TTF_Font* font = TTF_OpenFont(FONT_FILE, 32);
    if (!font) return failed("text", TTF_GetError());
    const int shaping = TTF_SetFontScriptName(font, "Hang") == 0;
    const int heart = TTF_GlyphIsProvided32(font, 0x2665) != 0;
    SDL_Color white = {255, 255, 255, 255};
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text, white);
    SDL_Surface* surface = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0) : NULL;
    if (!surface) return failed("text", TTF_GetError());
    long ink = 0;
    for (int y = 0; y < surface->h; ++y) {
        const Uint32* row = (const Uint32*)((const Uint8*)surface->pixels + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) ink += (row[x] >> 24) >= 128;
    }
    printf(
        "text: \"%s\" in NanumGothic 32 px: %d x %d, %ld ink pixels, heart in the font: %s, HarfBuzz "
        "shaping: %s\n",
        text, surface->w, surface->h, ink, heart ? "yes" : "no", shaping ? "yes" : "no");
    if (!heart || !shaping || ink == 0) failed("text", "a glyph, the shaping or the ink is missing");
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Rect place = {20, 40, surface->w, surface->h};
    SDL_RenderCopy(renderer, texture, NULL, &place);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(surface);
    SDL_FreeSurface(drawn);
    TTF_CloseFont(font);
    TTF_Quit();
}

/* TripleDES (two keys, ECB) of "hello" under the shipped pass phrase, in Base64, as the app enciphers. */
static void check_crypto(void) {
    ++checks;
    size_t size = 0;
    char* settings = read_file(ASSETS_DIR "/settings.default.json", &size);
    char key[64];
    if (!settings || !settings_text(settings, "cryto_pw", key, sizeof key) || strlen(key) != 16) {
        free(settings);
        return failed("crypto", "no 16-character cryto_pw in " ASSETS_DIR "/settings.default.json");
    }
    free(settings);
    unsigned char out[32];
    int length = 0, tail = 0;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    int ok = context &&
             EVP_EncryptInit_ex(context, EVP_des_ede_ecb(), NULL, (const unsigned char*)key, NULL) &&
             EVP_EncryptUpdate(context, out, &length, (const unsigned char*)"hello", 5) &&
             EVP_EncryptFinal_ex(context, out + length, &tail);
    EVP_CIPHER_CTX_free(context);
    if (!ok) return failed("crypto", "EVP_des_ede_ecb refused");
    unsigned char base64[64];
    EVP_EncodeBlock(base64, out, length + tail);
    printf("crypto: TripleDES of \"hello\" under the shipped pass phrase: %s\n", base64);
}

static int count_rows(sqlite3* db) {
    sqlite3_stmt* statement = NULL;
    int rows = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM kv", -1, &statement, NULL) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        rows = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return rows;
}

/* An in-memory database, and one on a file that is closed and opened again. */
static void check_sqlite(void) {
    ++checks;
    sqlite3* db = NULL;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) return failed("sqlite", sqlite3_errmsg(db));
    char* error = NULL;
    if (sqlite3_exec(
            db,
            "BEGIN; CREATE TABLE kv(k TEXT PRIMARY KEY, v); INSERT INTO kv VALUES('a', 1), ('b', 'two'), "
            "('c', 3.5); COMMIT;",
            NULL, NULL, &error) != SQLITE_OK)
        failed("sqlite", error);
    const int memory_rows = count_rows(db);
    sqlite3_close(db);
    if (sqlite3_open("lib_check.db", &db) != SQLITE_OK ||
        sqlite3_exec(db,
                     "DROP TABLE IF EXISTS kv; CREATE TABLE kv(k TEXT PRIMARY KEY, v); BEGIN; INSERT INTO kv "
                     "VALUES('kept', 1); COMMIT;",
                     NULL, NULL, &error) != SQLITE_OK)
        failed("sqlite", error ? error : sqlite3_errmsg(db));
    sqlite3_close(db);
    int file_rows = -1;
    if (sqlite3_open("lib_check.db", &db) == SQLITE_OK) file_rows = count_rows(db);
    sqlite3_close(db);
    sqlite3_free(error);
    printf("sqlite: %s, in memory: %d rows, on a file opened again: %d row\n", sqlite3_libversion(),
           memory_rows, file_rows);
}

static void check_vpx(void) {
    ++checks;
    vpx_codec_ctx_t codec;
    if (vpx_codec_dec_init(&codec, vpx_codec_vp9_dx(), NULL, 0) != VPX_CODEC_OK)
        return failed("vpx", vpx_codec_error(&codec));
    printf("vpx: \"%s\" ready\n", vpx_codec_iface_name(vpx_codec_vp9_dx()));
    vpx_codec_destroy(&codec);
}

/* A texture of the assets, decoded to RGBA, with a checksum of its pixels. */
static void check_png(void) {
    ++checks;
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, ASSETS_DIR "/textures/ui/button_gold.png"))
        return failed("png", image.message);
    image.format = PNG_FORMAT_RGBA;
    unsigned char* pixels = malloc(PNG_IMAGE_SIZE(image));
    if (!pixels || !png_image_finish_read(&image, NULL, pixels, 0, NULL)) {
        free(pixels);
        return failed("png", image.message);
    }
    printf("png: textures/ui/button_gold.png: %u x %u RGBA, crc32 %08lx; libpng %s, zlib %s\n", image.width,
           image.height, crc32(0, pixels, (uInt)PNG_IMAGE_SIZE(image)), png_get_libpng_ver(NULL),
           zlibVersion());
    free(pixels);
    png_image_free(&image);
}

/* An Ogg Vorbis clip of the assets decoded for the audio device (the browser's Web Audio). */
static void check_mixer(void) {
    ++checks;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
        return failed("mixer", Mix_GetError());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_Chunk* chunk = Mix_LoadWAV(ASSETS_DIR "/sounds/button_click.ogg");
    if (!chunk) {
        Mix_CloseAudio();
        return failed("mixer", Mix_GetError());
    }
    const double seconds = (double)chunk->alen / (frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    printf("info: audio device %d Hz, %d channels, %d bits\n", frequency, channels,
           SDL_AUDIO_BITSIZE(format));
    printf("mixer: sounds/button_click.ogg: %.2f s\n", seconds);
    Mix_FreeChunk(chunk);
    Mix_CloseAudio();
}

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        fprintf(stderr, "lib_check: FAILED: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("lib_check", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 390, 844, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : NULL;
    if (!renderer) {
        fprintf(stderr, "lib_check: FAILED: window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    printf("info: renderer %s\n", info.name);
    SDL_SetRenderDrawColor(renderer, 10, 15, 40, 255);
    SDL_RenderClear(renderer);
    check_text(renderer);
    SDL_RenderPresent(renderer);
    check_crypto();
    check_sqlite();
    check_vpx();
    check_png();
    check_mixer();
    if (failures)
        printf("lib_check: %d of %d checks failed\n", failures, checks);
    else
        printf("lib_check: all %d checks passed\n", checks);
    fflush(stdout);
    /* In the browser the page stays as drawn: the runtime is kept for the screenshot. */
#ifndef __EMSCRIPTEN__
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
#endif
    return failures ? 1 : 0;
}

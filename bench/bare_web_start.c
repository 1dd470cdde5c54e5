/* The browser twin of bare_gl_start.c, the floor a start of the web build is measured against: SDL2
 * (built with Emscripten) opens a window on the page's canvas, filling the viewport at the device pixel
 * ratio, makes an OpenGL ES 3.0 context (WebGL 2), clears once and, at the next animation frame (the
 * cleared frame is on the screen by then), prints "first frame at T ms" on the console, T counted from
 * the start of the page's navigation. GL is reached through SDL_GL_GetProcAddress, as the engine does.
 *
 * Libraries: SDL2 (video, its GL loader); Emscripten's HTML5 API (animation frame, clock). */
#include <SDL.h>
#include <SDL_opengles2.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <stdio.h>

typedef void (*ClearColorFn)(GLfloat, GLfloat, GLfloat, GLfloat);
typedef void (*ClearFn)(GLbitfield);
typedef const GLubyte* (*GetStringFn)(GLenum);

static EM_BOOL report_first_frame(double now, void* user_data) {
    (void)user_data;
    printf("first frame at %.1f ms\n", now);
    fflush(stdout);
    return EM_FALSE;
}

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "bare_web_start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    const int width = EM_ASM_INT({ return window.innerWidth; });
    const int height = EM_ASM_INT({ return window.innerHeight; });
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                          height, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : NULL;
    if (!context) {
        fprintf(stderr, "bare_web_start: %s\n", SDL_GetError());
        return 1;
    }
    ClearColorFn clear_color = (ClearColorFn)SDL_GL_GetProcAddress("glClearColor");
    ClearFn clear = (ClearFn)SDL_GL_GetProcAddress("glClear");
    GetStringFn get_string = (GetStringFn)SDL_GL_GetProcAddress("glGetString");
    int pixel_width = 0, pixel_height = 0;
    SDL_GL_GetDrawableSize(window, &pixel_width, &pixel_height);
    printf("bare_web_start: %s, %d x %d pixels\n", (const char*)get_string(GL_VERSION), pixel_width,
           pixel_height);
    clear_color(0.04f, 0.06f, 0.16f, 1.0f);
    clear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    emscripten_request_animation_frame(report_first_frame, NULL);
    return 0;
}

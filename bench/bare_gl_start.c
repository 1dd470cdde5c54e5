/* The floor a start of the app is measured against (bench/start_bench.py): SDL2 opens a hidden
 * 720 x 1280 window under its offscreen driver, makes an OpenGL 3.3 core context, clears and swaps
 * once, says so on standard output and quits. GL is reached through SDL_GL_GetProcAddress, as the
 * engine does.
 *
 * Libraries: SDL2 (video, its GL loader). */
#include <SDL.h>
#include <SDL_opengl.h>
#include <stdio.h>

typedef void(APIENTRY* ClearColorFn)(GLfloat, GLfloat, GLfloat, GLfloat);
typedef void(APIENTRY* ClearFn)(GLbitfield);
typedef void(APIENTRY* FinishFn)(void);

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "bare_gl_start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : NULL;
    if (!context) {
        fprintf(stderr, "bare_gl_start: %s\n", SDL_GetError());
        return 1;
    }
    ClearColorFn clear_color = (ClearColorFn)SDL_GL_GetProcAddress("glClearColor");
    ClearFn clear = (ClearFn)SDL_GL_GetProcAddress("glClear");
    FinishFn finish = (FinishFn)SDL_GL_GetProcAddress("glFinish");
    clear_color(0.04f, 0.06f, 0.16f, 1.0f);
    clear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    finish();
    puts("first frame");
    fflush(stdout);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

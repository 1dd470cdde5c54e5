// Registers the UI toolkit's components and the tween libraries' hidden components, and hooks their
// per-frame work into the frame loop: taps and typing in the input phase, tweens and spins in the
// tween phase. The UI tween components advance in their own per-frame update.
#include "engine/ui/install.h"

#include "engine/core/frame.h"
#include "engine/tween/tween.h"
#include "engine/ui/buttons.h"
#include "platform/ui.h"

namespace engine::detail {

void install_ui_and_tweens() {
    static bool installed = false;  // the registry and the frame hooks outlive engine restarts
    if (installed) return;
    installed = true;

    register_component<UIRoot>("UIRoot");
    register_component<UIWidget>("UIWidget");
    register_component<UIPanel>("UIPanel");
    register_component<UILabel>("UILabel");
    register_component<UIInput>("UIInput");
    register_component<UIScrollView>("UIScrollView");
    register_component<UITexture>("UITexture");
    register_component<UISprite>("UISprite");
    register_component<UIButtonMessage>("UIButtonMessage");
    register_component<TweenAlpha>("TweenAlpha");
    register_component<TweenColor>("TweenColor");
    register_component<TweenScale>("TweenScale");
    register_component<TweenPosition>("TweenPosition");
    register_component<TweenRotation>("TweenRotation");
    register_tween_host();
    register_spin_host();

    add_frame_hook(FramePhase::input, dispatch_ui_pointer);
    add_frame_hook(FramePhase::tweens, [] {
        advance_tweens();
        advance_spins();
    });
}

}  // namespace engine::detail

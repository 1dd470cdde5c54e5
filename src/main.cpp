// tarot: the app on the engine. See `tarot --help` for the automation options.
#include "ads/register.h"
#include "data/preferences_manager.h"
#include "data/register.h"
#include "data/statics.h"
#include "menu/register.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "present/register.h"
#include "reading/register.h"

// The three hooks are only stored here; none runs before engine::run gets the app. They capture
// nothing, so they hold no references to main's locals. The result of engine::run is the exit code
// of the process.
int main(int argc, char** argv) {
    engine::App app;
    app.register_components = [] {
        register_data_components();
        register_present_components();
        register_ads_components();
        register_menu_components();
        register_reading_components();
    };
    app.on_start = [] {
        Statics::apply_settings(engine::settings());
        Preferences_manager().apply_sound();
    };
    app.describe_state = [] { return Statics::describe(); };
    return engine::run(app, argc, argv);
}
